/*
 * Tests of odd/even pairs (单双课) at two levels: CDanshuangkeData loaded from a built course, and
 * CDanshuangkeDlg driven through its lists, edit, buttons and message boxes. The data tests cover
 * which teachers and periods are left for a side, the refusals of SetSide and PairRefusal, pair
 * IDs, and the pending sets that WritePending turns into DanshuangkeB, DanshuangkeTS and CourseAll
 * changes. Loaded and storedPairs serve the data tests. OpenedDlg drives an unshown dialog by
 * commands, and ShownDlg drives a shown one by real clicks and keys. Every test builds its own
 * course, and each MessageBoxRecorder is made before the action whose boxes it must catch.
 */
#include "DialogDriving.h"
#include "SelectionFixture.h"

#include "data/FieldReaders.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ListCtrl.h"
#include "selection/CDanshuangkeDlg.h"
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

// In 00101: 张 teaches 语文 (4) and 自习 (2), 李 语文 (3) and 音乐 (2), 王 早读 (2).
void school(CourseFixture& c) {
    // Assign takes teacher, subject, class and periods. The last call gives 张 four 语文 periods in
    // 高一(2)班 as well, so combined classes over 00101 and 00102 find an assignment in both classes.
    SmallSchool(c);
    c.Assign(S("001"), S("001"), S("00101"), 4).Assign(S("001"), S("006"), S("00101"), 2)
        .Assign(S("002"), S("001"), S("00101"), 3).Assign(S("002"), S("003"), S("00101"), 2)
        .Assign(S("003"), S("004"), S("00101"), 2).Assign(S("001"), S("001"), S("00102"), 4);
}

// Course plus loaded pair data. The optional extra setup runs before Load, so the loaded tables
// already hold what it adds.
struct Loaded {
    CourseFixture course;
    CDanshuangkeData data;
    // A default-constructed std::function is empty, so the check below skips the extra setup when
    // none is given.
    explicit Loaded(const std::function<void(CourseFixture&)>& more = {}) {
        school(course);
        if (more)
            more(course);
        data.Load(course.Db());
    }
    // IDs of the teachers that TeachersLeft still offers for the subject in 高一(1)班, kept in the
    // order it returns them.
    QStringList teachers(const char* subject) {
        QStringList out;
        for (int at : data.TeachersLeft(S("00101"), S(subject)))
            out << data.m_Teacher.GetAt(at).ID;
        return out;
    }
};

// Each stored pair as one string, "ID:class=periods[teacher/subject@DS,...]". The sides are sorted
// by DS, so the odd side (DS 1) comes first, for example "001:00101=2[002/003@1,001/006@2]".
QStringList storedPairs(CourseFixture& course) {
    QStringList out;
    platform::db::Recordset b(course.Db(), S("SELECT * FROM DanshuangkeB ORDER BY ID"));
    for (; !b.IsEOF(); b.MoveNext()) {
        const QString id = VariantToString(b.GetCollect("ID"));
        QStringList sides;
        // A second recordset per pair reads its sides, with the pair ID bound as a parameter.
        platform::db::Recordset ts(course.Db(), S("SELECT * FROM DanshuangkeTS WHERE ID=? ORDER BY DS"), {id});
        for (; !ts.IsEOF(); ts.MoveNext())
            sides << VariantToString(ts.GetCollect("TeacherID")) + "/" + VariantToString(ts.GetCollect("SubjectID")) + "@" +
                         QString::number(VariantToInt(ts.GetCollect("DS")));
        out << id + ":" + VariantToString(b.GetCollect("BanjiID")) + "=" + QString::number(VariantToInt(b.GetCollect("Jieshu"))) +
                   "[" + sides.join(",") + "]";
    }
    return out;
}

}  // namespace

// Every case builds a fresh course, so no case sees what another one took. Danshuang takes ID,
// class, periods, then the odd teacher and subject, then the even teacher and subject. SetSide
// takes the side, class, subject, teacher and periods.
TEST(DanshuangkeData, TeachersAreOfferedWhilePeriodsAreLeft) {
    struct Case {
        const char* name;
        std::function<void(CourseFixture&)> more;
        std::function<void(CDanshuangkeData&)> sides;
        QStringList chinese;
    };
    // 李 has 3 语文 periods and 张 has 4. A combined class of 4 uses all of 张's, and the pair of 3
    // with 李 on its odd side uses all of 李's. In each case the teacher with nothing left drops out
    // of the list.
    const std::vector<Case> cases = {
        {"nothing taken", {}, {}, {S("002"), S("001")}},
        {"combined classes take all of 张's periods",
         [](CourseFixture& c) { c.Heban(S("000"), S("001"), S("001"), 4, {S("00101"), S("00102")}); }, {}, {S("002")}},
        {"a pair takes 李's periods",
         [](CourseFixture& c) { c.Danshuang(S("000"), S("00101"), 3, S("002"), S("001"), S("001"), S("006")); }, {},
         {S("001")}},
        {"a side being built takes 张's periods", {},
         [](CDanshuangkeData& d) { d.SetSide(0, S("00101"), S("001"), S("001"), 4); }, {S("002")}},
    };
    for (const Case& c : cases) {
        Loaded l(c.more);
        if (c.sides)
            c.sides(l.data);
        EXPECT_EQ(l.teachers("001"), c.chinese) << c.name;
    }
    // A side of 4 periods uses up 张's 4 语文 periods. With a combined class of 3 instead, 4 - 3
    // leaves 1.
    Loaded l;
    l.data.SetSide(0, S("00101"), S("001"), S("001"), 4);
    EXPECT_EQ(l.data.PeriodsLeft(S("00101"), S("001"), S("001")), 0);
    // The periods offered for a side count the combined classes too.
    Loaded grouped([](CourseFixture& c) { c.Heban(S("000"), S("001"), S("001"), 3, {S("00101"), S("00102")}); });
    EXPECT_EQ(grouped.data.PeriodsLeft(S("00101"), S("001"), S("001")), 1);
    QStringList subjects;
    // The class's assigned subjects are 001, 003, 004 and 006, and the expected order is by
    // descending ID.
    for (int at : l.data.SubjectsOfBanji(S("00101")))
        subjects << l.data.m_Subject.GetAt(at).ID;
    EXPECT_EQ(subjects, QStringList({S("006"), S("004"), S("003"), S("001")}));
}

// All steps of a case run on one loaded course, in order. A refused step must leave its side as it
// was, which is checked against the copy taken before the call.
TEST(DanshuangkeData, SettingASideAndItsRefusals) {
    struct Step {
        int which;
        const char* subject;
        const char* teacher;
        int jieshu;
        const char* refusal;
    };
    // The first case refuses the even side for having the same subject and teacher even though its
    // count is 0, so the duplicate check runs before the count check. In the last case the second
    // setting of 2 succeeds only if the first setting's 2 periods are given back before the limit
    // is checked.
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"duplicate subject and teacher, tested before the count",
         {{0, "001", "001", 2, ""}, {1, "001", "001", 0, "设置双周课失败!\n您选择的科目与教师在单周课中已存在!单周课与双周课的科目教师不能完全相同."}}},
        {"the odd side's own text", {{1, "001", "001", 2, ""}, {0, "001", "001", 2, "设置单周课失败!\n您选择的科目与教师在双周课中已存在!单周课与双周课的科目教师不能相同."}}},
        {"a count below one", {{1, "001", "002", 3, ""}, {0, "006", "001", 0, "节数不能小于1"}}},
        {"unequal counts", {{0, "001", "001", 2, ""}, {1, "006", "001", 1, "节数与双周课的节数不相等!"}}},
        {"the same subject with another teacher", {{0, "001", "001", 2, ""}, {1, "001", "002", 2, ""}}},
        {"the odd side set again with another count", {{0, "001", "001", 2, ""}, {1, "006", "001", 1, "节数与双周课的节数不相等!"},
                                                      {0, "001", "001", 1, ""}, {1, "006", "001", 1, ""}}},
        // 张 teaches 006 for 2 periods in the class: a side of 3 is refused, whatever the
        // spin let through, before the counts are compared.
        {"more than the assignment has left", {{0, "001", "001", 3, ""}, {1, "006", "001", 3, "节数不能大于2"}}},
        {"a side set again gives its own periods back", {{0, "006", "001", 2, ""}, {0, "006", "001", 2, ""}}},
    };
    for (const auto& [name, steps] : cases) {
        Loaded l;
        for (const Step& s : steps) {
            // The side is copied before the call so that a refusal can be compared with it
            // afterwards.
            const DANSHUANGSETTING before = l.data.m_Setting[size_t(s.which)];
            const QString refusal = l.data.SetSide(s.which, S("00101"), S(s.subject), S(s.teacher), s.jieshu);
            EXPECT_EQ(refusal, S(s.refusal)) << name;
            if (!refusal.isEmpty()) {
                EXPECT_EQ(l.data.m_Setting[size_t(s.which)].SubjectID, before.SubjectID) << name;
            }
        }
    }
}

// The sides are written straight into m_Setting, bypassing SetSide's checks, so only the
// subject-type rules decide. The unknown subject 999 follows no type rule of its own: paired with
// 003 it is accepted, and only the even reading's rule refuses it when paired with 004.
TEST(DanshuangkeData, TheSubjectTypesThatMayBePaired) {
    struct Case {
        const char* odd;
        const char* even;
        const char* refusal;
    };
    // 001 正课, 003 副科, 004 早读, 005 晚自习, 006 自习. Morning reading and evening study
    // pair only with their own kind: no phase of the scheduler places them beside another. The
    // course links 语文早读 to 语文 and holds the 语文 pair of 张 and 李 that a pair of their
    // readings needs.
    const std::vector<Case> cases = {
        {"001", "003", "单周科目为正课,双周科目只能是正课或自习!"},
        {"001", "004", "单周科目为正课,双周科目只能是正课或自习!"},
        {"001", "006", ""},
        {"001", "002", ""},
        {"005", "001", "单周科目为晚自习,双周科目只能是晚自习!"},
        {"005", "006", "单周科目为晚自习,双周科目只能是晚自习!"},
        {"005", "005", ""},
        {"004", "003", "单周科目为早读,双周科目只能是早读!"},
        {"004", "006", "单周科目为早读,双周科目只能是早读!"},
        {"004", "005", "单周科目为早读,双周科目只能是早读!"},
        {"004", "004", ""},
        {"003", "004", "双周科目为早读,单周科目只能是早读!"},
        {"006", "005", "双周科目为晚自习,单周科目只能是晚自习!"},
        {"003", "006", ""},
        {"006", "001", ""},
        {"999", "004", "双周科目为早读,单周科目只能是早读!"},
        {"999", "003", ""},
    };
    for (const Case& c : cases) {
        Loaded l([](CourseFixture& course) {
            course.ZhukeZaodu(S("001"), S("004")).Danshuang(S("000"), S("00101"), 1, S("001"), S("001"), S("002"), S("001"));
        });
        l.data.m_Setting[0] = {S("00101"), S("001"), S(c.odd), 1, 1};
        l.data.m_Setting[1] = {S("00101"), S("002"), S(c.even), 2, 1};
        EXPECT_EQ(l.data.PairRefusal(), S(c.refusal)) << c.odd << " " << c.even;
        // AddPair returns an empty string exactly when the pair is refused. On success it returns
        // the new pair's ID, as the next test shows.
        EXPECT_EQ(l.data.AddPair().isEmpty(), !QString(c.refusal).isEmpty()) << c.odd << " " << c.even;
    }
}

// Three stored pairs in 高一(2)班 with IDs 000, 001 and 002.
TEST(DanshuangkeData, PairIDsAndThePendingSets) {
    Loaded l([](CourseFixture& c) {
        for (const char* id : {"000", "001", "002"})
            c.Danshuang(S(id), S("00102"), 1, S("001"), S("001"), S("002"), S("001"));
    });
    auto add = [&] {
        l.data.SetSide(0, S("00101"), S("001"), S("001"), 1);
        l.data.SetSide(1, S("00101"), S("006"), S("001"), 1);
        return l.data.AddPair();
    };
    // 001 is only pending deletion, so the new pair gets 003, not the freed 001. After a save, the
    // freed 000 is offered again, as the save test below shows.
    l.data.DeletePair(S("001"));
    EXPECT_EQ(add(), S("003"));
    // A successful AddPair clears both sides, ready for the next pair.
    EXPECT_FALSE(l.data.SideSet(0));
    EXPECT_FALSE(l.data.SideSet(1));
    // Added and deleted again: nothing of it stays pending.
    l.data.DeletePair(S("003"));
    EXPECT_EQ(l.data.m_DanshuangInsert.GetBSize(), 0);
    EXPECT_EQ(l.data.m_DanshuangDelete.GetBSize(), 1);
    // Discard drops every pending change, which brings back all three stored pairs.
    l.data.Discard();
    EXPECT_FALSE(l.data.HasPending());
    EXPECT_EQ(l.data.m_DanshuangAll.GetBSize(), 3);
}

// The stored pair 000 has two lessons tied to it, one for each week side, and there is also an
// ordinary lesson 00003. Deleting the pair removes its two lessons, so only the ordinary lesson is
// left in CourseAll.
TEST(DanshuangkeSave, DeletionsTakeTheLessonsAndInsertionsWriteBothSides) {
    Loaded l([](CourseFixture& c) {
        c.Danshuang(S("000"), S("00101"), 2, S("002"), S("001"), S("001"), S("006"));
        c.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("002"), 111, 3, {}, S("000"), 1));
        c.Lesson(MakeLesson(S("00002"), S("00101"), S("006"), S("001"), 111, 3, {}, S("000"), 2));
        c.Lesson(MakeLesson(S("00003"), S("00101"), S("001"), S("001"), 112));
    });
    l.data.DeletePair(S("000"));
    l.data.SetSide(0, S("00101"), S("003"), S("002"), 2);
    l.data.SetSide(1, S("00101"), S("006"), S("001"), 2);
    // 000 is still pending deletion, so the new pair gets 001.
    ASSERT_EQ(l.data.AddPair(), S("001"));
    l.data.WritePending(l.course.Db());
    EXPECT_EQ(storedPairs(l.course), QStringList({S("001:00101=2[002/003@1,001/006@2]")}));
    EXPECT_EQ(l.course.Count(S("CourseAll")), 1);
    EXPECT_FALSE(l.data.HasPending());
    EXPECT_EQ(l.data.m_DanshuangSaved.GetBSize(), 1);
    // After the write only 001 is stored, so the free 000 is handed out next.
    EXPECT_EQ(l.data.NewPairID(), S("000"));
}

// The trigger refuses the insertion of the new pair's sides. The deletion written in the same call
// is rolled back with it: pair 000 and its lesson are still stored. The pending deletion and
// insertion are kept, so a second WritePending, once the trigger is gone, completes the whole
// change.
TEST(DanshuangkeSave, AFailureRollsBackAndKeepsThePendingPairs) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    Loaded l([](CourseFixture& c) {
        c.Danshuang(S("000"), S("00101"), 2, S("002"), S("001"), S("001"), S("006"));
        c.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("002"), 111, 3, {}, S("000"), 1));
    });
    l.data.DeletePair(S("000"));
    l.data.SetSide(0, S("00101"), S("003"), S("002"), 2);
    l.data.SetSide(1, S("00101"), S("006"), S("001"), 2);
    l.data.AddPair();
    l.course.Db().ExecuteScript(S("CREATE TRIGGER refuse BEFORE INSERT ON DanshuangkeTS BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    EXPECT_THROW(l.data.WritePending(l.course.Db()), platform::db::DbError);
    EXPECT_EQ(storedPairs(l.course), QStringList({S("000:00101=2[002/001@1,001/006@2]")}));
    EXPECT_EQ(l.course.Count(S("CourseAll")), 1);
    EXPECT_TRUE(l.data.HasDeletions());
    EXPECT_EQ(l.data.m_DanshuangInsert.GetBSize(), 1);
    l.course.Db().ExecuteScript(S("DROP TRIGGER refuse;"));
    l.data.WritePending(l.course.Db());
    EXPECT_EQ(storedPairs(l.course), QStringList({S("001:00101=2[002/003@1,001/006@2]")}));
}

namespace {

// The dialog is created but not shown. Tests drive it with SendCommand and SetDlgItemText rather
// than real clicks.
struct OpenedDlg {
    CourseFixture course;
    std::unique_ptr<CDanshuangkeDlg> dlg;
    explicit OpenedDlg(const std::function<void(CourseFixture&)>& more = {}) {
        school(course);
        if (more)
            more(course);
        dlg = std::make_unique<CDanshuangkeDlg>(&course.Db());
        dlg->Create();
    }
    QListWidget* list(int id) { return dlg->Item<QListWidget>(id); }
    static QStringList texts(QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // ClickListText takes a C string, so the text is passed as UTF-8.
    void select(int id, const QString& text) { test_support::ClickListText(list(id), text.toUtf8().constData()); }
    // Every row of a ListCtrl as its cells joined by "|".
    static QStringList rows(ListCtrl* l) {
        QStringList out;
        for (int i = 0; i < l->GetItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < l->GetColumnCount(); ++c)
                cells << l->GetItemText(i, c);
            out << cells.join("|");
        }
        return out;
    }
};

}  // namespace

// Lists used: 1049 classes, 1058 subjects of the chosen class, 1057 teachers, 1060 periods, 1028
// sides being built, 1062 pairs of the class, 1065 pairs of the school. Buttons used: 1015 odd
// side, 1063 even side, 1009 add pair, 1038 save.
TEST(DanshuangkeDlg, BuildingAPairThroughTheLists) {
    OpenedDlg o([](CourseFixture& c) { c.Danshuang(S("000"), S("00102"), 1, S("001"), S("001"), S("002"), S("006")); });
    EXPECT_EQ(o.dlg->windowTitle(), S("单双课"));
    EXPECT_EQ(OpenedDlg::texts(o.list(1049)), QStringList({S("高一(1)班"), S("高一(2)班"), S("高二(1)班")}));
    EXPECT_EQ(OpenedDlg::rows(o.dlg->Item<ListCtrl>(1065)),
              QStringList({S("000|高一(2)班|语文 (正课)  张老师|自习 (自习)  李老师|1")}));
    // Dropping a side is offered once a side is chosen in the list of sides.
    EXPECT_TRUE(o.dlg->GetDlgItem(1064)->isVisibleTo(o.dlg.get()));
    EXPECT_FALSE(o.dlg->GetDlgItem(1064)->isEnabled());
    o.select(1049, S("高一(1)班"));
    EXPECT_EQ(o.dlg->GetDlgItemText(1110), S("班级:高一(1)班"));
    EXPECT_EQ(OpenedDlg::texts(o.list(1058)), QStringList({S("语文 (正课)"), S("音乐"), S("语文早读 (早读)"), S("自习 (自习)")}));
    o.select(1058, S("语文 (正课)"));
    EXPECT_EQ(OpenedDlg::texts(o.list(1057)), QStringList({S("张老师"), S("李老师")}));
    o.select(1057, S("张老师"));
    // The edit proposes what the teacher has left: 张's four 语文 periods, and 2 for his 自习 further
    // down.
    EXPECT_EQ(o.dlg->GetDlgItemText(1060), S("4"));
    o.dlg->SetDlgItemText(1060, S("2"));
    o.dlg->SendCommand(1015);
    EXPECT_EQ(OpenedDlg::rows(o.dlg->Item<ListCtrl>(1028)), QStringList({S("单周课|语文 (正课)|张老师|2")}));
    o.select(1058, S("自习 (自习)"));
    o.select(1057, S("张老师"));
    EXPECT_EQ(o.dlg->GetDlgItemText(1060), S("2"));
    o.dlg->SendCommand(1063);
    // Once both sides are set, the even side is listed above the odd side.
    EXPECT_EQ(OpenedDlg::rows(o.dlg->Item<ListCtrl>(1028)),
              QStringList({S("双周课|自习 (自习)|张老师|2"), S("单周课|语文 (正课)|张老师|2")}));
    // 000 is taken by the stored pair in 高一(2)班, so the new pair is 001. The school list then
    // holds both pairs.
    o.dlg->SendCommand(1009);
    EXPECT_EQ(o.dlg->Item<ListCtrl>(1028)->GetItemCount(), 0);
    EXPECT_EQ(OpenedDlg::rows(o.dlg->Item<ListCtrl>(1062)), QStringList({S("001|语文 (正课)  张老师|自习 (自习)  张老师|2")}));
    EXPECT_EQ(o.dlg->Item<ListCtrl>(1065)->GetItemCount(), 2);
    EXPECT_TRUE(o.dlg->GetDlgItem(1038)->isEnabled());
    // There are no deletions, so saving asks nothing and is written at once. The save button is
    // disabled afterwards.
    MessageBoxRecorder boxes;
    o.dlg->SendCommand(1038);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(o.course.Count(S("DanshuangkeB")), 2);
    EXPECT_EQ(o.course.Count(S("DanshuangkeTS")), 4);
    EXPECT_FALSE(o.dlg->GetDlgItem(1038)->isEnabled());
}

// 音乐 (副科) on the even side against 语文 (正课) on the odd side is refused when the pair is added. That
// box is owned by the dialog. The count box raised while setting a side has no owner and the
// caption 提示.
TEST(DanshuangkeDlg, RefusalsAreShownAndAnotherClassDropsTheSides) {
    OpenedDlg o;
    o.select(1049, S("高一(1)班"));
    o.select(1058, S("语文 (正课)"));
    o.select(1057, S("张老师"));
    o.dlg->SetDlgItemText(1060, S("2"));
    o.dlg->SendCommand(1015);
    o.select(1058, S("音乐"));
    o.select(1057, S("李老师"));
    o.dlg->SendCommand(1063);
    MessageBoxRecorder boxes;
    o.dlg->SendCommand(1009);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, S("单周科目为正课,双周科目只能是正课或自习!"));
    EXPECT_EQ(boxes.Boxes()[0].owner, o.dlg.get());
    // After a refusal both sides stay in the list for correction.
    EXPECT_EQ(o.dlg->Item<ListCtrl>(1028)->GetItemCount(), 2);
    o.select(1058, S("语文 (正课)"));
    o.select(1057, S("李老师"));
    o.dlg->SetDlgItemText(1060, S("0"));
    o.dlg->SendCommand(1063);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text, S("节数不能小于1"));
    EXPECT_EQ(boxes.Boxes()[1].caption, S("提示"));
    EXPECT_EQ(boxes.Boxes()[1].owner, nullptr);
    // Choosing another class drops both sides that were being built.
    o.select(1049, S("高一(2)班"));
    EXPECT_EQ(o.dlg->Item<ListCtrl>(1028)->GetItemCount(), 0);
    EXPECT_FALSE(o.dlg->SideSet(0));
}

// 1037 deletes the selected pair. The selection moves to the row that is left.
TEST(DanshuangkeDlg, DeletingAskingAndDiscarding) {
    OpenedDlg o([](CourseFixture& c) {
        for (const char* id : {"000", "001"})
            c.Danshuang(S(id), S("00102"), 1, S("001"), S("001"), S("002"), S("006"));
    });
    auto* school = o.dlg->Item<ListCtrl>(1065);
    school->SetItemSelected(0, true);
    o.dlg->SendCommand(1037);
    EXPECT_EQ(school->GetItemCount(), 1);
    EXPECT_EQ(school->GetSelectedItems(), std::vector<int>({0}));
    MessageBoxRecorder boxes;
    // The recorder answers 否 to the deletion warning, so nothing is written and saving stays
    // possible.
    boxes.Answer(platform::ui::IDNO);
    o.dlg->SendCommand(1038);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, S("发现有删除操作,执行后将删除总课表中相关的所有内容,且不可恢复。\r\n是否继续?"));
    EXPECT_EQ(boxes.Boxes()[0].caption, S("警告"));
    EXPECT_EQ(o.course.Count(S("DanshuangkeB")), 2);
    EXPECT_TRUE(o.dlg->GetDlgItem(1038)->isEnabled());
    // 1048 discards the pending changes. The deleted pair returns and save is disabled again.
    o.dlg->SendCommand(1048);
    EXPECT_EQ(school->GetItemCount(), 2);
    EXPECT_FALSE(o.dlg->GetDlgItem(1038)->isEnabled());
    // Cancel alone does not end the dialog; close() does.
    o.dlg->SendCommand(platform::ui::IDCANCEL);
    EXPECT_FALSE(o.dlg->IsEnded());
    o.dlg->close();
    EXPECT_TRUE(o.dlg->IsEnded());
}

// A pair deleted by clicks and not yet saved is never dropped without a question: Escape still
// does nothing, the close box asks; 是 closes only once the deletion is written.
TEST(DanshuangkeDlg, TheCloseBoxAsksBeforeDroppingUnsavedPairs) {
    // Each case builds a fresh course and dialog. A case that expects the save to fail adds a
    // trigger that refuses deleting from DanshuangkeB.
    for (const CloseAnswers& c : CloseQuestionCases()) {
        const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
        OpenedDlg o([](CourseFixture& f) { f.Danshuang(S("000"), S("00102"), 1, S("001"), S("001"), S("002"), S("006")); });
        o.dlg->show();
        test_support::ClickRow(o.dlg->Item<ListCtrl>(1065), 0);
        QTest::mouseClick(o.dlg->Item<QPushButton>(1037), Qt::LeftButton);
        ASSERT_TRUE(o.dlg->HasPending()) << c.name;
        if (c.saveFails)
            o.course.Db().ExecuteScript(
                S("CREATE TRIGGER refuse BEFORE DELETE ON DanshuangkeB BEGIN SELECT RAISE(ABORT, 'no'); END;"));
        EscapeThenCloseBox(*o.dlg, c, S("单双课信息已被更改,是否保存?"));
        // The stored pair is gone only in cases whose answer leads to a successful write.
        EXPECT_EQ(o.course.Count(S("DanshuangkeB")), c.written ? 0 : 1) << c.name;
        if (!c.closed)
            EXPECT_TRUE(o.dlg->HasPending()) << c.name;
    }
}

// A side never takes more periods than the teacher's assignment has left, combined classes
// counted, whatever the edit holds: it is refused with the number that is left.
TEST(DanshuangkeDlg, ASideAboveWhatTheAssignmentHasLeftIsRefused) {
    // 张 has 4 语文 periods in 高一(1)班, and 3 of them are in a combined class, so 4 - 3 = 1 is left.
    CourseFixture course;
    school(course);
    // 张 teaches 语文 in 高一(1)班 for 4 periods, 3 of them in a combined class.
    course.Heban(S("000"), S("001"), S("001"), 3, {S("00101"), S("00102")});
    CDanshuangkeDlg dlg(&course.Db());
    dlg.Create();
    dlg.show();
    // An entry that is not in the list is reported as a failure instead of being silently skipped.
    const auto click = [&](int id, const QString& text) {
        auto* list = dlg.Item<QListWidget>(id);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) {
                test_support::ClickRow(list, i);
                return;
            }
        ADD_FAILURE() << "no entry " << text.toStdString();
    };
    click(1049, S("高一(1)班"));
    click(1058, S("语文 (正课)"));
    click(1057, S("张老师"));
    // What is offered already counts the combined class.
    EXPECT_EQ(dlg.GetDlgItemText(1060), S("1"));
    auto* periods = dlg.Item<QLineEdit>(1060);
    periods->setFocus();
    periods->selectAll();
    QTest::keyClicks(periods, "3");
    MessageBoxRecorder boxes;
    QTest::mouseClick(dlg.Item<QPushButton>(1015), Qt::LeftButton);
    // 3 is above the 1 left, so the side is refused with that number and stays unset. Typing 1
    // then passes without a second box.
    ASSERT_EQ(boxes.Texts(), std::vector<QString>{S("节数不能大于1")});
    EXPECT_TRUE(dlg.m_Setting[0].BanjiID.isEmpty());
    periods->selectAll();
    QTest::keyClicks(periods, "1");
    QTest::mouseClick(dlg.Item<QPushButton>(1015), Qt::LeftButton);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(dlg.m_Setting[0].Jieshu, 1);
}

namespace {

// The dialog shown, driven as a clerk drives it: clicks on list entries and buttons, periods
// typed into the edit.
struct ShownDlg {
    // The dialog is shown so that mouse clicks and key presses reach its widgets.
    CourseFixture course;
    std::unique_ptr<CDanshuangkeDlg> dlg;
    explicit ShownDlg(const std::function<void(CourseFixture&)>& more = {}) {
        school(course);
        if (more)
            more(course);
        dlg = std::make_unique<CDanshuangkeDlg>(&course.Db());
        dlg->Create();
        dlg->show();
    }
    void click(int list, const QString& text) {
        test_support::ClickListText(dlg->Item<QListWidget>(list), text.toUtf8().constData());
    }
    void press(int button) { QTest::mouseClick(dlg->Item<QPushButton>(button), Qt::LeftButton); }
    // Selecting all first makes the typed text replace the periods the edit proposed.
    void type(const char* periods) {
        auto* edit = dlg->Item<QLineEdit>(1060);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, periods);
    }
    // Sets a side (1015 odd, 1063 even) of 高一(1)班 from the lists.
    void side(int button, const QString& subject, const QString& teacher, const char* periods) {
        click(1049, S("高一(1)班"));
        click(1058, subject);
        click(1057, teacher);
        type(periods);
        press(button);
    }
    QStringList teachers() { return OpenedDlg::texts(dlg->Item<QListWidget>(1057)); }
};

}  // namespace

// The dialog accepts only pairs whose two sides the scheduler places together: morning reading
// and evening study pair with their own kind alone, and the clerk is told so.
TEST(DanshuangkeDlg, APairThatNoPhasePlacesIsRefused) {
    // Each side is set with 1 period, so the counts always match and only the pairing rules can
    // refuse.
    struct Case {
        const char* odd[2];
        const char* even[2];
        const char* refusal;
    };
    const std::vector<Case> cases = {
        {{"语文早读 (早读)", "王老师"}, {"自习 (自习)", "张老师"}, "单周科目为早读,双周科目只能是早读!"},
        {{"晚自习 (晚自习)", "王老师"}, {"自习 (自习)", "张老师"}, "单周科目为晚自习,双周科目只能是晚自习!"},
        {{"自习 (自习)", "张老师"}, {"语文早读 (早读)", "王老师"}, "双周科目为早读,单周科目只能是早读!"},
        {{"音乐", "李老师"}, {"晚自习 (晚自习)", "王老师"}, "双周科目为晚自习,单周科目只能是晚自习!"},
        {{"语文早读 (早读)", "王老师"}, {"语文早读 (早读)", "张老师"},
         "单周科目“语文早读”和双周科目“语文早读”都没有关联主科!早读单双课只排在它的主科单双课之前的早读,"
         "请先在“关联早读”中为它们关联主科。"},
        {{"音乐", "李老师"}, {"自习 (自习)", "张老师"}, ""},
    };
    for (const Case& c : cases) {
        ShownDlg o([](CourseFixture& course) {
            // Adds 王's 晚自习 and 张's 语文早读, 2 periods each, in 高一(1)班, so every side below has a
            // teacher with periods left.
            course.Assign(S("003"), S("005"), S("00101"), 2).Assign(S("001"), S("004"), S("00101"), 2);
        });
        o.side(1015, S(c.odd[0]), S(c.odd[1]), "1");
        o.side(1063, S(c.even[0]), S(c.even[1]), "1");
        ASSERT_TRUE(o.dlg->SideSet(0) && o.dlg->SideSet(1)) << c.refusal;
        MessageBoxRecorder boxes;
        o.press(1009);
        // A non-empty refusal text is expected as the one box; the pair must not be added and both
        // sides must stay.
        if (*c.refusal) {
            EXPECT_EQ(boxes.Texts(), std::vector<QString>{S(c.refusal)});
            EXPECT_EQ(o.dlg->m_DanshuangAll.GetBSize(), 0) << c.refusal;
            EXPECT_EQ(o.dlg->Item<ListCtrl>(1028)->GetItemCount(), 2) << c.refusal;
        } else {
            EXPECT_TRUE(boxes.Texts().empty()) << c.odd[0] << " " << c.even[0];
            EXPECT_EQ(o.dlg->m_DanshuangAll.GetBSize(), 1) << c.odd[0] << " " << c.even[0];
        }
    }
}

namespace {

// 张 reads 语文早读 and teaches 语文, 李 reads 数学早读 and teaches 数学, 王 reads 语文早读, all in
// 高一(1)班; the links of the readings to their main subjects as asked.
void readings(CourseFixture& c, bool linkYuwen, bool linkShuxue) {
    // Adds 数学早读 as subject 007 and the assignments of 张 and 李. ZhukeZaodu links a main subject to
    // its reading.
    c.Subject(S("007"), S("数学早读"), 3)
        .Assign(S("001"), S("004"), S("00101"), 2)
        .Assign(S("002"), S("002"), S("00101"), 2)
        .Assign(S("002"), S("007"), S("00101"), 2);
    if (linkYuwen)
        c.ZhukeZaodu(S("001"), S("004"));
    if (linkShuxue)
        c.ZhukeZaodu(S("002"), S("007"));
}

}  // namespace

// Two morning readings are placed only into the morning reading before their main pair: a pair
// of the class whose odd side is the main subject of the odd reading with the same teacher, and
// the same for the even side. Without a linked main subject or without that pair the dialog
// refuses the readings and says what is missing.
TEST(DanshuangkeDlg, AMorningReadingPairIsRefusedWithoutItsLinksOrItsMainPair) {
    struct Case {
        bool linkYuwen, linkShuxue;
        const char* mainClass;  // the stored 语文/数学 pair of 张 and 李; empty: none
        const char* oddReader;
        const char* refusal;
    };
    // The three endings a refusal gets: a missing link of one reading, missing links of both, or a
    // missing main pair.
    const char* const kLink = "!早读单双课只排在它的主科单双课之前的早读,请先在“关联早读”中为它关联主科。";
    const char* const kLinks = "!早读单双课只排在它的主科单双课之前的早读,请先在“关联早读”中为它们关联主科。";
    const char* const kMain = "!早读单双课只排在它的主科单双课之前的早读,请先设置这门单双课。";
    // A main pair stored in 高一(2)班, a missing main pair, and a main pair whose odd teacher is not
    // the reading's teacher are each refused.
    const std::vector<Case> cases = {
        {true, true, "00101", "张老师", ""},
        {true, false, "00101", "张老师", "双周科目“数学早读”没有关联主科"},
        {false, true, "00101", "张老师", "单周科目“语文早读”没有关联主科"},
        {false, false, "00101", "张老师", "单周科目“语文早读”和双周科目“数学早读”都没有关联主科"},
        {true, true, "", "张老师", "本班没有单周为“语文 张老师”、双周为“数学 李老师”的单双课"},
        {true, true, "00102", "张老师", "本班没有单周为“语文 张老师”、双周为“数学 李老师”的单双课"},
        {true, true, "00101", "王老师", "本班没有单周为“语文 王老师”、双周为“数学 李老师”的单双课"},
    };
    for (const Case& c : cases) {
        ShownDlg o([&](CourseFixture& course) {
            readings(course, c.linkYuwen, c.linkShuxue);
            if (*c.mainClass)
                course.Danshuang(S("000"), S(c.mainClass), 1, S("001"), S("001"), S("002"), S("002"));
        });
        // The stored main pair, when present, is already in the count.
        const int before = o.dlg->m_DanshuangAll.GetBSize();
        o.side(1015, S("语文早读 (早读)"), S(c.oddReader), "1");
        o.side(1063, S("数学早读 (早读)"), S("李老师"), "1");
        ASSERT_TRUE(o.dlg->SideSet(0) && o.dlg->SideSet(1)) << c.refusal;
        MessageBoxRecorder boxes;
        o.press(1009);
        if (!*c.refusal) {
            // gtest evaluates the streamed message only when the expectation fails, so front() is
            // read only when at least one box was recorded.
            EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front().toStdString();
            EXPECT_EQ(o.dlg->m_DanshuangAll.GetBSize(), before + 1);
            continue;
        }
        const QString reason = S(c.refusal);
        // The expected text is the reason plus an ending chosen by its wording: "本班" for a missing
        // main pair, "都没有" for two missing links, otherwise one missing link.
        const QString expected =
            reason + S(reason.startsWith(S("本班")) ? kMain : reason.contains(S("都没有")) ? kLinks : kLink);
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.refusal;
        EXPECT_EQ(boxes.Boxes()[0].owner, o.dlg.get());
        EXPECT_EQ(boxes.Texts()[0], expected);
        EXPECT_EQ(o.dlg->m_DanshuangAll.GetBSize(), before) << c.refusal;
        EXPECT_EQ(o.dlg->Item<ListCtrl>(1028)->GetItemCount(), 2) << c.refusal;
    }
}

// The main pair may be made in the same sitting, before the readings. It cannot be deleted while
// the readings rely on it; once it is deleted after them, the readings are refused.
TEST(DanshuangkeDlg, AMainPairMadeInTheDialogCountsAndStaysWhileItsReadingsDo) {
    ShownDlg o([](CourseFixture& course) { readings(course, true, true); });
    // The main pair is added first, in the same sitting, and gets 000. The readings then get 001.
    o.side(1015, S("语文 (正课)"), S("张老师"), "1");
    o.side(1063, S("数学 (正课)"), S("李老师"), "1");
    o.press(1009);
    ASSERT_EQ(o.dlg->m_DanshuangAll.GetBSize(), 1);
    MessageBoxRecorder boxes;
    o.side(1015, S("语文早读 (早读)"), S("张老师"), "1");
    o.side(1063, S("数学早读 (早读)"), S("李老师"), "1");
    o.press(1009);
    EXPECT_TRUE(boxes.Texts().empty());
    ASSERT_EQ(OpenedDlg::rows(o.dlg->Item<ListCtrl>(1062)),
              QStringList({S("000|语文 (正课)  张老师|数学 (正课)  李老师|1"),
                           S("001|语文早读 (早读)  张老师|数学早读 (早读)  李老师|1")}));
    // The main pair stays while its readings do.
    auto* pairs = o.dlg->Item<ListCtrl>(1062);
    // Row 0 is the main pair. Its deletion is refused, with the box naming the reading pair 001
    // that depends on it.
    test_support::ClickRow(pairs, 0);
    o.press(1037);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{S("早读单双课001只排在这门单双课之前的早读,"
                                                    "删除这门单双课后它就排不上了!请先删除单双课001。")});
    EXPECT_EQ(o.dlg->m_DanshuangAll.GetBSize(), 2);
    EXPECT_EQ(pairs->GetItemCount(), 2);
    // The readings go first, then the main pair; readings set again are refused.
    boxes.Clear();
    // After the readings in row 1 are deleted, the main pair is row 0 again and can now be
    // deleted.
    test_support::ClickRow(pairs, 1);
    o.press(1037);
    test_support::ClickRow(pairs, 0);
    o.press(1037);
    EXPECT_TRUE(boxes.Texts().empty());
    ASSERT_EQ(o.dlg->m_DanshuangAll.GetBSize(), 0);
    o.side(1015, S("语文早读 (早读)"), S("张老师"), "1");
    o.side(1063, S("数学早读 (早读)"), S("李老师"), "1");
    o.press(1009);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{S("本班没有单周为“语文 张老师”、双周为“数学 李老师”的单双课"
                                                    "!早读单双课只排在它的主科单双课之前的早读,请先设置这门单双课。")});
    EXPECT_EQ(o.dlg->m_DanshuangAll.GetBSize(), 0);
}

// Both sides being set show in their list; a side set with the wrong periods is dropped with
// the 删除 beside the list and set again, so nothing of the work is lost.
TEST(DanshuangkeDlg, BothSidesShowAndASideSetByMistakeIsCorrected) {
    // No stored pairs exist, so the pair added at the end gets 000.
    ShownDlg o;
    auto* sides = o.dlg->Item<ListCtrl>(1028);
    // 张's four 语文 periods, all proposed and taken: 张 leaves the teacher list.
    o.click(1049, S("高一(1)班"));
    o.click(1058, S("语文 (正课)"));
    o.click(1057, S("张老师"));
    ASSERT_EQ(o.dlg->GetDlgItemText(1060), S("4"));
    // The odd side takes all four proposed periods, so 张 has none left and leaves the list.
    o.press(1015);
    EXPECT_EQ(o.teachers(), QStringList({S("李老师")}));
    // The even side, 张's 自习 of 2 periods, does not match the 4.
    {
        MessageBoxRecorder boxes;
        o.side(1063, S("自习 (自习)"), S("张老师"), "2");
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{S("节数与双周课的节数不相等!")});
    }
    // The odd side is chosen in the list and dropped: 张 is offered again.
    auto* remove = o.dlg->Item<QPushButton>(1064);
    ASSERT_TRUE(remove->isVisible());
    EXPECT_FALSE(remove->isEnabled());
    // Selecting the side's row is what enables the drop button 1064.
    test_support::ClickRow(sides, 0);
    ASSERT_TRUE(remove->isEnabled());
    o.press(1064);
    EXPECT_EQ(sides->GetItemCount(), 0);
    EXPECT_FALSE(o.dlg->SideSet(0));
    EXPECT_FALSE(remove->isEnabled());
    // The dropped side gives its periods back, so 张 is offered again.
    o.click(1058, S("语文 (正课)"));
    EXPECT_EQ(o.teachers(), QStringList({S("张老师"), S("李老师")}));
    o.side(1015, S("语文 (正课)"), S("张老师"), "2");
    o.side(1063, S("自习 (自习)"), S("张老师"), "2");
    ASSERT_EQ(OpenedDlg::rows(sides), QStringList({S("双周课|自习 (自习)|张老师|2"), S("单周课|语文 (正课)|张老师|2")}));
    // Both rows stand whole inside the list's visible area.
    for (int row = 0; row < 2; ++row) {
        // Each row's first cell must lie fully inside the viewport, so both sides are visible
        // without scrolling.
        const QRect cell = sides->visualRect(sides->model()->index(row, 0));
        EXPECT_TRUE(sides->viewport()->rect().contains(cell))
            << "row " << row << " at " << cell.y() << "+" << cell.height() << " in " << sides->viewport()->height();
    }
    o.press(1009);
    EXPECT_EQ(OpenedDlg::rows(o.dlg->Item<ListCtrl>(1062)), QStringList({S("000|语文 (正课)  张老师|自习 (自习)  张老师|2")}));
}

// A dialog that could not read every table refuses to save: its new pair would have taken the
// ID of a stored pair it never saw, leaving two pairs with one ID.
TEST(DanshuangkeDlg, NoSaveAfterAFailedLoad) {
    CourseFixture course;
    school(course);
    course.Danshuang(S("000"), S("00102"), 1, S("001"), S("001"), S("002"), S("006"));
    // With the sides table renamed away, the load fails and shows one error box while the dialog
    // is created.
    course.Db().Execute(S("ALTER TABLE DanshuangkeTS RENAME TO DanshuangkeTS_away"));
    auto dlg = std::make_unique<CDanshuangkeDlg>(&course.Db());
    {
        MessageBoxRecorder boxes;
        dlg->Create();
        ASSERT_EQ(boxes.Boxes().size(), 1u);  // the load error
    }
    // The table is renamed back so the database itself would accept a write. The refusal therefore
    // comes from the incomplete load alone.
    course.Db().Execute(S("ALTER TABLE DanshuangkeTS_away RENAME TO DanshuangkeTS"));
    dlg->show();
    const auto click = [&](int list, const char* text) { test_support::ClickListText(dlg->Item<QListWidget>(list), text); };
    click(1049, "高一(1)班");
    click(1058, "语文 (正课)");
    click(1057, "张老师");
    dlg->Item<QLineEdit>(1060)->selectAll();
    QTest::keyClicks(dlg->Item<QLineEdit>(1060), "1");
    QTest::mouseClick(dlg->Item<QPushButton>(1015), Qt::LeftButton);
    click(1058, "自习 (自习)");
    click(1057, "张老师");
    dlg->Item<QLineEdit>(1060)->selectAll();
    QTest::keyClicks(dlg->Item<QLineEdit>(1060), "1");
    QTest::mouseClick(dlg->Item<QPushButton>(1063), Qt::LeftButton);
    QTest::mouseClick(dlg->Item<QPushButton>(1009), Qt::LeftButton);
    ASSERT_TRUE(dlg->HasPending());
    MessageBoxRecorder boxes;
    QTest::mouseClick(dlg->Item<QPushButton>(1038), Qt::LeftButton);
    // The stored pair stays as it was, and the new pair remains pending in the dialog.
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{S("数据未能完整读取,不能保存。请关闭后重新打开。")});
    EXPECT_EQ(storedPairs(course), QStringList({S("000:00102=1[001/001@1,002/006@2]")}));
    EXPECT_TRUE(dlg->HasPending());
}
