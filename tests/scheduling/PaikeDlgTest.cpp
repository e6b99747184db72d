#include "EngineFixture.h"

#include "data/RecordReaders.h"
#include "platform/ui/TreeCtrl.h"
#include "scheduling/CPaikeDlg.h"
#include "support/MessageBoxRecorder.h"
#include "support/Waiting.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <future>

using namespace paike_test;
using platform::ui::TreeCtrl;
using test_support::CourseFixture;
using test_support::MakeLesson;
using test_support::MessageBoxRecorder;

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

void twoGrades(CourseFixture& course) {
    SmallSchool(course);
    course.Grade(S("002"), S("高二"), 2).Banji(S("00201"), S("高二(1)班"), S("乙")).Banji(S("00202"), S("高二(2)班"), S("甲"));
    course.Grade(S("003"), S("高三"), 2).Banji(S("00301"), S("高三(1)班"), S("1班"));  // class 02 missing
}

QStringList texts(const std::vector<QTreeWidgetItem*>& items) {
    QStringList out;
    for (auto* item : items)
        out << item->text(0);
    return out;
}

// The clerk clicks an item's check box with the mouse. The tree must be shown.
void clickCheckBox(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                      QStyleOptionViewItem::HasDecoration;
    option.checkState = item->checkState(0);
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
}

QTreeWidgetItem* classItem(TreeCtrl* tree, const QString& shortName) {
    for (auto* grade : tree->GetRootItems())
        for (auto* item : TreeCtrl::GetChildItems(grade))
            if (item->text(0) == shortName)
                return item;
    return nullptr;
}

// The lessons the file holds, as "ID 班级 节次", in ID order.
QStringList storedLessons(CourseFixture& course) {
    QStringList out;
    for (const tagCOURSEALL& l : data::ReadCourseAllRows(course.Db()))
        out << QStringLiteral("%1 %2 %3").arg(l.ID, l.BanjiID).arg(l.Timeslice.Code());
    out.sort();
    return out;
}

QStringList lessonsOf(const CCourseAllIndex& index) {
    QStringList out;
    for (const tagCOURSEALL& l : index.ByID())
        out << QStringLiteral("%1 %2 %3").arg(l.ID, l.BanjiID).arg(l.Timeslice.Code());
    out.sort();
    return out;
}

}  // namespace

TEST(PaikeDlg, OpeningBuildsTheClassTreeAndShowsTheDefaults) {
    CourseFixture course;
    twoGrades(course);
    CPaikeDlg dlg(&course.Db());
    dlg.Create();
    auto* tree = dlg.Item<TreeCtrl>(1094);
    ASSERT_NE(tree, nullptr);
    const auto grades = tree->GetRootItems();
    EXPECT_EQ(texts(grades), QStringList({S("高三"), S("高二"), S("高一")}));
    EXPECT_EQ(texts(TreeCtrl::GetChildItems(grades[0])), QStringList({QString(), S("1班")}));
    EXPECT_EQ(TreeCtrl::GetItemData(TreeCtrl::GetChildItems(grades[0])[0]), -1);
    EXPECT_EQ(texts(TreeCtrl::GetChildItems(grades[1])), QStringList({S("乙"), S("甲")}));  // by text
    EXPECT_EQ(TreeCtrl::GetItemData(TreeCtrl::GetChildItems(grades[1])[0]),
              dlg.Engine().m_Classes.FindByID(S("00201")));
    for (int id : {1098, 1107, 1105, 1101, 1167, 1111})
        EXPECT_EQ(dlg.IsDlgButtonChecked(id), 1) << id;
    for (int id : {1112, 1113, 1110, 1122, 1117, 1166})
        EXPECT_EQ(dlg.IsDlgButtonChecked(id), 0) << id;
    EXPECT_FALSE(dlg.GetDlgItem(1097)->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.GetDlgItem(1099)->isVisibleTo(&dlg));
    CPaikeEngine& e = dlg.Engine();
    EXPECT_EQ(e.m_KeepExisting.load(), 1);
    EXPECT_EQ(e.m_Speed.load(), 1);
    EXPECT_EQ(e.m_Timeslices.size(), size_t(5 * (1 + 4 + 3 + 2)));
}

TEST(PaikeDlg, OptionHandlersAndSelectAll) {
    CourseFixture course;
    twoGrades(course);
    CPaikeDlg dlg(&course.Db());
    dlg.Create();
    CPaikeEngine& e = dlg.Engine();
    dlg.Item<QAbstractButton>(1110)->click();
    EXPECT_EQ(e.m_CountMorningReading.load(), 1);
    dlg.Item<QAbstractButton>(1110)->click();
    EXPECT_EQ(e.m_CountMorningReading.load(), 0);
    dlg.Item<QAbstractButton>(1122)->click();
    EXPECT_EQ(e.m_CountEveningStudy.load(), 1);
    dlg.Item<QAbstractButton>(1169)->click();
    EXPECT_EQ(e.m_Speed.load(), 3);
    dlg.Item<QAbstractButton>(1106)->click();
    EXPECT_EQ(e.m_EveningStudy.load(), 0);
    dlg.Item<QAbstractButton>(1108)->click();
    EXPECT_EQ(e.m_MorningReading.load(), 0);
    dlg.Item<QAbstractButton>(1113)->click();
    EXPECT_EQ(e.m_SubjectPerDay.load(), 3);
    dlg.Item<QAbstractButton>(1111)->click();
    EXPECT_EQ(e.m_KeepExisting.load(), 0);
    dlg.Item<QAbstractButton>(1117)->click();
    EXPECT_EQ(e.m_RaiseSuccessRate.load(), 1);

    auto* tree = dlg.Item<TreeCtrl>(1094);
    dlg.Item<QAbstractButton>(1064)->click();
    EXPECT_EQ(dlg.GetDlgItemText(1064), S("取消所有班级"));
    for (auto* grade : tree->GetRootItems()) {
        EXPECT_TRUE(TreeCtrl::GetCheck(grade));
        for (auto* child : TreeCtrl::GetChildItems(grade))
            EXPECT_TRUE(TreeCtrl::GetCheck(child));
    }
    dlg.CollectCheckedClasses();
    EXPECT_EQ(e.m_CheckedClasses.GetSize(), 6);  // the missing class 00302 is never ticked
    dlg.Item<QAbstractButton>(1064)->click();
    EXPECT_EQ(dlg.GetDlgItemText(1064), S("选中所有班级"));
    dlg.CollectCheckedClasses();
    EXPECT_EQ(e.m_CheckedClasses.GetSize(), 0);

    // toggling a grade's box by keyboard changes the grade only
    auto* grade = tree->GetRootItems()[1];
    grade->setCheckState(0, Qt::Checked);
    QCoreApplication::processEvents();
    emit tree->itemClicked(grade, 0);  // a later click on its text
    for (auto* child : TreeCtrl::GetChildItems(grade))
        EXPECT_FALSE(TreeCtrl::GetCheck(child));
    // clicking a grade's box gives its classes the new state
    grade->setCheckState(0, Qt::Unchecked);
    emit tree->itemClicked(grade, 0);
    grade->setCheckState(0, Qt::Checked);
    emit tree->itemClicked(grade, 0);
    for (auto* child : TreeCtrl::GetChildItems(grade))
        EXPECT_TRUE(TreeCtrl::GetCheck(child));
    dlg.CollectCheckedClasses();
    EXPECT_EQ(e.m_CheckedClasses.GetSize(), 2);
    // clicking a class's box changes that class only
    auto* first = TreeCtrl::GetChildItems(grade)[0];
    first->setCheckState(0, Qt::Unchecked);
    emit tree->itemClicked(first, 0);
    EXPECT_TRUE(TreeCtrl::GetCheck(grade));
    dlg.CollectCheckedClasses();
    EXPECT_EQ(e.m_CheckedClasses.GetSize(), 1);
}

TEST(PaikeDlg, ARunStartedAndStoppedFromTheDialog) {
    CourseFixture course;
    twoGrades(course);
    course.Assign(S("001"), S("001"), S("00101"), 4).Assign(S("002"), S("002"), S("00101"), 4);
    CPaikeDlg dlg(&course.Db());
    dlg.Create();
    CPaikeEngine& e = dlg.Engine();

    std::promise<void> entered;
    std::promise<void> released;
    auto releasedFuture = released.get_future();
    int answerSeenByWorker = 0;
    std::vector<PaikePhase> calls;
    for (int i = 0; i < kPaikePhaseCount; ++i)
        e.SetPhase(PaikePhase(i), [&calls, i] { calls.push_back(PaikePhase(i)); });
    e.SetPhase(PaikePhase::SubjectFixed, [&] {
        calls.push_back(PaikePhase::SubjectFixed);
        // a box raised on the scheduling thread is shown by the user-interface thread
        answerSeenByWorker = e.m_ShowMessage(S("科目固定课设置有误!"), S("错误"), platform::ui::MB_OK);
        e.RecordLesson(MakeLesson({}, S("00101"), S("001"), S("001"), 111));
    });
    e.SetPhase(PaikePhase::Heban, [&] {
        calls.push_back(PaikePhase::Heban);
        entered.set_value();
        releasedFuture.wait();
    });

    MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDOK);
    auto* firstGrade = dlg.Item<TreeCtrl>(1094)->GetRootItems()[2];  // 高一
    firstGrade->setCheckState(0, Qt::Checked);
    emit dlg.Item<TreeCtrl>(1094)->itemClicked(firstGrade, 0);
    QSignalSpy finished(&dlg, &CPaikeDlg::runFinished);
    dlg.Item<QAbstractButton>(1096)->click();  // 开始排课, keep-existing on: no question
    EXPECT_TRUE(dlg.IsRunning());
    // Serve the worker's box while waiting for it to reach the combined-class phase.
    auto enteredFuture = entered.get_future();
    while (enteredFuture.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(answerSeenByWorker, platform::ui::IDOK);

    // While it runs: no save, no deletion, no second start, no closing.
    dlg.Item<QAbstractButton>(1038)->click();
    dlg.Item<QAbstractButton>(1063)->click();
    dlg.Item<QAbstractButton>(1096)->click();
    dlg.SendCommand(platform::ui::IDCANCEL);
    dlg.close();
    EXPECT_FALSE(dlg.IsEnded());

    dlg.Item<QAbstractButton>(1015)->click();  // 中断排课
    released.set_value();
    ASSERT_TRUE(test_support::WaitForSignals(finished));
    EXPECT_FALSE(dlg.IsRunning());
    EXPECT_EQ(calls, (std::vector<PaikePhase>{PaikePhase::SubjectFixed, PaikePhase::TeacherFixed, PaikePhase::Heban}));
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{S("科目固定课设置有误!"), S("正在排课中,不能保存"),
                                                   S("正在排课中,不能删除"), S("正在排课中")}));
    for (size_t i = 1; i < 4; ++i) {  // the refusals: the application's title, an OK button, the dialog owns them
        EXPECT_EQ(boxes.Boxes()[i].caption, QString::fromUtf16(platform::ui::kApplicationTitle)) << i;
        EXPECT_EQ(boxes.Boxes()[i].type, unsigned(platform::ui::MB_OK)) << i;
        EXPECT_EQ(boxes.Boxes()[i].owner, &dlg) << i;
    }
    const QString log = dlg.GetDlgItemText(1078);
    EXPECT_TRUE(log.startsWith(S("已完成排课/总节数:1 / 8\r\n\r\n排课完成!完成度:12.50%\r\n用时:"))) << log.toStdString();
    EXPECT_EQ(log, dlg.m_LogText);

    // Closing now asks about the unsaved result; 否 closes without saving.
    boxes.Answer(platform::ui::IDNO);
    dlg.SendCommand(platform::ui::IDCANCEL);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(boxes.Texts().back(), S("排课结果没有保存,是否保存?"));
    EXPECT_EQ(boxes.Boxes().back().caption, S("提示"));
    EXPECT_EQ(boxes.Boxes().back().type, unsigned(platform::ui::MB_YESNOCANCEL));
    EXPECT_EQ(course.Count(S("CourseAll")), 0);
}

TEST(PaikeDlg, CloseQuestionSavesAndStaysOpenWhenTheSaveFails) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    CourseFixture course;
    twoGrades(course);
    CPaikeDlg dlg(&course.Db());
    dlg.Create();
    CPaikeEngine& e = dlg.Engine();
    e.RecordLesson(MakeLesson({}, S("00101"), S("001"), S("001"), 111));
    course.Db().ExecuteScript(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CourseAll BEGIN SELECT RAISE(ABORT,'full'); END;"));
    MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDCANCEL);
    dlg.SendCommand(platform::ui::IDCANCEL);
    EXPECT_FALSE(dlg.IsEnded());
    boxes.Answer(platform::ui::IDYES);
    dlg.SendCommand(platform::ui::IDCANCEL);
    EXPECT_FALSE(dlg.IsEnded());  // the save failed: the results stay on screen
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Boxes()[2].caption, S("错误提示"));
    course.Db().ExecuteScript(QStringLiteral("DROP TRIGGER refuse;"));
    boxes.Answer(platform::ui::IDYES);
    dlg.SendCommand(platform::ui::IDCANCEL);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(course.Count(S("CourseAll")), 1);
}

TEST(PaikeDlg, EnterNeverClosesAndDeleteAsksFirst) {
    CourseFixture course;
    twoGrades(course);
    course.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111));
    CPaikeDlg dlg(&course.Db());
    dlg.Create();
    dlg.SendCommand(platform::ui::IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    dlg.Item<QAbstractButton>(1064)->click();  // tick every class
    MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDNO);
    dlg.Item<QAbstractButton>(1063)->click();
    EXPECT_EQ(course.Count(S("CourseAll")), 1);
    boxes.Answer(platform::ui::IDYES);
    dlg.Item<QAbstractButton>(1063)->click();
    EXPECT_EQ(course.Count(S("CourseAll")), 0);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].caption, S("提示"));
    EXPECT_EQ(boxes.Boxes()[0].type, unsigned(platform::ui::MB_YESNO | platform::ui::MB_ICONEXCLAMATION));
}

TEST(PaikeDlg, AFailedOpeningShowsTheErrorAndLeavesTreeAndOptionsBlank) {
    CourseFixture course;
    twoGrades(course);
    course.Db().ExecuteScript(QStringLiteral("DROP TABLE TeacherResTimeslice;"));
    MessageBoxRecorder boxes;
    CPaikeDlg dlg(&course.Db());
    dlg.Create();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, S("错误提示"));
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(S("ADO访问出错:")));
    EXPECT_EQ(dlg.Item<TreeCtrl>(1094)->topLevelItemCount(), 0);
    for (int id : {1098, 1107, 1105, 1101, 1167, 1111})
        EXPECT_EQ(dlg.IsDlgButtonChecked(id), 0) << id;
    CPaikeEngine& e = dlg.Engine();
    EXPECT_EQ(e.m_Classes.GetSize(), 6);  // the tables before the failing one are loaded
    EXPECT_EQ(e.m_KeepExisting.load(), 1);
    EXPECT_TRUE(e.m_Timeslices.empty());
}

// Without keeping, the start asks first; the ticked classes' lessons then leave the file only
// with the run's result: until 保存排课结果 the file keeps them, and closing without saving (否)
// leaves the course as it was, even where the run placed nothing.
TEST(PaikeDlg, StartWithoutKeepingAsksFirstAndDeletesOnlyWithTheSave) {
    const struct {
        const char* how;
        bool save;
        int left;
    } cases[] = {{"保存排课结果, then closed", true, 0}, {"closed, 否 to saving", false, 1}};
    const QString deleteQuestion = S("当前的排课方式会删除总课表中选中班级的所有课程,且不可恢复\r\n是否继续?");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CourseFixture course;
        twoGrades(course);
        course.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111));
        CPaikeDlg dlg(&course.Db());
        dlg.Create();
        dlg.Item<QAbstractButton>(1111)->click();  // keep existing off
        dlg.Item<QAbstractButton>(1064)->click();  // every class
        MessageBoxRecorder boxes;
        boxes.Answer(platform::ui::IDNO);
        dlg.Item<QAbstractButton>(1096)->click();
        EXPECT_FALSE(dlg.IsRunning());
        EXPECT_EQ(boxes.Texts(), (std::vector<QString>{deleteQuestion}));
        boxes.Answer(platform::ui::IDYES);
        QSignalSpy finished(&dlg, &CPaikeDlg::runFinished);
        dlg.Item<QAbstractButton>(1096)->click();
        ASSERT_TRUE(test_support::WaitForSignals(finished));
        EXPECT_TRUE(dlg.GetDlgItemText(1078).contains(S("排课完成!完成度:100%")));
        EXPECT_EQ(course.Count(S("CourseAll")), 1);
        if (c.save) {
            dlg.Item<QAbstractButton>(1038)->click();
            EXPECT_EQ(course.Count(S("CourseAll")), 0);
            dlg.SendCommand(platform::ui::IDCANCEL);  // nothing left to save: no question
            EXPECT_EQ(boxes.Texts(), (std::vector<QString>{deleteQuestion, deleteQuestion}));
        } else {
            boxes.Answer(platform::ui::IDNO);
            dlg.SendCommand(platform::ui::IDCANCEL);
            EXPECT_EQ(boxes.Texts().back(), S("排课结果没有保存,是否保存?"));
        }
        EXPECT_TRUE(dlg.IsEnded());
        EXPECT_EQ(course.Count(S("CourseAll")), c.left);
    }
}

// 删除选中班级的课 after a run that did not keep the existing lessons and was not saved deletes,
// once confirmed, every stored lesson of the ticked classes at once, those the run had taken out
// of its copy included. The run's result for those classes goes with them; the rest of the run
// (a class ticked for the run but not for the deletion) still saves: its old lessons are replaced
// by the run's, whose IDs may be those of lessons just deleted.
TEST(PaikeDlg, TheDeleteButtonAfterAnUnsavedRunDeletesWhatTheClerkConfirmed) {
    const struct {
        const char* how;
        bool spareClass;  // 00201 unticked before the deletion
        bool save;        // 保存排课结果 before closing, or 否 to the close question
    } cases[] = {{"every class, closed, 否 to saving", false, false},
                 {"every class, 保存排课结果", false, true},
                 {"one class spared, closed, 否 to saving", true, false},
                 {"one class spared, 保存排课结果", true, true}};
    const QString old00201 = S("00009 00201 211");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CourseFixture course;
        twoGrades(course);
        course.Assign(S("001"), S("001"), S("00101"), 2)
            .Assign(S("002"), S("002"), S("00102"), 2)
            .Assign(S("003"), S("003"), S("00201"), 1);
        // The run numbers its lessons from 00000 up: whatever the spared class's new lesson is
        // numbered, a deleted lesson had that number.
        course.Lesson(MakeLesson(S("00000"), S("00101"), S("001"), S("001"), 111))
            .Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 112))
            .Lesson(MakeLesson(S("00002"), S("00101"), S("001"), S("001"), 113))
            .Lesson(MakeLesson(S("00003"), S("00102"), S("002"), S("002"), 111))
            .Lesson(MakeLesson(S("00004"), S("00102"), S("002"), S("002"), 112))
            .Lesson(MakeLesson(S("00009"), S("00201"), S("003"), S("003"), 211));
        CPaikeDlg dlg(&course.Db());
        dlg.Create();
        dlg.show();
        auto* tree = dlg.Item<TreeCtrl>(1094);
        dlg.Item<QAbstractButton>(1111)->click();  // 保留原有的课程 off
        dlg.Item<QAbstractButton>(1064)->click();  // every class
        MessageBoxRecorder boxes;
        boxes.Answer(platform::ui::IDYES);
        QSignalSpy finished(&dlg, &CPaikeDlg::runFinished);
        dlg.Item<QAbstractButton>(1096)->click();  // 开始排课, 是
        ASSERT_TRUE(test_support::WaitForSignals(finished));
        ASSERT_TRUE(dlg.GetDlgItemText(1078).contains(S("已完成排课/总节数:5 / 5")));
        ASSERT_EQ(storedLessons(course).size(), 6);  // nothing saved yet

        if (c.spareClass) {
            QTreeWidgetItem* spared = classItem(tree, S("乙"));
            ASSERT_NE(spared, nullptr);
            clickCheckBox(tree, spared);
            ASSERT_FALSE(TreeCtrl::GetCheck(spared));
        }
        dlg.Item<QAbstractButton>(1063)->click();  // 删除选中班级的课, 是
        EXPECT_EQ(boxes.Texts().back(), S("当前的排课方式会删除总课表中选中班级的所有课程,且不可恢复\r\n是否继续?"));
        const QStringList afterDeletion = c.spareClass ? QStringList{old00201} : QStringList{};
        EXPECT_EQ(storedLessons(course), afterDeletion);
        // The run's figures give way to what the course now holds and what is still to save.
        EXPECT_EQ(dlg.GetDlgItemText(1078),
                  c.spareClass ? S("已从总课表中删除选中班级的课程5节。\r\n未保存的排课结果中这些班级的4节课也一并去掉了。\r\n"
                                   "其余班级的排课结果尚未保存,点“保存排课结果”才会写入课程。\r\n")
                               : S("已从总课表中删除选中班级的课程6节。\r\n未保存的排课结果中这些班级的5节课也一并去掉了。\r\n"
                                   "现在没有未保存的排课结果。\r\n"));

        const QStringList result = lessonsOf(dlg.Engine().m_CourseAll);  // the run's lessons still pending
        if (c.save)
            dlg.Item<QAbstractButton>(1038)->click();
        const size_t asked = boxes.Texts().size();
        boxes.Answer(platform::ui::IDNO);
        dlg.SendCommand(platform::ui::IDCANCEL);
        EXPECT_TRUE(dlg.IsEnded());
        // Only the spared class's run is left unsaved by then.
        EXPECT_EQ(boxes.Texts().size(), asked + (c.spareClass && !c.save ? 1 : 0));
        if (c.spareClass) {
            EXPECT_EQ(result.size(), 1);
            EXPECT_TRUE(result.value(0).contains(S(" 00201 "))) << result.value(0).toStdString();
        } else {
            EXPECT_TRUE(result.isEmpty());
        }
        EXPECT_EQ(storedLessons(course), c.save ? result : afterDeletion);
    }
}
