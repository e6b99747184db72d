// A limit typed into a constraint dialog takes no more than a week holds: a number beyond is
// refused as it is typed, the limit keeps what it had, and the saved course opens again.
#include "ConstraintFixture.h"

#include "constraints/CSubjectResDlg.h"
#include "constraints/CTeacherResDlg.h"
#include "data/SchoolRecordCheck.h"
#include "support/MessageBoxRecorder.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace constraints_test;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

struct Typed {
    const char* keys;
    const char* kept;  // what the limit holds once every key is typed
    int refusals;      // range messages on the way
};

// Typing a number key by key: each key is a change the dialog takes as it comes.
const Typed kTyped[] = {
    {"9999", "99", 2},
    {"253", "25", 1},
    {"252", "252", 0},
    {"1000", "100", 1},
};

struct LimitEdit {
    int id;
    const char* what;
    std::function<void(QComboBox* part, QComboBox* periodPart)> choose;  // the part or period the edit is for
};

void none(QComboBox*, QComboBox*) {}

template <class Dlg>
void typeEachLimit(const std::vector<LimitEdit>& edits, int saveButton,
                   const std::function<void(Dlg&)>& show, const std::function<int(Dlg&, int id)>& stored) {
    const QString rangeText = QStringLiteral("请输入0到%1之间的整数。").arg(kMaxPeriodsPerWeek);
    for (const LimitEdit& e : edits)
        for (const Typed& t : kTyped) {
            SCOPED_TRACE(std::string(e.what) + " ← " + t.keys);
            CourseFixture course;
            SmallCourse(course);
            Dlg dlg(&course.Db());
            dlg.Create();
            dlg.show();
            show(dlg);
            e.choose(dlg.m_PartCombo, dlg.m_PeriodPartCombo);
            auto* edit = dlg.template Item<QLineEdit>(e.id);
            ASSERT_NE(edit, nullptr);
            MessageBoxRecorder boxes;
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Backspace);  // an empty edit is told once it is not a number
            QTest::keyClicks(edit, QString::fromLatin1(t.keys));
            const std::vector<QString> told = boxes.Texts();
            EXPECT_EQ(std::count(told.begin(), told.end(), rangeText), t.refusals);
            EXPECT_EQ(stored(dlg, e.id), QString::fromLatin1(t.kept).toInt());
            dlg.SendCommand(saveButton);
            EXPECT_NO_THROW(CheckCourseValues(course.Db()));
        }
}

}  // namespace

TEST(TypedLimitBounds, SubjectLimitsBeyondAWeekAreRefusedAsTyped) {
    const std::vector<LimitEdit> edits = {
        {1067, "上午最多", none},
        {1068, "下午最多", none},
        {1069, "晚上最多", none},
        {1072, "同时上课", none},
        {1076, "全天最多", none},
        {1078, "时段最多", [](QComboBox* part, QComboBox*) { Choose(part, 1); }},
        {1081, "节次最多", [](QComboBox*, QComboBox* periodPart) { Choose(periodPart, 1); }},
    };
    typeEachLimit<CSubjectResDlg>(
        edits, 1087,
        [](CSubjectResDlg& dlg) {
            ChooseRow(dlg.m_SubjectList, S("语文 (正课)"));
            ChooseRow(dlg.m_GradeList, S("高一"));
            Choose(dlg.m_DayCombo, 2);
        },
        [](CSubjectResDlg& dlg, int id) {
            const std::map<int, int*> fields = {{1067, &dlg.m_nMorMost},   {1068, &dlg.m_nAftMost},
                                                {1069, &dlg.m_nEveMost},   {1072, &dlg.m_nTongshi},
                                                {1076, &dlg.m_nQuantianMost}, {1078, &dlg.m_nWubieMost},
                                                {1081, &dlg.m_nKejieMost}};
            return *fields.at(id);
        });
}

TEST(TypedLimitBounds, TeacherLimitsBeyondAWeekAreRefusedAsTyped) {
    const std::vector<LimitEdit> edits = {
        {1067, "上午最多", none},
        {1068, "下午最多", none},
        {1069, "晚上最多", none},
        {1076, "全天最多", none},
        {1078, "时段最多", [](QComboBox* part, QComboBox*) { Choose(part, 1); }},
        {1081, "节次最多", [](QComboBox*, QComboBox* periodPart) { Choose(periodPart, 1); }},
    };
    typeEachLimit<CTeacherResDlg>(
        edits, 1051,
        [](CTeacherResDlg& dlg) {
            ChooseRow(dlg.m_TeacherList, S("李老师"));
            Choose(dlg.m_DayCombo, 2);
        },
        [](CTeacherResDlg& dlg, int id) {
            const std::map<int, int*> fields = {{1067, &dlg.m_nMorMost}, {1068, &dlg.m_nAftMost},
                                                {1069, &dlg.m_nEveMost}, {1076, &dlg.m_nQuantianMost},
                                                {1078, &dlg.m_nWubieMost}, {1081, &dlg.m_nKejieMost}};
            return *fields.at(id);
        });
}
