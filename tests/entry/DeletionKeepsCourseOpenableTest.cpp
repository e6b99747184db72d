// Whatever a clerk deletes in the entry dialogs, the saved course opens again: a combined class,
// an odd/even-week pair or a main-subject link never outlives the teacher, subject or class it
// names, also when no teaching assignment leads to it.
#include "CascadeCourse.h"

#include "entry/CGradeInfoDlg.h"
#include "entry/CJiaoyanzuDlg.h"
#include "entry/CSubjectInfoDlg.h"
#include "entry/CTeacherInfoDlg.h"

#include "platform/db/DbError.h"
#include "platform/ui/ListCtrl.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using test_support::MakeLesson;
using test_support::MessageBoxRecorder;

namespace {

// The cascade course, and besides: an odd/even pair P2 of Z whose odd side is (T3 王, S 语文)
// and whose even side is (T2 李, S2 数学), with lessons, though neither teaches that subject in
// Z; and a teaching-research group 00 that 王 belongs to.
class EveryKindCourse : public entry_test::CascadeCourse {
public:
    EveryKindCourse() {
        Danshuang("P2", "00103", 1, "002", "000", "001", "001");
        Lesson(MakeLesson("L30", "00103", "000", "002", 312, 3, {}, "P2", 1));
        Lesson(MakeLesson("L31", "00103", "001", "001", 312, 3, {}, "P2", 2));
        Jiaoyanzu("00", "语文组", "语");
        Db().Execute("UPDATE TeacherInfo SET JiaoyanID='00' WHERE ID='002'");
    }
};

// The row of the list that shows the text in one of its first columns.
int RowShowing(const platform::ui::ListCtrl* list, const QString& text) {
    for (int i = 0; i < list->GetItemCount(); ++i)
        for (int c = 0; c < 3; ++c)
            if (list->GetItemText(i, c) == text)
                return i;
    return -1;
}

// Select the record's row, click 删除, click 保存 and answer 是 to the warning.
template <class Dlg>
void DeleteAndSave(const QString& shown, int deleteId, int saveId) {
    Dlg dlg;
    dlg.Create();
    dlg.show();
    const int row = RowShowing(dlg.m_List, shown);
    ASSERT_GE(row, 0) << shown.toStdString();
    test_support::ClickRow(dlg.m_List, row);
    QTest::mouseClick(dlg.template Item<QPushButton>(deleteId), Qt::LeftButton);
    MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDYES);
    QTest::mouseClick(dlg.template Item<QPushButton>(saveId), Qt::LeftButton);
    EXPECT_FALSE(dlg.HasPendingChanges());
}

// Grade 高一 keeps two of its three classes: Z goes.
void LowerClassCount() {
    CGradeInfoDlg dlg;
    dlg.Create();
    dlg.show();
    test_support::ClickRow(dlg.m_List, RowShowing(dlg.m_List, "高一"));
    auto* classes = dlg.Item<QLineEdit>(1016);
    classes->setFocus();
    classes->selectAll();
    QTest::keyClicks(classes, "2");
    QTest::mouseClick(dlg.Item<QPushButton>(1010), Qt::LeftButton);
    MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDYES);
    QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
    EXPECT_FALSE(dlg.HasPendingChanges());
}

}  // namespace

TEST(DeletionKeepsCourseOpenable, EveryDeletionInTheEntryDialogsLeavesACourseThatOpens) {
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* table;  // the table the deleted record was in
        int left;           // its rows after the save
    } cases[] = {
        {"teacher of a combined class and a pair side without assignments",
         [] { DeleteAndSave<CTeacherInfoDlg>("王", 1011, 1012); }, "TeacherInfo", 2},
        {"teacher of the other side of that pair", [] { DeleteAndSave<CTeacherInfoDlg>("李", 1011, 1012); },
         "TeacherInfo", 2},
        {"teacher with assignments in every group", [] { DeleteAndSave<CTeacherInfoDlg>("张", 1011, 1012); },
         "TeacherInfo", 2},
        {"subject of a combined class and a pair side without assignments",
         [] { DeleteAndSave<CSubjectInfoDlg>("语文", 1011, 1012); }, "SubjectInfo", 3},
        {"subject of the other side of that pair", [] { DeleteAndSave<CSubjectInfoDlg>("数学", 1011, 1012); },
         "SubjectInfo", 3},
        {"morning-reading subject of the links", [] { DeleteAndSave<CSubjectInfoDlg>("早读", 1011, 1012); },
         "SubjectInfo", 3},
        {"grade with every class", [] { DeleteAndSave<CGradeInfoDlg>("高一", 1011, 1012); }, "BanjiInfo", 0},
        {"class cut off by a lower class count", LowerClassCount, "BanjiInfo", 2},
        {"teaching-research group of a teacher", [] { DeleteAndSave<CJiaoyanzuDlg>("语文组", 1037, 1038); },
         "JiaoyanzuInfo", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EveryKindCourse course;
        ASSERT_NO_THROW(OpenCourseConnection(course.Path())) << "the fixture itself opens";
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
        c.act();
        g_pConnection = std::make_unique<platform::db::Connection>();
        EXPECT_EQ(course.Count(c.table), c.left);
        try {
            OpenCourseConnection(course.Path());
        } catch (const platform::db::DbError& error) {
            ADD_FAILURE() << "the saved course does not open: " << error.Description().toStdString();
        }
    }
}
