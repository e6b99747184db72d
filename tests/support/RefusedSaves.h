#pragma once

// For the tests of windows that save into the open course (they link the shell's common boxes).
#include "shell/CourseChangedBox.h"
#include "support/MessageBoxRecorder.h"
#include "support/OtherProgram.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace test_support {

// Another program's version put over the open course at `path`, then two saves, each as `save`
// makes it, with `before` answering the questions it asks first and 否 the box: both are refused
// with the box of a course another program changed, and the file stays the other program's to
// the byte.
inline void ExpectSavesRefused(const QString& path, const OtherVersion& version, const std::function<void()>& save,
                               const std::vector<int>& before = {}) {
    const QByteArray other = version.bytes(FileBytes(path));
    PutOver(path, other, version.how);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        MessageBoxRecorder boxes;
        for (int answer : before)
            boxes.Answer(answer);
        boxes.Answer(platform::ui::IDNO);
        save();
        const std::vector<platform::ui::MessageBoxRequest> shown = boxes.Boxes();
        ASSERT_EQ(shown.size(), before.size() + 1);
        const platform::ui::MessageBoxRequest& box = shown.back();
        EXPECT_EQ(box.text, CourseChangedText(path));
        EXPECT_EQ(box.caption, QStringLiteral("警告"));
        EXPECT_EQ(box.type, unsigned(platform::ui::MB_YESNO | platform::ui::MB_ICONEXCLAMATION));
        EXPECT_EQ(FileBytes(path), other) << "the file is the other program's, byte for byte";
    }
}

}  // namespace test_support
