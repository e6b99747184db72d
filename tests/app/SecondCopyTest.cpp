// Two copies of the built program on one course, as two logins (or two computers on a shared
// folder) start them: the copy that opened the course first keeps it and its work; the second
// is told, naming the course, and starts without it. A copy killed while it holds the course
// leaves it free for the next.
#include "ProgramRun.h"
#include "support/Waiting.h"

#include <QSettings>

namespace {

const QString kZuoxiQuestion = QStringLiteral("提示 | 作息时间已被更改,是否保存?");
// 作息时间 from the menu, with 早操 added to the morning.
const QString kZuoxiEdit = QStringLiteral("menu 打印/作息时间表;type 1096 上;type 1107 早操;click 1108");

class SecondCopy : public app_test::ProgramRun {
protected:
    static void ExpectEndedCleanly(const app_test::Outcome& run) {
        const std::string output = (run.out + run.err).toStdString();
        EXPECT_EQ(run.status, QProcess::NormalExit) << output;
        EXPECT_EQ(run.code, 0) << output;
        EXPECT_FALSE(run.err.contains(QStringLiteral("Sanitizer"))) << output;
        EXPECT_FALSE(run.err.contains(QStringLiteral("runtime error"))) << output;
    }
    QString StoredZuoxi() {
        return Stored(QStringLiteral("SELECT wubie || ':' || name FROM Zuoxishijian WHERE name = '早操'"));
    }
};

}  // namespace

TEST_F(SecondCopy, ASecondCopyIsToldNamingTheCourseAndNeitherLosesWork) {
    ASSERT_TRUE(LayOutCourse());
    // The first copy opens the course, edits its timetable of the day and waits, unsaved.
    const std::unique_ptr<QProcess> first =
        Launch(kZuoxiEdit + QStringLiteral(";wait;answer 是;menu 文件/退出"), QStringLiteral("甲"));
    const QString firstRead = ReadUntil(*first, QStringLiteral("step: wait"));
    ASSERT_TRUE(firstRead.contains(QStringLiteral("step: wait"))) << firstRead.toStdString();

    // A second copy in another login starts on the same course while the first has it open.
    const std::unique_ptr<QProcess> second = Launch(QStringLiteral("menu 文件/退出"), QStringLiteral("乙"));
    const app_test::Outcome secondRun = Finish(*second);
    ExpectEndedCleanly(secondRun);
    const QStringList told = secondRun.Lines(QStringLiteral("box"));
    ASSERT_EQ(told.size(), 1) << secondRun.out.toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("提示 | ") + m_course +
                                   QStringLiteral("\\n\\n课程“高一课程”正由另一个排课程序打开着")))
        << told[0].toStdString();
    EXPECT_EQ(secondRun.Lines(QStringLiteral("step")), QStringList{QStringLiteral("menu 文件/退出 []")});
    // The course was only busy: the second login keeps it as its last course.
    QSettings secondIni(m_root.filePath(QStringLiteral("乙/config/Brenmoor/Course.ini")), QSettings::IniFormat);
    EXPECT_EQ(secondIni.value(QStringLiteral("Ado/CourseFilePath")).toString(), m_course);

    // The first copy goes on as if alone: its edit is saved when it quits.
    first->write("\n");
    const app_test::Outcome firstRun = Finish(*first, firstRead);
    ExpectEndedCleanly(firstRun);
    EXPECT_EQ(firstRun.Lines(QStringLiteral("box")), QStringList{kZuoxiQuestion});
    EXPECT_EQ(StoredZuoxi(), QStringLiteral("上午:早操"));
}

TEST_F(SecondCopy, ACopyKilledWhileItHoldsTheCourseLeavesItFree) {
    ASSERT_TRUE(LayOutCourse());
    const std::unique_ptr<QProcess> first = Launch(QStringLiteral("wait"), QStringLiteral("甲"));
    const QString firstRead = ReadUntil(*first, QStringLiteral("step: wait"));
    ASSERT_TRUE(firstRead.contains(QStringLiteral("step: wait"))) << firstRead.toStdString();
    first->kill();  // SIGKILL: nothing of the program runs any more
    ASSERT_TRUE(first->waitForFinished(test_support::kHangBoundMs));

    const std::unique_ptr<QProcess> next =
        Launch(kZuoxiEdit + QStringLiteral(";answer 是;menu 文件/退出"), QStringLiteral("乙"));
    const app_test::Outcome run = Finish(*next);
    ExpectEndedCleanly(run);
    EXPECT_EQ(run.Lines(QStringLiteral("box")), QStringList{kZuoxiQuestion}) << "the course opens without a word";
    EXPECT_EQ(StoredZuoxi(), QStringLiteral("上午:早操"));
}
