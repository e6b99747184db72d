/*
 * Tests CHebankeData on its own, then CHebankeDlg driven by control IDs, clicks and button command
 * IDs. CHebankeData loads groups, assignments and odd/even-week pairs from the course database,
 * works out how many lessons each class has left for a teacher and subject, hands out three-digit
 * group IDs, and holds additions and deletions until WritePending writes them. Every test builds
 * its course through school(). An optional callback adds rows before the load or the dialog's
 * Create, so those rows are part of what is read. storedGroups and groupIDs turn the stored tables
 * and the in-memory tables into strings, so a whole state is compared in one expectation.
 */
#include "DialogDriving.h"
#include "SelectionFixture.h"

#include "data/FieldReaders.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "selection/CHebankeDlg.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace selection_test;
using platform::ui::ListCtrl;
using test_support::CourseFixture;
using test_support::MakeLesson;
using test_support::MessageBoxRecorder;

namespace {

// Each ID is prepended, so the list runs in the reverse of the order TSByID yields. Tests only
// compare two such lists, so both sides are reversed alike.
QStringList groupIDs(const CHebankeIndex& table) {
    QStringList out;
    for (const auto& head : table.TSByID().Items())
        out.prepend(head.ID);
    return out;
}

// One string per stored group, "ID:teacher/subject=count[members]", with groups ordered by ID and
// members by BanjiID. For example, group 000 of teacher 001, subject 001, with three lessons in
// 00101 and 00102 reads "000:001/001=3[00101,00102]". A group with no HebankeB rows shows empty
// brackets.
QStringList storedGroups(CourseFixture& course) {
    QStringList out;
    platform::db::Recordset ts(course.Db(), S("SELECT * FROM HebankeTS ORDER BY ID"));
    for (; !ts.IsEOF(); ts.MoveNext()) {
        const QString id = VariantToString(ts.GetCollect("ID"));
        QStringList members;
        // One query per group, bound to that group's ID, collects its members.
        platform::db::Recordset b(course.Db(), S("SELECT * FROM HebankeB WHERE ID=? ORDER BY BanjiID"), {id});
        for (; !b.IsEOF(); b.MoveNext())
            members << VariantToString(b.GetCollect("BanjiID"));
        out << id + ":" + VariantToString(ts.GetCollect("TeacherID")) + "/" + VariantToString(ts.GetCollect("SubjectID")) +
                   "=" + QString::number(VariantToInt(ts.GetCollect("Jieshu"))) + "[" + members.join(",") + "]";
    }
    return out;
}

// Teacher 001 teaches 语文 in 00101 (4), 00102 (6) and 00201 (0), and 数学 in 00101 (2).
void school(CourseFixture& c) {
    SmallSchool(c);
    // Teacher 001's 0 in 00201 keeps that class out of every offer for teacher 001. Teacher 002's
    // 5 there gives later groups of teacher 002 a class with lessons to take.
    c.Assign(S("001"), S("001"), S("00101"), 4).Assign(S("001"), S("001"), S("00102"), 6)
        .Assign(S("001"), S("001"), S("00201"), 0).Assign(S("001"), S("002"), S("00101"), 2)
        .Assign(S("002"), S("001"), S("00201"), 5);
}

struct Loaded {
    CourseFixture course;
    CHebankeData data;
    explicit Loaded(const std::function<void(CourseFixture&)>& more = {}) {
        school(course);
        if (more)
            more(course);
        // The callback runs before Load, so groups, pairs and lessons it adds are part of what the
        // data reads.
        data.Load(course.Db());
    }
};

}  // namespace

TEST(HebankeData, ClassesOfferedAndTheLessonsLeft) {
    // offered lists the class IDs in the order ClassesLeft yields them. leftIn00101 is what
    // LessonsLeft reports for 00101.
    struct Case {
        const char* name;
        std::function<void(CourseFixture&)> groups;
        QStringList offered;
        int leftIn00101;
    };
    const std::vector<Case> cases = {
        {"no group", {}, {S("00102"), S("00101")}, 4},
        {"covered by 2 and 2", [](CourseFixture& c) {
             // 00101 has 4 and two groups of 2 take all of them, so it is not offered. 00102 keeps
             // 6 − 4 = 2 and stays offered.
             c.Heban(S("000"), S("001"), S("001"), 2, {S("00101"), S("00102")});
             c.Heban(S("001"), S("001"), S("001"), 2, {S("00101"), S("00102")});
         }, {S("00102")}, 0},
        {"2 and 1 leave 1", [](CourseFixture& c) {
             // 4 − (2 + 1) = 1 lesson left, so 00101 is still offered.
             c.Heban(S("000"), S("001"), S("001"), 2, {S("00101"), S("00102")});
             c.Heban(S("001"), S("001"), S("001"), 1, {S("00101"), S("00102")});
         }, {S("00102"), S("00101")}, 1},
        {"groups of another subject or teacher count nothing", [](CourseFixture& c) {
             // The first group is teacher 001 with subject 002, the second is teacher 002 with
             // subject 001. Neither matches teacher 001 with subject 001, so 00101 keeps 4.
             c.Heban(S("000"), S("001"), S("002"), 2, {S("00101"), S("00102")});
             c.Heban(S("001"), S("002"), S("001"), 3, {S("00101"), S("00201")});
         }, {S("00102"), S("00101")}, 4},
        {"a group counts only for its members", [](CourseFixture& c) {
             // Same teacher and subject, but 00101 is not a member, so it keeps 4. 00102 drops to
             // 6 − 4 = 2 and stays offered.
             c.Heban(S("000"), S("001"), S("001"), 4, {S("00102"), S("00201")});
         }, {S("00102"), S("00101")}, 4},
        {"an odd/even-week side of the teacher and subject takes its periods", [](CourseFixture& c) {
             // The pair's 3 periods in 00101 come off the 4 assigned, leaving 1.
             c.Danshuang(S("000"), S("00101"), 3, S("001"), S("001"), S("002"), S("001"));
         }, {S("00102"), S("00101")}, 1},
        {"pair sides and groups together take every period", [](CourseFixture& c) {
             // The pair's 3 and the group's 1 use all 4 lessons of 00101, so only 00102 is
             // offered.
             c.Danshuang(S("000"), S("00101"), 3, S("002"), S("001"), S("001"), S("001"));
             c.Heban(S("000"), S("001"), S("001"), 1, {S("00101"), S("00102")});
         }, {S("00102")}, 0},
        {"sides of another teacher or subject take nothing", [](CourseFixture& c) {
             // No side of this pair is teacher 001 with subject 001, however its four IDs are
             // grouped.
             c.Danshuang(S("000"), S("00101"), 2, S("002"), S("001"), S("001"), S("002"));
         }, {S("00102"), S("00101")}, 4},
    };
    // Each case builds a fresh course and load, so one case's groups never reach the next.
    for (const Case& c : cases) {
        Loaded l(c.groups);
        QStringList offered;
        // ClassesLeft yields indexes into m_Banji; they are mapped back to class IDs here.
        for (int at : l.data.ClassesLeft(S("001"), S("001")))
            offered << l.data.m_Banji.GetAt(at).ID;
        EXPECT_EQ(offered, c.offered) << c.name;
        EXPECT_EQ(l.data.LessonsLeft(S("001"), S("001"), S("00101")), c.leftIn00101) << c.name;
    }
    Loaded l;
    // With no groups, the least of 00101's 4 and 00102's 6 is 4.
    EXPECT_EQ(l.data.LeastLessonsLeft(S("001"), S("001"), {S("00101"), S("00102")}), 4);
    // Subject 001 is assigned to teacher 001 in three classes but counts once, next to subject
    // 002.
    EXPECT_EQ(l.data.SubjectsOfTeacher(S("001")).size(), 2u);
}

TEST(HebankeData, NewIDsSkipWorkingAndStoredGroups) {
    Loaded fresh;
    // Nothing is stored, so the lowest ID, 000, is free.
    EXPECT_EQ(fresh.data.NewGroupID(), S("000"));
    Loaded l([](CourseFixture& c) {
        for (const char* id : {"000", "001", "003"})
            c.Heban(S(id), S("002"), S("001"), 1, {S("00101"), S("00102")});
    });
    // 000, 001 and 003 are stored, so the lowest free ID is 002. The next add then skips the taken
    // 003 and gets 004.
    EXPECT_EQ(l.data.AddGroup(S("001"), S("001"), {S("00101"), S("00102")}, 1), S("002"));
    EXPECT_EQ(l.data.AddGroup(S("001"), S("001"), {S("00101"), S("00102")}, 1), S("004"));
    // A stored group pending deletion keeps its ID until the save.
    l.data.DeleteGroup(S("001"));
    // 000 to 004 are in use, and 001 is still held by its pending deletion, so the next ID is 005.
    EXPECT_EQ(l.data.NewGroupID(), S("005"));
    l.data.WritePending(l.course.Db());
    // The write removes group 001, which frees its ID as the lowest again.
    EXPECT_EQ(l.data.NewGroupID(), S("001"));
    // Added and deleted again before saving: the ID is free at once and nothing is pending.
    const QString id = l.data.AddGroup(S("001"), S("001"), {S("00101"), S("00102")}, 1);
    l.data.DeleteGroup(id);
    // An addition deleted before any save cancels out, leaving nothing to write.
    EXPECT_FALSE(l.data.HasPending());
    EXPECT_EQ(l.data.NewGroupID(), id);
}

TEST(HebankeData, AddingRefusesTooFewClassesOrNoLessons) {
    Loaded l;
    // Each call is refused with an empty ID: one class only, zero lessons, or an empty teacher.
    // None of them leaves pending work.
    EXPECT_TRUE(l.data.AddGroup(S("001"), S("001"), {S("00101")}, 2).isEmpty());
    EXPECT_TRUE(l.data.AddGroup(S("001"), S("001"), {S("00101"), S("00102")}, 0).isEmpty());
    EXPECT_TRUE(l.data.AddGroup(QString(), S("001"), {S("00101"), S("00102")}, 1).isEmpty());
    EXPECT_FALSE(l.data.HasPending());
}

TEST(HebankeData, AllIDsTakenAddsNothing) {
    Loaded l;
    std::vector<tagHEBANKETS> heads;
    std::vector<tagHEBANKEBANJIE> members;
    // Fills every three-digit ID; for example, n = 7 is formatted as "007".
    for (int n = 0; n < 1000; ++n) {
        const QString id = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        // These groups belong to teacher 002, so teacher 001 still has lessons left in 00101 and
        // 00102. The refusal can only come from the IDs running out.
        heads.push_back({id, S("002"), S("001"), 1});
        members.push_back({id, S("00101")});
    }
    // The groups go straight into m_HebanAll, not through the database.
    l.data.m_HebanAll.Load(heads, members);
    EXPECT_TRUE(l.data.AddGroup(S("001"), S("001"), {S("00101"), S("00102")}, 1).isEmpty());
    EXPECT_FALSE(l.data.HasPending());
}

TEST(HebankeSave, DeletionsTakeTheLessonsAndInsertionsKeepTheirOwnCounts) {
    Loaded l([](CourseFixture& c) {
        c.Heban(S("002"), S("001"), S("001"), 1, {S("00101"), S("00102")});
        // Two lessons are made with 002, the ID of the stored group, and one is made without it.
        // After the save, only the one made without it is left in CourseAll.
        c.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111, 2, S("002")));
        c.Lesson(MakeLesson(S("00002"), S("00102"), S("001"), S("001"), 111, 2, S("002")));
        c.Lesson(MakeLesson(S("00003"), S("00101"), S("002"), S("001"), 112));
        // Gives teacher 002 lessons in 00101, so the second group added below has lessons left in
        // both its classes.
        c.Assign(S("002"), S("001"), S("00101"), 3);
    });
    l.data.DeleteGroup(S("002"));
    // 002 stays held by its pending deletion, so the new groups take the free IDs 000 and 001.
    l.data.AddGroup(S("001"), S("001"), {S("00101"), S("00102")}, 3);
    l.data.AddGroup(S("002"), S("001"), {S("00201"), S("00101")}, 2);
    l.data.WritePending(l.course.Db());
    // Each new group is stored with the count it was added with, 3 and 2, and its members are
    // sorted.
    EXPECT_EQ(storedGroups(l.course), QStringList({S("000:001/001=3[00101,00102]"), S("001:002/001=2[00101,00201]")}));
    EXPECT_EQ(l.course.Count(S("CourseAll")), 1);
    // After a successful write, the saved copy holds the same groups as the working one.
    EXPECT_EQ(groupIDs(l.data.m_HebanSaved), groupIDs(l.data.m_HebanAll));
    EXPECT_FALSE(l.data.HasPending());
    // A group added before the save is stored now: deleting it queues its deletion.
    l.data.DeleteGroup(S("000"));
    EXPECT_TRUE(l.data.HasDeletions());
}

TEST(HebankeSave, AFailureRollsBackAndKeepsThePendingGroups) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    Loaded l([](CourseFixture& c) {
        c.Heban(S("000"), S("001"), S("001"), 1, {S("00101"), S("00102")});
        c.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111, 2, S("000")));
    });
    l.data.DeleteGroup(S("000"));
    l.data.AddGroup(S("001"), S("001"), {S("00101"), S("00102")}, 2);
    // The trigger aborts any insert into HebankeB, so the write cannot finish. The checks below
    // show the stored group, its lesson and the in-memory queues all as they were before.
    l.course.Db().ExecuteScript(S("CREATE TRIGGER refuse BEFORE INSERT ON HebankeB BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    EXPECT_THROW(l.data.WritePending(l.course.Db()), platform::db::DbError);
    EXPECT_EQ(storedGroups(l.course), QStringList({S("000:001/001=1[00101,00102]")}));
    EXPECT_EQ(l.course.Count(S("CourseAll")), 1);
    // The saved copy still holds only 000, matching the database.
    EXPECT_EQ(groupIDs(l.data.m_HebanSaved), QStringList({S("000")}));
    EXPECT_TRUE(l.data.HasDeletions());
    // The queued insertion is kept, so the same work can be written again.
    EXPECT_EQ(l.data.m_HebanInsert.GetTSSize(), 1);
    l.course.Db().ExecuteScript(S("DROP TRIGGER refuse;"));
    // With the trigger dropped, the kept deletion and insertion are written on the retry.
    l.data.WritePending(l.course.Db());
    EXPECT_EQ(storedGroups(l.course), QStringList({S("001:001/001=2[00101,00102]")}));
}

TEST(HebankeSave, AStoredGroupWithoutMembersCanStillBeDeleted) {
    Loaded l([](CourseFixture& c) {
        // A HebankeTS row with no HebankeB rows at all.
        c.Row(S("HebankeTS"), {{"ID", S("000")}, {"TeacherID", S("001")}, {"SubjectID", S("001")}, {"Jieshu", 1}});
    });
    // The deletion finds the group by its head row alone. The working table drops it at once,
    // while the database keeps it until the write.
    ASSERT_TRUE(l.data.DeleteGroup(S("000")));
    EXPECT_EQ(l.data.m_HebanAll.GetTSSize(), 0);
    l.data.WritePending(l.course.Db());
    EXPECT_EQ(l.course.Count(S("HebankeTS")), 0);
    EXPECT_EQ(l.data.m_HebanSaved.GetTSSize(), 0);
}

namespace {

struct OpenedDlg {
    CourseFixture course;
    std::unique_ptr<CHebankeDlg> dlg;
    explicit OpenedDlg(const std::function<void(CourseFixture&)>& more = {}) {
        school(course);
        if (more)
            more(course);
        // Extra rows are added before Create, so the dialog's own load reads them.
        dlg = std::make_unique<CHebankeDlg>(&course.Db());
        dlg->Create();
    }
    QListWidget* list(int id) { return dlg->Item<QListWidget>(id); }
    static QStringList texts(QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // A click on the entry; in the class list (extended selection) with Ctrl held, which adds
    // the entry to the classes chosen or takes it out again.
    void select(int id, const QString& text) {
        auto* l = list(id);
        const Qt::KeyboardModifiers keys =
            l->selectionMode() == QAbstractItemView::ExtendedSelection ? Qt::ControlModifier : Qt::NoModifier;
        test_support::ClickListRow(l, test_support::RowOfText(l, text.toUtf8().constData()), keys);
    }
    // Each row becomes its first five cells joined with "|". The last cell is the group's lesson
    // count, for example 3 in "000|张老师|语文 (正课)|1班 1班 |3".
    static QStringList rows(ListCtrl* l) {
        QStringList out;
        for (int i = 0; i < l->GetItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << l->GetItemText(i, c);
            out << cells.join("|");
        }
        return out;
    }
};

}  // namespace

TEST(HebankeDlg, TheChainOfTeacherSubjectAndClassesProposesTheLessonCount) {
    // The stored group has teacher 001, subject 001, 3 lessons, and classes 00101 and 00201.
    OpenedDlg o([](CourseFixture& c) { c.Heban(S("000"), S("001"), S("001"), 3, {S("00101"), S("00201")}); });
    EXPECT_EQ(o.dlg->windowTitle(), S("设置合班课"));
    EXPECT_EQ(OpenedDlg::texts(o.list(1057)), QStringList({S("张老师"), S("李老师"), S("王老师")}));
    // Before any teacher is chosen, 1047 already lists every stored group.
    EXPECT_EQ(OpenedDlg::rows(o.dlg->Item<ListCtrl>(1047)), QStringList({S("000|张老师|语文 (正课)|1班 1班 |3")}));
    o.select(1057, S("张老师"));
    EXPECT_EQ(o.dlg->GetDlgItemText(1109), S("教师: 张老师"));
    EXPECT_EQ(OpenedDlg::texts(o.list(1058)), QStringList({S("语文 (正课)"), S("数学 (正课)")}));
    // 1046 holds only the chosen teacher's groups, which here is the one stored group.
    EXPECT_EQ(o.dlg->Item<ListCtrl>(1046)->GetItemCount(), 1);
    o.select(1058, S("语文 (正课)"));
    // 高一(2)班 is offered because 00102 has lessons left. The 0 assigned in 00201 keeps that class
    // out.
    EXPECT_EQ(OpenedDlg::texts(o.list(1049)), QStringList({S("高一(1)班"), S("高一(2)班")}));
    o.select(1049, S("高一(1)班"));
    // 00101 has 4 less the stored group's 3, which leaves 1.
    EXPECT_EQ(o.dlg->GetDlgItemText(1060), S("1"));
    o.select(1049, S("高一(2)班"));
    // Adding 00102, with 6 left, keeps the least, which is still 1.
    EXPECT_EQ(o.dlg->GetDlgItemText(1060), S("1"));
    test_support::ClickListRow(o.list(1049), 0, Qt::ControlModifier);  // takes 高一(1)班 out again
    // With only 00102 chosen, its 6 are proposed.
    EXPECT_EQ(o.dlg->GetDlgItemText(1060), S("6"));
}

TEST(HebankeDlg, AddingDeletingAndSaving) {
    OpenedDlg o;
    o.select(1057, S("张老师"));
    o.select(1058, S("语文 (正课)"));
    o.select(1049, S("高一(1)班"));
    o.select(1049, S("高一(2)班"));
    o.dlg->SetDlgItemText(1060, S("2"));
    // The typed 2 fits within the 4 left in 00101; command 1009 adds the group.
    o.dlg->SendCommand(1009);
    EXPECT_EQ(OpenedDlg::rows(o.dlg->Item<ListCtrl>(1046)), QStringList({S("000|张老师|语文 (正课)|2班 1班 |2")}));
    EXPECT_EQ(o.dlg->Item<ListCtrl>(1047)->GetItemCount(), 1);
    // Save, 1038, is enabled as soon as there is pending work.
    EXPECT_TRUE(o.dlg->GetDlgItem(1038)->isEnabled());
    // The class list was rebuilt with nothing selected.
    EXPECT_TRUE(o.list(1049)->selectedItems().isEmpty());
    MessageBoxRecorder boxes;
    o.dlg->SendCommand(1038);
    // A save holding only an addition asks nothing.
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(o.course.Count(S("HebankeTS")), 1);
    // Writes one head row, plus one member row for each of the two classes.
    EXPECT_EQ(o.course.Count(S("HebankeB")), 2);
    EXPECT_FALSE(o.dlg->GetDlgItem(1038)->isEnabled());
    o.dlg->Item<ListCtrl>(1047)->SetItemSelected(0, true);
    // 1037 deletes the group selected in 1047.
    o.dlg->SendCommand(1037);
    EXPECT_EQ(o.dlg->Item<ListCtrl>(1047)->GetItemCount(), 0);
    // The next box is answered IDNO, so the save is declined and HebankeTS keeps its row.
    boxes.Answer(platform::ui::IDNO);
    o.dlg->SendCommand(1038);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, S("发现有删除教师操作,执行后将删除总课表中相关的所有内容,且不可恢复。\r\n是否继续?"));
    EXPECT_EQ(o.course.Count(S("HebankeTS")), 1);
    // After 1048, both lists show the stored group again and save is disabled, so the pending
    // deletion is gone.
    o.dlg->SendCommand(1048);
    EXPECT_EQ(o.dlg->Item<ListCtrl>(1047)->GetItemCount(), 1);
    EXPECT_EQ(o.dlg->Item<ListCtrl>(1046)->GetItemCount(), 1);
    EXPECT_FALSE(o.dlg->GetDlgItem(1038)->isEnabled());
}

TEST(HebankeDlg, DeletingFromTheSchoolListSelectsTheRowThatMovesUp) {
    OpenedDlg o([](CourseFixture& c) {
        for (const char* id : {"000", "001", "002"})
            c.Heban(S(id), S("002"), S("001"), 1, {S("00101"), S("00102")});
    });
    auto* school = o.dlg->Item<ListCtrl>(1047);
    // The middle row, group 001, is selected before the delete.
    school->SetItemSelected(1, true);
    o.dlg->SendCommand(1037);
    ASSERT_EQ(school->GetItemCount(), 2);
    // 002 moves up into row 1 and takes over the selection.
    EXPECT_EQ(school->GetItemText(1, 0), S("002"));
    EXPECT_EQ(school->GetSelectedItems(), std::vector<int>({1}));
    o.dlg->SendCommand(1037);
    EXPECT_EQ(school->GetItemCount(), 1);
    // After the last row is deleted, there is no row at index 1 left to select.
    EXPECT_TRUE(school->GetSelectedItems().empty());
}

TEST(HebankeDlg, EnterAndEscapeDoNothingAndTheCloseBoxClosesWithoutAQuestion) {
    OpenedDlg o;
    o.dlg->SendCommand(platform::ui::IDOK);
    o.dlg->SendCommand(platform::ui::IDCANCEL);
    EXPECT_FALSE(o.dlg->IsEnded());
    // Nothing is pending, so closing ends the dialog at once.
    o.dlg->close();
    EXPECT_TRUE(o.dlg->IsEnded());
}

// A group deleted by clicks and not yet saved is never dropped without a question: Escape still
// does nothing, the close box asks; 是 closes only once the deletion is written.
TEST(HebankeDlg, TheCloseBoxAsksBeforeDroppingUnsavedGroups) {
    // Each case sets the answers given, whether the save fails, and whether the deletion should
    // end up written and the dialog closed.
    for (const CloseAnswers& c : CloseQuestionCases()) {
        const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
        OpenedDlg o([](CourseFixture& f) { f.Heban(S("000"), S("001"), S("001"), 1, {S("00101"), S("00102")}); });
        o.dlg->show();
        test_support::ClickRow(o.dlg->Item<ListCtrl>(1047), 0);
        QTest::mouseClick(o.dlg->Item<QPushButton>(1037), Qt::LeftButton);
        ASSERT_TRUE(o.dlg->HasPending()) << c.name;
        // The trigger makes the save started from the close question fail when it deletes the
        // HebankeTS row.
        if (c.saveFails)
            o.course.Db().ExecuteScript(S("CREATE TRIGGER refuse BEFORE DELETE ON HebankeTS BEGIN SELECT RAISE(ABORT, 'no'); END;"));
        EscapeThenCloseBox(*o.dlg, c, S("合班课信息已被更改,是否保存?"));
        // HebankeTS loses its row only in the cases where the deletion was written.
        EXPECT_EQ(o.course.Count(S("HebankeTS")), c.written ? 0 : 1) << c.name;
        if (!c.closed)
            EXPECT_TRUE(o.dlg->HasPending()) << c.name;
    }
}

// The lesson count of a new group never exceeds what the assignments of its classes have left,
// whatever was typed; a class with nothing left adds no group.
TEST(HebankeDlg, AGroupTakesNoMoreLessonsThanItsClassesHaveLeft) {
    // The stored group's 1 lesson leaves 00101 with 3 of its 4.
    OpenedDlg o([](CourseFixture& c) { c.Heban(S("000"), S("001"), S("001"), 1, {S("00101"), S("00201")}); });
    o.dlg->show();
    o.select(1057, S("张老师"));
    o.select(1058, S("语文 (正课)"));
    o.select(1049, S("高一(1)班"));  // 4 less the stored group's 1
    o.select(1049, S("高一(2)班"));  // 6
    // The least of 00101's 3 and 00102's 6.
    ASSERT_EQ(o.dlg->GetDlgItemText(1060), S("3"));
    auto* count = o.dlg->Item<QLineEdit>(1060);
    count->setFocus();
    // Selecting all first makes the typed "9" replace the proposed 3.
    count->selectAll();
    QTest::keyClicks(count, "9");
    QTest::mouseClick(o.dlg->Item<QPushButton>(1009), Qt::LeftButton);
    // The new group is stored with 3, not the 9 that was typed.
    EXPECT_EQ(OpenedDlg::rows(o.dlg->Item<ListCtrl>(1046)),
              QStringList({S("000|张老师|语文 (正课)|1班 1班 |1"), S("001|张老师|语文 (正课)|2班 1班 |3")}));
    // 高一(1)班 has nothing left now; it is no longer offered, and a group with it adds nothing.
    EXPECT_EQ(OpenedDlg::texts(o.list(1049)), QStringList({S("高一(2)班")}));
    // 00101 has 0 left now, so this direct request is refused as well.
    EXPECT_TRUE(o.dlg->AddGroup(S("001"), S("001"), {S("00101"), S("00102")}, 1).isEmpty());
}

TEST(HebankeDlg, AClickOnTheTeacherAlreadyChosenShowsTheTeacherAfresh) {
    OpenedDlg o;
    o.select(1057, S("张老师"));
    o.select(1058, S("语文 (正课)"));
    // The subject row is selected before the teacher is clicked again.
    ASSERT_EQ(platform::ui::SelectedRow(o.list(1058)), OpenedDlg::texts(o.list(1058)).indexOf(S("语文 (正课)")));
    o.select(1057, S("张老师"));
    // The teacher's subjects are listed again, none of them chosen yet.
    EXPECT_EQ(OpenedDlg::texts(o.list(1058)), QStringList({S("语文 (正课)"), S("数学 (正课)")}));
    EXPECT_EQ(platform::ui::SelectedRow(o.list(1058)), -1);
}

// A class whose only period of a subject is already an odd/even-week side is not offered for a
// combined class: the group would give the class one lesson more than its assignment has.
TEST(HebankeDlg, ClassesWhosePeriodsArePairSidesAreNotOffered) {
    OpenedDlg o([](CourseFixture& c) {
        // 李 teaches 音乐 one period a week in both classes of 高一; in 高一(1)班 that period is
        // the odd week of a pair with 张's 自习.
        c.Assign(S("002"), S("003"), S("00101"), 1).Assign(S("002"), S("003"), S("00102"), 1)
            .Assign(S("001"), S("006"), S("00101"), 1)
            .Danshuang(S("000"), S("00101"), 1, S("002"), S("003"), S("001"), S("006"));
    });
    o.dlg->show();
    o.select(1057, S("李老师"));
    o.select(1058, S("音乐"));
    // 00101's one 音乐 period is a pair side, so only 00102 is offered.
    EXPECT_EQ(OpenedDlg::texts(o.list(1049)), QStringList({S("高一(2)班")}));
    // Not even when asked for directly.
    EXPECT_TRUE(o.dlg->AddGroup(S("002"), S("003"), {S("00101"), S("00102")}, 1).isEmpty());
}

// A dialog that could not read every table refuses to save: its new group would have taken the
// ID of a stored group it never saw.
TEST(HebankeDlg, NoSaveAfterAFailedLoad) {
    CourseFixture course;
    school(course);
    course.Heban(S("000"), S("002"), S("001"), 1, {S("00201"), S("00101")});
    // With HebankeB renamed, the dialog's load fails inside Create.
    course.Db().Execute(S("ALTER TABLE HebankeB RENAME TO HebankeB_away"));
    CHebankeDlg dlg(&course.Db());
    {
        MessageBoxRecorder boxes;
        dlg.Create();
        ASSERT_EQ(boxes.Boxes().size(), 1u);  // the load error
    }
    // The table is back, so only the dialog's own refusal can keep the save below from writing.
    course.Db().Execute(S("ALTER TABLE HebankeB_away RENAME TO HebankeB"));
    dlg.show();
    auto* teachers = dlg.Item<QListWidget>(1057);
    auto* subjects = dlg.Item<QListWidget>(1058);
    auto* classes = dlg.Item<QListWidget>(1049);
    test_support::ClickListText(teachers, "张老师");
    test_support::ClickListText(subjects, "语文 (正课)");
    test_support::ClickListRow(classes, test_support::RowOfText(classes, "高一(1)班"), Qt::ControlModifier);
    test_support::ClickListRow(classes, test_support::RowOfText(classes, "高一(2)班"), Qt::ControlModifier);
    QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);
    ASSERT_TRUE(dlg.HasPending());
    MessageBoxRecorder boxes;
    QTest::mouseClick(dlg.Item<QPushButton>(1038), Qt::LeftButton);
    // The save is refused with this message, and the stored group is unchanged.
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{S("数据未能完整读取,不能保存。请关闭后重新打开。")});
    EXPECT_EQ(storedGroups(course), QStringList({S("000:002/001=1[00101,00201]")}));
    EXPECT_TRUE(dlg.HasPending());
    // The work is still pending, so save stays enabled.
    EXPECT_TRUE(dlg.GetDlgItem(1038)->isEnabled());
}
