// Changing a subject's type in 科目信息 keeps the course one the program can keep: what the new
// type cannot have goes in the save, after one warning that names it; 否 writes nothing.
#include "CascadeCourse.h"
#include "SubjectTypeDriving.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"
#include "support/ReadingWords.h"

#include <gtest/gtest.h>

using namespace platform::ui;
using test_support::MakeLesson;
using test_support::MessageBoxRecorder;

namespace {

// Converts a UTF-8 literal to QString, so the Chinese names built here compare equal to the texts
// the dialog and the database hold.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// 高一 with two classes. 张 teaches 语文 and its morning reading 语文早读 (linked) in both,
// 赵 数学 and 数学早读 (linked) in 高一(2)班, 李 信息技术 in both, 王 体育 in both as combined
// class H1. 高一(2)班 has pair P1 (张 语文 odd, 赵 数学 even) and the morning-reading pair P2 of
// their readings, which relies on the links and on P1. 自习 is held without teacher. 美术 is
// used nowhere. One lesson of every kind is placed.
class TypeCourse : public test_support::CourseFixture {
public:
    // Builds the course that the fixture comment above describes. Every case in the first test
    // starts from a fresh copy, so it sees exactly this set of rows.
    TypeCourse() {
        Week({1, 2, 3, 4, 5}, 1, 4, 3, 2)
            .Grade("001", S("高一"), 2)
            .Banji("00101", S("高一(1)班"), S("1班"))
            .Banji("00102", S("高一(2)班"), S("2班"));
        // These three tables are parallel and are indexed together by the loop below. Type 1 is
        // 正课, 3 is 早读 and 5 is 自习, as the expected types after each change show.
        const char* subjects[][2] = {{"001", "语文"}, {"002", "信息技术"}, {"003", "自习"}, {"004", "语文早读"},
                                     {"005", "体育"}, {"006", "数学"},     {"007", "数学早读"}, {"008", "美术"}};
        const int types[] = {1, 1, 5, 3, 1, 1, 3, 1};
        const int periods[] = {6, 1, 2, 2, 2, 5, 2, 1};
        // The count 8 has to match the length of all three tables. A subject missing from them
        // would be missing from both SubjectInfo and GradeSubject.
        for (int i = 0; i < 8; ++i) {
            Subject(subjects[i][0], S(subjects[i][1]), types[i]);
            GradeSubject("001", subjects[i][0], periods[i]);
        }
        Teacher("001", S("张")).Teacher("002", S("李")).Teacher("003", S("王")).Teacher("004", S("赵"));
        // Each line gives a teacher, subject, class and periods. 张 teaches 语文 and 语文早读 in both
        // classes, which is why changing 语文 touches rows in 高一(1)班 too.
        Assign("001", "001", "00101", 6).Assign("001", "004", "00101", 2);
        Assign("001", "001", "00102", 5).Assign("001", "004", "00102", 2);
        Assign("004", "006", "00102", 5).Assign("004", "007", "00102", 2);
        Assign("002", "002", "00101", 1).Assign("002", "002", "00102", 1);
        Assign("003", "005", "00101", 2).Assign("003", "005", "00102", 2);
        // Both classes join H1 for 体育. A change that takes 体育's assignments therefore has to take
        // the whole combined class, with its HebankeB and HebankeTS rows.
        Heban("H1", "003", "005", 2, {"00101", "00102"});
        // P1 pairs 张 语文 (odd) with 赵 数学 (even). P2 pairs their readings, so a case that breaks P1
        // or a link also takes P2.
        Danshuang("P1", "00102", 1, "001", "001", "004", "006");
        Danshuang("P2", "00102", 1, "001", "004", "004", "007");
        // Links each main subject to its reading. These are the Zhuke_Zaodu rows that several
        // cases expect to go.
        ZhukeZaodu("001", "004").ZhukeZaodu("006", "007");
        Lesson(MakeLesson("L01", "00101", "001", "001", 111));
        Lesson(MakeLesson("L02", "00101", "004", "001", 201));
        Lesson(MakeLesson("L03", "00101", "002", "002", 112));
        Lesson(MakeLesson("L04", "00102", "002", "002", 113));
        // The 自习 lessons have no teacher. They are the ones changing 自习 to 正课 removes, because a
        // 正课 lesson of that kind is not kept.
        Lesson(MakeLesson("L05", "00101", "003", "", 114, 4));
        Lesson(MakeLesson("L06", "00102", "003", "", 114, 4));
        Lesson(MakeLesson("L07", "00101", "005", "003", 211, 2, "H1"));
        Lesson(MakeLesson("L08", "00102", "005", "003", 211, 2, "H1"));
        // The last two arguments name the pair and its side. The four paired lessons belong to
        // 高一(2)班 only.
        Lesson(MakeLesson("L09", "00102", "001", "001", 311, 3, {}, "P1", 1));
        Lesson(MakeLesson("L10", "00102", "006", "004", 311, 3, {}, "P1", 2));
        Lesson(MakeLesson("L11", "00102", "004", "001", 301, 3, {}, "P2", 1));
        Lesson(MakeLesson("L12", "00102", "007", "004", 301, 3, {}, "P2", 2));
    }

    // Returns -1 when no subject has this full name, so a deleted or renamed subject cannot pass
    // for an unchanged type.
    int TypeOf(const char* subject) {
        platform::db::Recordset rs(Db(), S("SELECT Type FROM SubjectInfo WHERE Quancheng=?"), {S(subject)});
        return rs.IsEOF() ? -1 : VariantToInt(rs.GetCollect("Type"));
    }
};

// Builds the expected warning. %1 lists each change as "name old→new", and %2 lists what will be
// removed, with its counts.
QString Warning(const char* changes, const char* removed) {
    return S("发现有修改科目类型操作(%1),执行后将删除新类型不能有的%2,且不可恢复。\r\n是否继续?").arg(S(changes), S(removed));
}

// The warning naming also, before its question, the ordinary readings the change leaves to
// 每天早读设置 随便 (their link goes), one line each.
QString WithReadingsLeft(const QString& warning, const char* lines) {
    // Works on a copy, so the warning passed in stays usable elsewhere.
    QString text = warning;
    // The heading and the lines go just before the final question, after the "不可恢复。\r\n" line.
    // Each entry in lines begins with its own \r\n, so it starts on a line of its own.
    text.insert(text.size() - S("是否继续?").size(),
                S("修改后,") + test_support::kOnlyAnyPeriodHeading +
                    S(lines) + S("\r\n"));
    return text;
}

}  // namespace

TEST(SubjectTypeChange, TheSaveTakesWhatTheNewTypeCannotHaveAfterOneWarning) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> changes;
        QString warning;  // empty: no question
        int answer;
        QStringList removed;
        std::vector<std::pair<const char*, int>> typesAfter;
    };
    // Each case gives the changes made in one save, the single box expected, the answer given to
    // it, the rows expected to be gone, and the types read back afterwards.
    const std::vector<Case> cases = {
        {"正课 taught in two classes → 自习: its assignments and lessons with a teacher go",
         {{S("信息技术"), S("自习")}},
         Warning("信息技术 正课→自习", "任课2条、已排的课2节"),
         IDYES,
         {"CourseAll:L03", "CourseAll:L04", "TeacherSubject:002,002,00101", "TeacherSubject:002,002,00102"},
         {{"信息技术", 5}}},
        {"自习 → 正课: its self-study lessons go",
         {{S("自习"), S("正课")}},
         Warning("自习 自习→正课", "已排的课2节"),
         IDYES,
         {"CourseAll:L05", "CourseAll:L06"},
         {{"自习", 1}}},
        {"早读 with a link and a reading pair → 正课: the link, the pair and the lessons at morning reading go",
         {{S("语文早读"), S("正课")}},
         Warning("语文早读 早读→正课",
                 "单双周课1个(高一(2)班 单双课P2:单周 语文早读,双周 数学早读)、关联早读1条、已排的课3节"),
         IDYES,
         {"CourseAll:L02", "CourseAll:L11", "CourseAll:L12", "DanshuangkeB:P2,00102", "DanshuangkeTS:P2,001,004",
          "DanshuangkeTS:P2,004,007", "Zhuke_Zaodu:001,004"},
         {{"语文早读", 1}}},
        {"a main subject in a main pair → 晚自习: its pair beside a 正课, its link, the readings relying on both go",
         {{S("语文"), S("晚自习")}},
         WithReadingsLeft(Warning("语文 正课→晚自习", "单双周课1个(高一(2)班 单双课P1:单周 语文,双周 数学)、关联早读1条、已排的课3节,"
                                                      "以及依赖它们的早读单双课1个(高一(2)班 单双课P2:单周 语文早读,双周 数学早读)"),
                          "\r\n高一(1)班 语文早读 张(科目“语文早读”没有关联主科)"
                          "\r\n高一(2)班 语文早读 张(科目“语文早读”没有关联主科)"),
         IDYES,
         {"CourseAll:L01", "CourseAll:L09", "CourseAll:L10", "CourseAll:L11", "CourseAll:L12", "DanshuangkeB:P1,00102",
          "DanshuangkeB:P2,00102", "DanshuangkeTS:P1,001,001", "DanshuangkeTS:P1,004,006", "DanshuangkeTS:P2,001,004",
          "DanshuangkeTS:P2,004,007", "Zhuke_Zaodu:001,004"},
         {{"语文", 4}}},
        {"both sides of a pair → 晚自习 in one save: the pair stays, its lessons of the morning go",
         {{S("语文"), S("晚自习")}, {S("数学"), S("晚自习")}},
         WithReadingsLeft(Warning("语文 正课→晚自习,数学 正课→晚自习",
                                  "关联早读2条、已排的课3节,以及依赖它们的早读单双课1个(高一(2)班 单双课P2:单周 语文早读,双周 数学早读)"),
                          "\r\n高一(1)班 语文早读 张(科目“语文早读”没有关联主科)"
                          "\r\n高一(2)班 语文早读 张(科目“语文早读”没有关联主科)"
                          "\r\n高一(2)班 数学早读 赵(科目“数学早读”没有关联主科)"),
         IDYES,
         {"CourseAll:L01", "CourseAll:L09", "CourseAll:L10", "CourseAll:L11", "CourseAll:L12", "DanshuangkeB:P2,00102",
          "DanshuangkeTS:P2,001,004", "DanshuangkeTS:P2,004,007", "Zhuke_Zaodu:001,004", "Zhuke_Zaodu:006,007"},
         {{"语文", 4}, {"数学", 4}}},
        {"a subject of a combined class → 自习: its assignments and the combined class go whole",
         {{S("体育"), S("自习")}},
         Warning("体育 正课→自习", "任课2条、合班课1个、已排的课2节"),
         IDYES,
         {"CourseAll:L07", "CourseAll:L08", "HebankeB:H1,00101", "HebankeB:H1,00102", "HebankeTS:H1,003,005",
          "TeacherSubject:003,005,00101", "TeacherSubject:003,005,00102"},
         {{"体育", 5}}},
        {"a subject of a combined class → 晚自习: the combined class stays, its lessons of the afternoon go",
         {{S("体育"), S("晚自习")}},
         Warning("体育 正课→晚自习", "已排的课2节"),
         IDYES,
         {"CourseAll:L07", "CourseAll:L08"},
         {{"体育", 4}}},
        {"否 to the warning writes nothing",
         {{S("信息技术"), S("自习")}},
         Warning("信息技术 正课→自习", "任课2条、已排的课2节"),
         IDNO,
         {},
         {{"信息技术", 1}}},
        {"a subject used nowhere changes without a question",
         {{S("美术"), S("自习")}},
         {},
         IDYES,
         {},
         {{"美术", 5}}},
    };
    // A new TypeCourse for each case keeps one case's removals from reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeCourse course;
        // The dialog reads and writes through the global connection, so it is opened on this
        // course's file before the dialog is driven.
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
        // A multiset snapshot of the rows before the change. Comparing it with the rows
        // afterwards, in both directions, shows exactly what was removed and that nothing was
        // added.
        const std::multiset<QString> before = entry_test::RowsOf(course);
        {
            // The recorder is scoped to the dialog's run, and the answer is queued before 保存
            // raises a box. With 否 answered, the save must write nothing.
            MessageBoxRecorder boxes;
            boxes.Answer(c.answer);
            entry_test::ChangeSubjectTypes(c.changes);
            const std::vector<QString> said = boxes.Texts();
            // The expected list is empty when no warning is set, so any box at all fails the "used
            // nowhere" case. The streamed join shows what was actually said.
            EXPECT_EQ(QStringList(said.begin(), said.end()), c.warning.isEmpty() ? QStringList() : QStringList{c.warning})
                << QStringList(said.begin(), said.end()).join(u'\n').toStdString();
        }
        // Destroys the connection the dialog wrote through before the file is read back.
        g_pConnection = std::make_unique<platform::db::Connection>();
        EXPECT_EQ(entry_test::Removed(before, entry_test::RowsOf(course)), c.removed);
        EXPECT_EQ(entry_test::Removed(entry_test::RowsOf(course), before), QStringList()) << "nothing added";
        for (const auto& [subject, type] : c.typesAfter)
            EXPECT_EQ(course.TypeOf(subject), type) << subject;
        // Opening the saved file again proves the removals left a course the program accepts. A
        // DbError becomes a test failure rather than ending the loop.
        try {
            OpenCourseConnection(course.Path());
        } catch (const platform::db::DbError& error) {
            ADD_FAILURE() << "the saved course does not open: " << error.Description().toStdString();
        }
    }
}

// A deletion and a type change that removes something in one save ask one question naming
// both. Closing with them pending asks the closing question first; 是 leads to that warning,
// and 否 there keeps the dialog, with nothing written.
TEST(SubjectTypeChange, DeletionsAndTypeChangesAskOnceAlsoWhenClosing) {
    // Runs once through 保存 and once through closing with changes still pending. Both paths must
    // raise the same combined warning.
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "保存");
        TypeCourse course;
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
        const std::multiset<QString> before = entry_test::RowsOf(course);
        MessageBoxRecorder boxes;
        CSubjectInfoDlg dlg;
        dlg.Create();
        dlg.show();
        // Clicks the first row whose column 1 holds the subject's name. If no row matches, it
        // records a failure and clicks nothing.
        const auto clickRow = [&](const char* subject) {
            for (int i = 0; i < dlg.m_List->GetItemCount(); ++i)
                if (dlg.m_List->GetItemText(i, 1) == S(subject))
                    return test_support::ClickRow(dlg.m_List, i);
            ADD_FAILURE() << subject;
        };
        // 1011 is 删除, so 美术 is marked for deletion but not yet written.
        clickRow("美术");
        QTest::mouseClick(dlg.Item<QPushButton>(1011), Qt::LeftButton);
        // In the same session 信息技术 becomes 自习 and 1010 (修改) records the change. The combined
        // warning depends on both changes being pending together.
        clickRow("信息技术");
        test_support::ChooseComboRow(dlg.m_ComboType, dlg.m_ComboType->findText(S("自习")));
        QTest::mouseClick(dlg.Item<QPushButton>(1010), Qt::LeftButton);
        // One text holds the deletion notice followed by the type-change notice. It ends with a
        // single question.
        const QString warning = S("发现有删除科目操作,执行后将删除与此科目相关的所有内容;\r\n"
                                  "发现有修改科目类型操作(信息技术 正课→自习),执行后将删除新类型不能有的任课2条、"
                                  "已排的课2节,且不可恢复。\r\n是否继续?");
        if (closing) {
            // The answers are used in order: 是 to the closing question, then 否 to the warning it
            // leads to.
            boxes.Answer(IDYES);
            boxes.Answer(IDNO);
            // Escape starts the close. Because the warning is declined, the dialog has to stay
            // open with its changes still pending.
            QTest::keyClick(&dlg, Qt::Key_Escape);
            EXPECT_TRUE(dlg.isVisible()) << "a declined save keeps the dialog";
            EXPECT_TRUE(dlg.HasPendingChanges());
            EXPECT_EQ(entry_test::Removed(before, entry_test::RowsOf(course)), QStringList());
            // Type 1 (正课) is unchanged, which confirms nothing was written.
            EXPECT_EQ(course.TypeOf("信息技术"), 1);
            const std::vector<QString> said = boxes.Texts();
            EXPECT_EQ(QStringList(said.begin(), said.end()), (QStringList{S("科目信息已被更改,是否保存?"), warning}));
        } else {
            // 保存 needs only the one 是, to the combined warning. No closing question comes first.
            boxes.Answer(IDYES);
            QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
            // The expected rows are 美术's GradeSubject and SubjectInfo rows, plus 信息技术's two
            // assignments and two lessons. 信息技术 itself stays, as type 5.
            EXPECT_EQ(entry_test::Removed(before, entry_test::RowsOf(course)),
                      (QStringList{"CourseAll:L03", "CourseAll:L04", "GradeSubject:001,008", "SubjectInfo:008,美术,美术",
                                   "TeacherSubject:002,002,00101", "TeacherSubject:002,002,00102"}));
            EXPECT_EQ(course.TypeOf("信息技术"), 5);
            const std::vector<QString> said = boxes.Texts();
            EXPECT_EQ(QStringList(said.begin(), said.end()), QStringList{warning});
        }
        // Releases this iteration's connection so the next course starts with a fresh one.
        g_pConnection = std::make_unique<platform::db::Connection>();
    }
}
