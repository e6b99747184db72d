#pragma once

#include "DialogDriving.h"
#include "SelectionFixture.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ListCtrl.h"
#include "selection/CGradeSubjectDlg.h"
#include "selection/CTeacherSubjectDlg.h"
#include "support/CourseFixture.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace selection_test {

// 高一 (高一(1)班, 高一(2)班) gives 语文 6, 数学 7, 体育 3 and 自习 4 periods a week; 高二
// (高二(1)班) 语文 6 and 自习 4. 张老师 teaches 语文 6 in 高一(1)班; 李老师 数学 6 in 高一(1)班
// and 4 in 高一(2)班, where 王老师 has the other 3; 高敏 体育 3 in 高一(1)班 and 2 in 高一(2)班,
// of which combined class 000 takes 2 in both. In 高二(1)班 张老师 and 王老师 teach 语文 3 each,
// 2 of them in odd/even pair 001 (张老师 odd weeks, 王老师 even weeks). Placed: 张老师's six 语文 lessons, one ordinary
// 体育 lesson of 高敏 in 高一(1)班, one lesson of the combined class, and self-study lessons (4 in
// each class of 高一, 2 in 高二(1)班).
inline void BoundSchool(test_support::CourseFixture& c) {
    c.Week({1, 2, 3, 4, 5}, 1, 4, 3, 2)
        .Grade(S("001"), S("高一"), 2)
        .Grade(S("002"), S("高二"), 1)
        .Banji(S("00101"), S("高一(1)班"), S("1班"))
        .Banji(S("00102"), S("高一(2)班"), S("2班"))
        .Banji(S("00201"), S("高二(1)班"), S("1班"))
        .Subject(S("001"), S("语文"), 1)
        .Subject(S("002"), S("数学"), 1)
        .Subject(S("003"), S("体育"), 2)
        .Subject(S("004"), S("自习"), 5)
        .Teacher(S("001"), S("张老师"))
        .Teacher(S("002"), S("李老师"))
        .Teacher(S("003"), S("王老师"))
        .Teacher(S("004"), S("高敏"));
    c.GradeSubject(S("001"), S("001"), 6)
        .GradeSubject(S("001"), S("002"), 7)
        .GradeSubject(S("001"), S("003"), 3)
        .GradeSubject(S("001"), S("004"), 4)
        .GradeSubject(S("002"), S("001"), 6)
        .GradeSubject(S("002"), S("004"), 4);
    c.Assign(S("001"), S("001"), S("00101"), 6)
        .Assign(S("002"), S("002"), S("00101"), 6)
        .Assign(S("002"), S("002"), S("00102"), 4)
        .Assign(S("003"), S("002"), S("00102"), 3)
        .Assign(S("004"), S("003"), S("00101"), 3)
        .Assign(S("004"), S("003"), S("00102"), 2)
        .Assign(S("001"), S("001"), S("00201"), 3)
        .Assign(S("003"), S("001"), S("00201"), 3);
    c.Heban(S("000"), S("004"), S("003"), 2, {S("00101"), S("00102")});
    c.Danshuang(S("001"), S("00201"), 2, S("001"), S("001"), S("003"), S("001"));
    int n = 0;
    const auto lesson = [&](const char* banji, const char* subject, const char* teacher, int code, int type = 1,
                            const char* heban = "") {
        c.Lesson(test_support::MakeLesson(QString::asprintf("%05d", ++n), S(banji), S(subject), S(teacher), code, type,
                                          S(heban)));
    };
    for (int code : {111, 112, 113, 114, 211, 212})
        lesson("00101", "001", "001", code);
    lesson("00101", "003", "004", 311);
    lesson("00101", "003", "004", 411, 2, "000");
    lesson("00102", "003", "004", 411, 2, "000");
    for (const char* banji : {"00101", "00102"})
        for (int code : {121, 122, 123, 221})
            lesson(banji, "004", "", code, 4);
    for (int code : {121, 122})
        lesson("00201", "004", "", code, 4);
}

// Lessons of the course counted by "class/subject/type".
inline std::map<QString, int> LessonCounts(test_support::CourseFixture& course) {
    std::map<QString, int> out;
    platform::db::Recordset rs(course.Db(), S("SELECT BanjiID, SubjectID, Type FROM CourseAll"));
    for (; !rs.IsEOF(); rs.MoveNext())
        ++out[VariantToString(rs.GetCollect("BanjiID")) + "/" + VariantToString(rs.GetCollect("SubjectID")) + "/" +
              QString::number(VariantToInt(rs.GetCollect("Type")))];
    return out;
}

// A stored count, or -1 when the row is not there.
inline int StoredNum(test_support::CourseFixture& course, const QString& sql, const platform::db::Params& key) {
    platform::db::Recordset rs(course.Db(), sql, key);
    return rs.IsEOF() ? -1 : VariantToInt(rs.GetCollect("Num"));
}
inline int GradeNum(test_support::CourseFixture& course, const char* grade, const char* subject) {
    return StoredNum(course, S("SELECT Num FROM GradeSubject WHERE GradeID=? AND SubjectID=?"), {S(grade), S(subject)});
}
inline int AssignedNum(test_support::CourseFixture& course, const char* teacher, const char* subject, const char* banji) {
    return StoredNum(course, S("SELECT Num FROM TeacherSubject WHERE TeacherID=? AND SubjectID=? AND BanjiID=?"),
                     {S(teacher), S(subject), S(banji)});
}

// 年级选课 opened on the course and shown; every step is a click or a key of the user.
struct GradeDialog {
    CGradeSubjectDlg dlg;
    explicit GradeDialog(test_support::CourseFixture& course) : GradeDialog(course.Db()) {}
    explicit GradeDialog(platform::db::Connection& db) : dlg(&db) {
        dlg.Create();
        dlg.show();
    }
    void PickGrade(const char* name) { ASSERT_TRUE(PickInCombo(dlg.Item<QComboBox>(1030), S(name))) << name; }
    void PickSubject(const char* text) { ASSERT_TRUE(PickInCombo(dlg.Item<QComboBox>(1031), S(text))) << text; }
    void ClickRow(const char* subject) {
        auto* list = dlg.Item<platform::ui::ListCtrl>(1028);
        const int row = RowWith(list, S(subject));
        ASSERT_GE(row, 0) << subject;
        test_support::ClickRow(list, row);
    }
    void TypePeriods(int n) { test_support::TypeInto(dlg.Item<QLineEdit>(1027), QString::number(n)); }
    void Click(int id) { QTest::mouseClick(dlg.Item<QPushButton>(id), Qt::LeftButton); }
    // 删除 of the row, 节数 typed, 增加: the subject's periods changed as the dialog allows it.
    void ChangePeriods(const char* subject, int n) {
        ClickRow(subject);
        Click(1036);
        TypePeriods(n);
        Click(1009);
    }
};

// 教师选课 opened on the course and shown.
struct TeacherDialog {
    CTeacherSubjectDlg dlg;
    explicit TeacherDialog(test_support::CourseFixture& course) : TeacherDialog(course.Db()) {}
    explicit TeacherDialog(platform::db::Connection& db) : dlg(&db) {
        dlg.Create();
        dlg.show();
    }
    void ClickTeacher(const char* name) { test_support::ClickListText(dlg.Item<QListWidget>(1057), name); }
    void PickClass(const char* name) { ASSERT_TRUE(PickInCombo(dlg.Item<QComboBox>(1045), S(name))) << name; }
    void PickSubject(const char* text) { ASSERT_TRUE(PickInCombo(dlg.Item<QComboBox>(1031), S(text))) << text; }
    bool Offers(const char* text) { return dlg.Item<QComboBox>(1031)->findText(S(text)) >= 0; }
    void ClickAssignment(const char* banji, const char* subject) {
        auto* list = dlg.Item<platform::ui::ListCtrl>(1044);
        const int row = RowWith(list, S(banji), S(subject));
        ASSERT_GE(row, 0) << banji << " " << subject;
        test_support::ClickRow(list, row);
    }
    void TypePeriods(int n) { test_support::TypeInto(dlg.Item<QLineEdit>(1027), QString::number(n)); }
    void Click(int id) { QTest::mouseClick(dlg.Item<QPushButton>(id), Qt::LeftButton); }
    // The teacher's assignment of the class deleted (删除教师任课); the teacher stays chosen.
    void DeleteAssignment(const char* teacher, const char* banji, const char* subject) {
        ClickTeacher(teacher);
        ClickAssignment(banji, subject);
        Click(1037);
    }
    // The teacher chosen, then the class and subject, 节数 typed, 增加.
    void AddAssignment(const char* teacher, const char* banji, const char* subject, int n) {
        ClickTeacher(teacher);
        PickClass(banji);
        PickSubject(subject);
        TypePeriods(n);
        Click(1009);
    }
};

// A group or pair deleted in its dialog (the school's list 1047 or 1065, its ID in column 0),
// then 保存 with 是 to the warning.
template <class Dlg>
void DeleteFromSchoolList(platform::db::Connection& db, int schoolList, const char* id) {
    Dlg dlg(&db);
    dlg.Create();
    dlg.show();
    auto* list = dlg.template Item<platform::ui::ListCtrl>(schoolList);
    const int row = RowWith(list, S(id));
    ASSERT_GE(row, 0) << id;
    test_support::ClickRow(list, row);
    QTest::mouseClick(dlg.template Item<QPushButton>(1037), Qt::LeftButton);
    QTest::mouseClick(dlg.template Item<QPushButton>(1038), Qt::LeftButton);
}

}  // namespace selection_test
