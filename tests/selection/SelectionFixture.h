#pragma once

#include "support/CourseFixture.h"

#include <QString>

namespace selection_test {

inline QString S(const char* text) { return QString::fromUtf8(text); }

// Two grades: 001 高一 with classes 00101 and 00102, 002 高二 with class 00201; subjects of every
// type; three teachers in two teaching-research groups.
inline void SmallSchool(test_support::CourseFixture& course) {
    course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 2)
        .Grade(S("001"), S("高一"), 2)
        .Grade(S("002"), S("高二"), 1)
        .Banji(S("00101"), S("高一(1)班"), S("1班"))
        .Banji(S("00102"), S("高一(2)班"), S("2班"))
        .Banji(S("00201"), S("高二(1)班"), S("1班"))
        .Jiaoyanzu(S("00"), S("语文组"))
        .Jiaoyanzu(S("01"), S("数学组"))
        .Subject(S("001"), S("语文"), 1)
        .Subject(S("002"), S("数学"), 1)
        .Subject(S("003"), S("音乐"), 2)
        .Subject(S("004"), S("语文早读"), 3)
        .Subject(S("005"), S("晚自习"), 4)
        .Subject(S("006"), S("自习"), 5)
        .Teacher(S("001"), S("张老师"), S("00"))
        .Teacher(S("002"), S("李老师"), S("01"))
        .Teacher(S("003"), S("王老师"), S("01"));
}

}  // namespace selection_test
