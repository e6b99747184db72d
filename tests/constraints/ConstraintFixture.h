#pragma once

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "support/CourseFixture.h"

#include <QString>

namespace constraints_test {

inline QString S(const char* text) { return QString::fromUtf8(text); }

// Five school days, morning reading 1, morning 4, afternoon 3, evening 2; three grades, subjects
// of several types, teachers in two groups.
inline void SmallCourse(test_support::CourseFixture& course) {
    course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 2);
    course.Grade(S("001"), S("高一")).Grade(S("002"), S("高二")).Grade(S("003"), S("高三"));
    course.Subject(S("01"), S("语文"), 1).Subject(S("02"), S("数学"), 1).Subject(S("03"), S("美术"), 2);
    course.Subject(S("04"), S("英语早读"), 3).Subject(S("05"), S("晚自习"), 4).Subject(S("06"), S("其他"), 9);
    course.GradeSubject(S("002"), S("01"), 5).GradeSubject(S("001"), S("01"), 5).GradeSubject(S("003"), S("01"), 5);
    course.GradeSubject(S("001"), S("02"), 5);
    course.Jiaoyanzu(S("01"), S("语文组")).Jiaoyanzu(S("02"), S("数学组"));
    course.Teacher(S("001"), S("王老师"), S("01")).Teacher(S("002"), S("李老师"), S("02"));
    course.Teacher(S("003"), S("张老师"), S("01"));
}

// One integer of the single row a query finds, -1 when it finds none.
inline int Value(platform::db::Connection& db, const QString& sql, const platform::db::Params& params,
                 const QString& column) {
    platform::db::Recordset rs(db, sql, params);
    if (rs.IsEOF())
        return -1;
    return VariantToInt(rs.GetCollect(column));
}

}  // namespace constraints_test
