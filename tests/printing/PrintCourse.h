#pragma once

#include "../support/CourseFixture.h"

namespace printing_test {

// A school of five days with one morning reading, four morning, four afternoon and two evening
// periods, and lessons of every type:
//   Monday: 早读 (王, 00101), 语文 (王, 00101), 体育 for three classes combined (李),
//           晚自习 (李, 00101, evening 1);
//   Tuesday: the odd/even pair 数学 (张, odd) / 语文 (王, even) in 00101, 自习 without a teacher;
//   Wednesday: 数学 (王, 00102);
//   a combined 体育 of six classes on Thursday (李).
// Teachers 王 and 张 belong to group 01 数学组, 李 to 02 体育组; 赵 has no lessons.
void FillPrintCourse(test_support::CourseFixture& course);

}  // namespace printing_test
