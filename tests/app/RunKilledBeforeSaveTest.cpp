// The built program killed after a scheduling run that does not keep the existing lessons: the
// run takes the ticked classes' lessons out only in its own picture, so until 保存排课结果 the
// course holds every lesson it held; once saved, it holds the run's timetable.
#include "ProgramRun.h"
#include "support/Waiting.h"

namespace {

// 排课 from the menu, every class ticked, 保留原有的课程 off (its question answered 是), started,
// and followed until its summary shows.
const QString kReplacingRun = QStringLiteral(
    "menu 操作/排课;click 1111;click 1064;answer 是;click 1096;until 1078 排课完成");

class RunKilled : public app_test::ProgramRun {};

}  // namespace

TEST_F(RunKilled, BeforeItsSaveEveryLessonStaysAndAfterItTheRunsTimetableIsStored) {
    const struct {
        const char* what;
        QString steps;
        QString stored;  // class, subject and the length of the ID of every lesson
    } cases[] = {
        // the course's own lessons, with IDs of one digit
        {"killed after the run", kReplacingRun + QStringLiteral(";wait"), QStringLiteral("00101-001-1 00102-002-1")},
        // the run's lessons, each assignment's two periods, with new five-digit IDs
        {"killed after the run and its save", kReplacingRun + QStringLiteral(";click 1038;wait"),
         QStringLiteral("00101-001-5 00101-001-5 00102-002-5 00102-002-5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(LayOutCourse());
        const std::unique_ptr<QProcess> program = Launch(c.steps);
        const QString read = ReadUntil(*program, QStringLiteral("step: wait"));
        ASSERT_TRUE(read.contains(QStringLiteral("step: wait"))) << read.toStdString();
        program->kill();  // SIGKILL: nothing of the program runs any more
        ASSERT_TRUE(program->waitForFinished(test_support::kHangBoundMs));
        EXPECT_EQ(Stored(QStringLiteral("SELECT BanjiID || '-' || SubjectID || '-' || length(ID) FROM CourseAll "
                                        "ORDER BY 1")),
                  c.stored);
    }
}
