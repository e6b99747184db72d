/*
 * Builds a small fixed course for entry-dialog tests and flattens its stored tables into
 * comparable text. The constructor fills grade 001, three classes, subjects, teachers,
 * assignments, one odd/even pair, three combined classes, lessons and constraint rows. RowsOf
 * reads every course table into a multiset with one string per row. Tests take this snapshot
 * before and after a dialog saves, then compare the two or pass them to Removed to list the rows
 * that went.
 */
#include "CascadeCourse.h"

#include "data/Schema.h"
#include "platform/db/Recordset.h"

#include <algorithm>

using test_support::MakeLesson;

namespace entry_test {

CascadeCourse::CascadeCourse() {
    Week({1, 2, 3, 4, 5}, 1, 4, 4, 2);
    Grade("001", "高一", 3, 5);
    Banji("00101", "高一(1)班").Banji("00102", "高一(2)班").Banji("00103", "高一(3)班");
    Subject("000", "语文", 1).Subject("001", "数学", 1).Subject("002", "早读", 3).Subject("003", "英语", 1);
    Teacher("000", "张").Teacher("001", "李").Teacher("002", "王");
    GradeSubject("001", "000", 6).GradeSubject("001", "001", 5).GradeSubject("001", "003", 4);
    Assign("000", "000", "00101", 3).Assign("000", "000", "00102", 3).Assign("000", "000", "00103", 3);
    Assign("001", "001", "00101", 4).Assign("001", "001", "00102", 4).Assign("002", "003", "00101", 4);
    // Pair P1 of class 00101: the first (teacher, subject) is the odd side (000,000) and the
    // second is the even side (001,001).
    Danshuang("P1", "00101", 1, "000", "000", "001", "001");
    Heban("H1", "000", "000", 1, {"00102", "00103"});
    Heban("H2", "001", "001", 1, {"00101", "00102"});
    // Teacher 002 has no assignment for subject 000, so only this combined class links them;
    // deleting either must still reach it.
    Heban("H3", "002", "000", 1, {"00103"});
    ZhukeZaodu("000", "002").ZhukeZaodu("001", "002");

    // Ordinary lessons.
    Lesson(MakeLesson("L01", "00101", "000", "000", 111));
    Lesson(MakeLesson("L02", "00102", "000", "000", 112));
    Lesson(MakeLesson("L03", "00103", "000", "000", 113));
    Lesson(MakeLesson("L04", "00101", "001", "001", 121));
    Lesson(MakeLesson("L05", "00102", "001", "001", 122));
    Lesson(MakeLesson("L06", "00101", "003", "002", 211));
    // The empty teacher ID makes a lesson that no teacher deletion touches.
    Lesson(MakeLesson("L07", "00101", "002", "", 101, 4));  // morning reading without a teacher
    // The pair P1 of X, both weeks in one slot.
    Lesson(MakeLesson("L10", "00101", "000", "000", 311, 3, {}, "P1", 1));
    Lesson(MakeLesson("L11", "00101", "001", "001", 311, 3, {}, "P1", 2));
    // H1 in Y and Z, H2 in X and Y, H3 in Z.
    Lesson(MakeLesson("L20", "00102", "000", "000", 411, 2, "H1"));
    Lesson(MakeLesson("L21", "00103", "000", "000", 411, 2, "H1"));
    Lesson(MakeLesson("L22", "00101", "001", "001", 412, 2, "H2"));
    Lesson(MakeLesson("L23", "00102", "001", "001", 412, 2, "H2"));
    Lesson(MakeLesson("L24", "00103", "000", "002", 413, 2, "H3"));

    // Constraint rows of every kind for subjects 000 and 001, so deleting either one reaches all
    // the subject constraint tables.
    for (const char* subject : {"000", "001"}) {
        SubjectRes("001", subject, 111, 4);
        Row("SubjectResMost", {{"GradeID", "001"}, {"SubjectID", subject}, {"Xingqi", 0}, {"MorMostNum", 2}});
        Row("SubjectTimesliceMost", {{"GradeID", "001"}, {"SubjectID", subject}, {"Wubie", 1}, {"Kejie", 1},
                                     {"MostNum", 2}});
        Row("SubjectWubieMost", {{"GradeID", "001"}, {"SubjectID", subject}, {"Wubie", 2}, {"MostNum", 3}});
    }
    // The same for teachers 000 and 001 across the teacher constraint tables.
    for (const char* teacher : {"000", "001"}) {
        TeacherRes(teacher, 111, 4);
        Row("TeacherResMost", {{"TeacherID", teacher}, {"Xingqi", 1}, {"MorMostNum", 2}});
        Row("TeacherTimesliceMost", {{"TeacherID", teacher}, {"Wubie", 1}, {"Kejie", 2}, {"MostNum", 2}});
        Row("TeacherWubieMost", {{"TeacherID", teacher}, {"Wubie", 1}, {"MostNum", 3}});
    }
}

std::multiset<QString> CascadeCourse::Rows() { return RowsOf(*this); }

std::multiset<QString> RowsOf(test_support::CourseFixture& course) {
    std::multiset<QString> rows;
    for (const schema::Table& table : schema::CourseTables()) {
        const QString name = QString::fromLatin1(table.name);
        // No ORDER BY is needed, because a multiset keeps its own order.
        for (platform::db::Recordset rs(course.Db(), QStringLiteral("SELECT * FROM ") + name); !rs.IsEOF(); rs.MoveNext()) {
            // A lesson counts only by its ID, so a change to its slot or other fields does not
            // show in the snapshot.
            if (name == QLatin1String("CourseAll")) {
                rows.insert(QStringLiteral("CourseAll:") + rs.GetCollect(QStringLiteral("ID")).text());
                continue;
            }
            QStringList values;
            for (const schema::Column& c : table.columns) {
                // Only TEXT columns enter the string, so a change confined to a numeric column
                // leaves the row's text unchanged.
                if (QLatin1String(c.type) == QLatin1String("TEXT"))
                    values << rs.GetCollect(QString::fromLatin1(c.name)).text();
            }
            rows.insert(name + u':' + values.join(u','));
        }
    }
    return rows;
}

QStringList Removed(const std::multiset<QString>& before, const std::multiset<QString>& after) {
    std::vector<QString> gone;
    // Both inputs are sorted multisets, so duplicates are counted. For example, with two "X"
    // before and one after, one "X" is reported.
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    QStringList out(gone.begin(), gone.end());
    out.sort();
    return out;
}

}  // namespace entry_test
