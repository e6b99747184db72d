#pragma once

#include "platform/ui/Dialog.h"

#include <utility>

namespace test_support {

// Runs every modal dialog through a script instead of a modal loop while it lives.
class ModalScript {
public:
    explicit ModalScript(platform::ui::Dialog::ModalHook hook)
        : m_previous(platform::ui::Dialog::SetModalHook(std::move(hook))) {}
    ~ModalScript() { platform::ui::Dialog::SetModalHook(m_previous); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

private:
    platform::ui::Dialog::ModalHook m_previous;
};

}  // namespace test_support
