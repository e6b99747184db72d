/*
 * Records and scripts message boxes by swapping the platform's handler. The constructor installs a
 * handler that logs each request under m_mutex and pops the next answer. It keeps the replaced
 * handler so the destructor can restore it.
 */
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

namespace test_support {

MessageBoxRecorder::MessageBoxRecorder() {
    m_previous = platform::ui::SetMessageBoxHandler([this](const platform::ui::MessageBoxRequest& r) {
        std::lock_guard l(m_mutex);
        m_boxes.push_back(r);
        if (m_answers.empty())
            return platform::ui::DefaultAnswer(r.type);
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder() { platform::ui::SetMessageBoxHandler(m_previous); }

std::vector<QString> MessageBoxRecorder::Texts() const {
    std::vector<QString> texts;
    for (const auto& box : Boxes())
        texts.push_back(box.text);
    return texts;
}

void InstallFailingMessageBoxHandler() {
    platform::ui::SetMessageBoxHandler([](const platform::ui::MessageBoxRequest& r) {
        // ADD_FAILURE is non-fatal, so the code that raised the box carries on with the default
        // answer.
        ADD_FAILURE() << "unexpected message box: " << r.text.toStdString();
        return platform::ui::DefaultAnswer(r.type);
    });
}

}  // namespace test_support
