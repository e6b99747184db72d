#include "AdjustScene.h"

#include <gtest/gtest.h>

using namespace adjust_test;

namespace {

TEST(AdjustReasonText, EveryCodeComposedAboutTheChosenLesson) {
    Scene m;
    const tagCOURSEALL a = Lesson("1", "00101", "001", "001", S(1, 1, 2));
    const tagCOURSEALL b = Lesson("2", "00102", "002", "002", S(3, 2, 4));
    const QString aboutA = QStringLiteral("一班 %1 星期一上午第2节  不满足    星期三下午第4节");
    const QString aboutB = QStringLiteral("二班 %1 星期三下午第4节  不满足    星期一上午第2节");
    struct Case {
        int choice;
        int code;
        QString expected;
    };
    const Case cases[] = {
        {1, 0, aboutA.arg("语文") + "  固定课不能调整"},
        {1, 1, aboutA.arg("语文") + "  科目不可排"},
        {0, 1, aboutB.arg("数学") + "  科目不可排"},
        {1, 2, aboutA.arg("语文") + "  科目每天节数限制不满足"},
        {1, 3, aboutA.arg("语文") + "  科目不满足同时上课节数"},
        {1, 4, aboutA.arg("语文") + "  科目课节全周最多节数不满足"},
        {1, 5, aboutA.arg("语文") + "   科目午别全周最多节数不满足"},
        {1, 6, "  班级已排"},
        {0, 6, "  班级已排"},
        {1, 7, aboutA.arg("张老师") + "  教师不可排"},
        {0, 8, aboutB.arg("李老师") + "  教师每天节数限制不满足"},
        {1, 9, "  都是空课!"},
        {1, 10, aboutA.arg("张老师") + "  教师已排"},
        {7, 11, aboutA.arg("张老师") + "  教师全周某课节最多节数不满足"},
        {0, 12, aboutB.arg("李老师") + "  教师全周某午别最多节数不满足"},
        {1, 13, ""},
        {1, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.BuildAdjustReason(c.choice, c.code, a, b), c.expected) << c.choice << ' ' << c.code;
}

TEST(AdjustReasonText, UnknownNamesLeaveTheirBlanks) {
    Scene m;
    // A self-study lesson has no teacher; an unknown class has no name.
    const tagCOURSEALL a = SelfStudy("1", "00101", "009", S(2, 3, 1));
    const tagCOURSEALL b = Lesson("2", "09901", "001", "001", S(2, 3, 2));
    EXPECT_EQ(m.BuildAdjustReason(1, 7, a, b), QStringLiteral("一班  星期二晚上第1节  不满足    星期二晚上第2节  教师不可排"));
    EXPECT_EQ(m.BuildAdjustReason(0, 1, a, b), QStringLiteral(" 语文 星期二晚上第2节  不满足    星期二晚上第1节  科目不可排"));
    EXPECT_EQ(NotSatisfiedText(), QStringLiteral(" 不满足 "));
}

}  // namespace
