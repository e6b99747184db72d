// The built program with 教师信息 open while another program renames another version of the course
// over it: the save writes nothing, and the box says why and offers to open the course again. With
// 否 the file stays the other program's; with 是 the dialog ends without its question, the course
// opens as the file now is and is held against a second copy, and the next save is written into
// it, where the teacher the first save would have stored twice is not.
#include "ProgramRun.h"

#include "shell/CourseChangedBox.h"
#include "support/OtherProgram.h"
#include "support/Waiting.h"

namespace {

class ChangedCourse : public app_test::ProgramRun {};

}  // namespace

TEST_F(ChangedCourse, ASaveIntoAnotherVersionIsRefusedAndTheCourseOpenedAgainAsItNowIs) {
    ASSERT_TRUE(LayOutCourse());
    const std::unique_ptr<QProcess> program = Launch(QStringLiteral(
        "menu 信息录入/教师信息;type 1001 钱七;type 1002 钱;click 1009;wait;"
        "answer 否;click 1012;wait;"
        "answer 是;click 1012;reopened;"
        "menu 信息录入/教师信息;type 1001 孙八;type 1002 孙;click 1009;click 1012;wait"));
    QString read = ReadUntil(*program, QStringLiteral("step: wait"));
    ASSERT_TRUE(read.contains(QStringLiteral("step: wait"))) << read.toStdString();

    // A newer copy, with a teacher under the ID the dialog gave 钱七, put in the course's place.
    const QByteArray other = test_support::ChangedCopy(
        test_support::FileBytes(m_course),
        QStringLiteral("INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num, JiaoyanID, GradeID) "
                       "VALUES ('000', '周九', '周九', 0, '01', '001')"));
    test_support::PutOver(m_course, other, test_support::PutBy::Rename);
    // The box as the program writes it out, a line break as "\n".
    const QString box =
        QStringLiteral("警告 | ") + CourseChangedText(m_course).replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));

    program->write("\n");
    read = ReadUntil(*program, QStringLiteral("step: wait"));
    ASSERT_TRUE(read.contains(QStringLiteral("step: wait"))) << read.toStdString();
    const app_test::Outcome refused{QProcess::NormalExit, 0, read, {}};
    EXPECT_EQ(refused.Lines(QStringLiteral("box")), QStringList{box});
    EXPECT_EQ(test_support::FileBytes(m_course), other) << "否: the file is the other program's, byte for byte";

    program->write("\n");
    read = ReadUntil(*program, QStringLiteral("step: wait"));
    ASSERT_TRUE(read.contains(QStringLiteral("step: wait"))) << read.toStdString();
    const app_test::Outcome reopened{QProcess::NormalExit, 0, read, {}};
    EXPECT_EQ(reopened.Lines(QStringLiteral("box")), QStringList{box}) << "nothing asks about the dialog's teacher";

    // Held as at any opening: a second copy is refused.
    const std::unique_ptr<QProcess> second = Launch(QStringLiteral("menu 文件/退出"), QStringLiteral("乙"));
    const app_test::Outcome secondRun = Finish(*second);
    const QStringList secondBoxes = secondRun.Lines(QStringLiteral("box"));
    ASSERT_EQ(secondBoxes.size(), 1) << secondRun.out.toStdString() << secondRun.err.toStdString();
    EXPECT_TRUE(secondBoxes[0].contains(QStringLiteral("正由另一个排课程序打开着"))) << secondBoxes[0].toStdString();

    program->kill();
    ASSERT_TRUE(program->waitForFinished(test_support::kHangBoundMs));
    EXPECT_EQ(Stored(QStringLiteral("SELECT ID || Quancheng FROM TeacherInfo ORDER BY ID")),
              QStringLiteral("000周九 001张三 002李四 003孙八"));
}
