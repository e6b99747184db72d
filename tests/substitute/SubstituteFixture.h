/*
 * Shared helpers for the substitution tests: short constructors for texts, days and substitution
 * records, a fixed clock, a small school, and a way to store a record straight into the course's
 * Daike table. A test builds records with Record, seeds a course with SmallSchool and StoreDaike,
 * and keeps a FixedClock alive for as long as the windows read the current time.
 */
#pragma once

#include "data/Records.h"
#include "platform/variant/OleDateTime.h"
#include "support/CourseFixture.h"

#include <QString>

namespace substitute_test {

inline QString S(const char* text) { return QString::fromUtf8(text); }

inline COleDateTime Day(int y, int m, int d) { return COleDateTime(y, m, d, 0, 0, 0); }

// "Now" is fixed for the register and the dialog: Wednesday 6 March 2024, 10:00.
class FixedClock {
public:
    explicit FixedClock(COleDateTime now = COleDateTime(2024, 3, 6, 10, 0, 0)) {
        COleDateTime::SetClockForTesting([now] { return now; });
    }
    ~FixedClock() { COleDateTime::SetClockForTesting({}); }
};

inline tagDAIKE Record(const char* absent, const char* substitute, int code, COleDateTime date,
                       const char* xingzhi = "01", const char* reason = "") {
    tagDAIKE r;
    r.YTeacher = S(absent);
    r.MTeacher = S(substitute);
    // The three digits of the code land in hundreds, units, tens order; for example, 312 gives 3,
    // 2, 1.
    r.Timeslice = tagTIMESLICE{code / 100, code % 10, (code % 100) / 10};
    r.Riqi = date;
    r.Xingzhi = S(xingzhi);
    r.Yuanyin = S(reason);
    // The defaults for week, class and subject match SmallSchool's short class name "1班" and its
    // subject "语文", so a default record fits that school without changes.
    r.Zhouci = 3;
    r.Banji = S("1班");
    r.Subject = S("语文");
    return r;
}

// A small school: Monday to Friday, one morning reading, four morning and three afternoon
// periods; two groups, four teachers, a grade of two classes, two subjects, two leave natures.
inline void SmallSchool(test_support::CourseFixture& c) {
    // With zero evening periods, the three morning-reading, morning and afternoon counts give
    // eight slots a day.
    c.Week({1, 2, 3, 4, 5}, 1, 4, 3, 0);
    c.Grade(S("001"), S("高一"), 2, 5);
    c.Jiaoyanzu(S("01"), S("语文组")).Jiaoyanzu(S("02"), S("数学组"));
    c.Teacher(S("001"), S("张三"), S("01")).Teacher(S("002"), S("李四"), S("01"));
    c.Teacher(S("003"), S("王五"), S("02")).Teacher(S("004"), S("赵六"));
    c.Banji(S("00101"), S("高一(1)班"), S("1班")).Banji(S("00102"), S("高一(2)班"), S("2班"));
    c.Subject(S("001"), S("语文"), 1).Subject(S("002"), S("数学"), 1);
    c.Row(S("QingjiaXingzhi"), {{S("ID"), S("01")}, {S("Quancheng"), S("公假")}, {S("Jiancheng"), S("公")}});
    c.Row(S("QingjiaXingzhi"), {{S("ID"), S("02")}, {S("Quancheng"), S("病假")}, {S("Jiancheng"), S("病")}});
}

// Writes the record as the program stores it: the timeslice as its integer Code() and the date
// wrapped in a Variant. Beizhu goes in as the record holds it, because Record never sets it.
inline void StoreDaike(test_support::CourseFixture& c, const tagDAIKE& r) {
    c.Row(S("Daike"), {{S("YTeacher"), r.YTeacher},
                       {S("MTeacher"), r.MTeacher},
                       {S("Subject"), r.Subject},
                       {S("Banji"), r.Banji},
                       {S("Yuanyin"), r.Yuanyin},
                       {S("Beizhu"), r.Beizhu},
                       {S("Xingzhi"), r.Xingzhi},
                       {S("Timeslice"), r.Timeslice.Code()},
                       {S("Zhouci"), r.Zhouci},
                       {S("Riqi"), platform::Variant(r.Riqi)}});
}

}  // namespace substitute_test
