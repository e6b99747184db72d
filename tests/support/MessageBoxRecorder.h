#pragma once

#include "platform/ui/MessageBox.h"

#include <deque>
#include <mutex>
#include <vector>

namespace test_support {

// Records every message box while it lives and answers each with the next scripted answer,
// or with the box's first button when none is left.
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void Answer(int answer) { std::lock_guard l(m_mutex); m_answers.push_back(answer); }
    std::vector<platform::ui::MessageBoxRequest> Boxes() const {
        std::lock_guard l(m_mutex);
        return m_boxes;
    }
    std::vector<QString> Texts() const;
    void Clear() { std::lock_guard l(m_mutex); m_boxes.clear(); }

private:
    mutable std::mutex m_mutex;
    std::deque<int> m_answers;
    std::vector<platform::ui::MessageBoxRequest> m_boxes;
    platform::ui::MessageBoxHandler m_previous;
};

// Outside a recorder, a box is a test failure (and is answered with its first button).
void InstallFailingMessageBoxHandler();

}  // namespace test_support
