// The course a copy of the program opened stays held by it whatever the clerk does there: file
// dialogs on the course's folder (which look into the files they list), backups, opening and
// creating courses, importing and exporting workbooks. A second copy started afterwards is
// refused. And a course another program reads, writes or keeps open when a copy starts is not
// opened by that copy: the clerk is told which, and no two copies ever have it.
#include "ProgramRun.h"

#include "platform/db/Connection.h"
#include "support/Waiting.h"

#include <QFileInfo>

namespace {

const QString kHeldElsewhere = QStringLiteral("正由另一个排课程序打开着");

class CourseHold : public app_test::ProgramRun {
protected:
    // The steps that take a file dialog just opened to the course's folder and wait there until
    // it has looked into the files it lists (the course among them when `course` is set).
    QString ToCourseFolder(bool course = true) const {
        QString steps = QStringLiteral("folder ") + QFileInfo(m_course).absolutePath();
        if (course)
            steps += QStringLiteral(";listed ") + QFileInfo(m_course).fileName();
        return steps;
    }

    // The one box a copy started on the course (as the login named) showed, or a note of what
    // else it showed.
    QString BoxOfASecondCopy(const QString& login = QStringLiteral("乙")) {
        const std::unique_ptr<QProcess> second = Launch(QStringLiteral("menu 文件/退出"), login);
        const app_test::Outcome run = Finish(*second);
        const QStringList boxes = run.Lines(QStringLiteral("box"));
        return boxes.size() == 1 ? boxes[0] : QStringLiteral("boxes: ") + boxes.join(QStringLiteral(" / ")) + run.err;
    }

    static void Stop(QProcess& program) {
        program.kill();
        program.waitForFinished(test_support::kHangBoundMs);
    }
};

TEST_F(CourseHold, NoDialogOrCommandLetsASecondCopyIn) {
    struct Case {
        const char* what;
        QString steps;  // played by the first copy before it waits
    } cases[] = {
        {"备份, cancelled", QStringLiteral("menu 文件/备份当前课程;") + ToCourseFolder() +
                                QStringLiteral(";press 取消")},
        {"备份, used", QStringLiteral("menu 文件/备份当前课程;") + ToCourseFolder() +
                           QStringLiteral(";retype fileNameEdit 备份.db;press 备份")},
        {"打开课程, cancelled", QStringLiteral("menu 文件/打开课程;") + ToCourseFolder() +
                                    QStringLiteral(";press 取消")},
        {"打开课程, the same course opened again",
         QStringLiteral("menu 文件/打开课程;") + ToCourseFolder() +
             QStringLiteral(";retype fileNameEdit ") + QFileInfo(m_course).fileName() + QStringLiteral(";press 打开")},
        {"新建课程, cancelled", QStringLiteral("menu 文件/新建课程;") + ToCourseFolder() +
                                    QStringLiteral(";press 取消")},
        {"新建课程 over the open course, refused, then cancelled",
         QStringLiteral("menu 文件/新建课程;") + ToCourseFolder() +
             QStringLiteral(";retype fileNameEdit ") + QFileInfo(m_course).fileName() +
             QStringLiteral(";press 新建;press 取消")},
        {"教师信息 导入, cancelled", QStringLiteral("menu 信息录入/教师信息;click 1170;") +
                                         ToCourseFolder(false) + QStringLiteral(";press 取消")},
        {"教师信息 导入 of the course file itself",
         QStringLiteral("menu 信息录入/教师信息;click 1170;") + ToCourseFolder(false) +
             QStringLiteral(";retype fileNameEdit ") + QFileInfo(m_course).fileName() + QStringLiteral(";press 导入")},
        {"教师信息 导出 到Excel, cancelled", QStringLiteral("menu 信息录入/教师信息;click 1171;") +
                                                 ToCourseFolder(false) +
                                                 QStringLiteral(";press 取消")},
        {"教师信息 导出 到Excel, saved", QStringLiteral("menu 信息录入/教师信息;click 1171;") + ToCourseFolder(false) +
                                             QStringLiteral(";retype fileNameEdit 教师信息.xlsx;press 保存")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(LayOutCourse());
        const std::unique_ptr<QProcess> first = Launch(c.steps + QStringLiteral(";wait"), QStringLiteral("甲"));
        const QString firstRead = ReadUntil(*first, QStringLiteral("step: wait"));
        if (!firstRead.contains(QStringLiteral("step: wait"))) {
            const app_test::Outcome run = Finish(*first, firstRead);
            FAIL() << (run.out + run.err).toStdString();
        }

        const QString told = BoxOfASecondCopy();
        EXPECT_TRUE(told.startsWith(QStringLiteral("提示 | ") + m_course + QStringLiteral("\\n\\n课程“高一课程”") +
                                    kHeldElsewhere))
            << told.toStdString() << "\n" << firstRead.toStdString();
        Stop(*first);
    }
}

// Another program on the course when a copy starts: the copy opens no course and says which
// program state kept it out; once the other program is done, the next copy opens it and holds it
// against every later copy.
TEST_F(CourseHold, ACourseAnotherProgramUsesAtStartIsNotOpenedAndTheClerkIsToldWhich) {
    struct Case {
        const char* other;  // what the other program has done and not yet ended
        const char* told;
    } cases[] = {
        {"BEGIN; SELECT count(*) FROM GradeInfo;", "此刻正被另一个程序读取"},
        {"BEGIN IMMEDIATE; INSERT INTO QingjiaXingzhi (ID) VALUES ('99');", "正被另一个程序写入"},
        {"PRAGMA journal_mode = WAL; SELECT count(*) FROM GradeInfo;", "正被另一个程序以预写日志方式打开着"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        ASSERT_TRUE(LayOutCourse());
        platform::db::Connection other;
        other.Open(m_course);
        other.ExecuteScript(QString::fromUtf8(c.other));

        const std::unique_ptr<QProcess> first = Launch(QStringLiteral("wait"), QStringLiteral("甲"));
        const QString firstRead = ReadUntil(*first, QStringLiteral("step: wait"));
        ASSERT_TRUE(firstRead.contains(QStringLiteral("step: wait"))) << firstRead.toStdString();
        const app_test::Outcome shown{QProcess::NormalExit, 0, firstRead, {}};
        const QStringList boxes = shown.Lines(QStringLiteral("box"));
        ASSERT_EQ(boxes.size(), 1) << firstRead.toStdString();
        EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("提示 | ") + m_course + QStringLiteral("\\n\\n课程“高一课程”") +
                                        QString::fromUtf8(c.told)))
            << boxes[0].toStdString();

        other.Close();  // the other program is done
        const std::unique_ptr<QProcess> second = Launch(QStringLiteral("wait"), QStringLiteral("乙"));
        const QString secondRead = ReadUntil(*second, QStringLiteral("step: wait"));
        EXPECT_FALSE(secondRead.contains(QStringLiteral("box: "))) << "the course opens without a word\n"
                                                                    << secondRead.toStdString();
        EXPECT_TRUE(BoxOfASecondCopy(QStringLiteral("丙")).contains(kHeldElsewhere)) << "and the copy that opened it holds it";
        Stop(*first);
        Stop(*second);
    }
}

}  // namespace
