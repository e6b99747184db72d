// The built program, started as a process with a course named in its settings and quit the ways a
// clerk quits it. The program plays the clicks itself (its test-drive seam) and writes each
// message box to standard output; the process must end with status 0 and without a word from the
// sanitizers.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/CourseFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kSaveQuestion = QStringLiteral("提示 | 作息时间已被更改,是否保存?");
// Opens 作息时间 from the menu and adds an item to its morning without saving it, then 调课, 代课 and 打印
// from the bar of buttons (the menu bar of those windows offers no other window).
const QString kOpenEveryWindowWithAnEdit =
    QStringLiteral("menu 打印/作息时间表;type 1096 上;type 1107 早操;click 1108;button 1123;button 1145;button 1124");

struct Outcome {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out, err;
    QStringList Lines(const QString& kind) const {
        QStringList lines;
        for (const QString& line : out.split(QLatin1Char('\n')))
            if (line.startsWith(kind + QStringLiteral(": ")))
                lines << line.mid(kind.size() + 2);
        return lines;
    }
};

class ProgramExit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        // The program folder, prepared as run.sh prepares it.
        m_programDir = m_root.filePath(QStringLiteral("run"));
        QProcess setup;
        setup.start(QStringLiteral(TOLVARI_SETUP), {m_programDir});
        ASSERT_TRUE(setup.waitForFinished(120000));
        ASSERT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
        ASSERT_TRUE(QFile::exists(m_programDir + QStringLiteral("/Source/User.db")));

        // A course with a week, classes, teachers and lessons, in a folder of its own.
        ASSERT_TRUE(QDir().mkpath(m_root.filePath(QStringLiteral("课程"))));
        m_course = m_root.filePath(QStringLiteral("课程/高一课程.db"));
        {
            test_support::CourseFixture c(QStringLiteral("北山中学"));
            c.Week({1, 2, 3, 4, 5}, 1, 4, 3, 1);
            c.Grade(QStringLiteral("001"), QStringLiteral("高一"), 2, 5);
            c.Jiaoyanzu(QStringLiteral("01"), QStringLiteral("语文组"));
            c.Banji(QStringLiteral("00101"), QStringLiteral("高一(1)班"), QStringLiteral("1班"));
            c.Banji(QStringLiteral("00102"), QStringLiteral("高一(2)班"), QStringLiteral("2班"));
            c.Subject(QStringLiteral("001"), QStringLiteral("语文"), 1).Subject(QStringLiteral("002"), QStringLiteral("数学"), 1);
            c.Teacher(QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("01"), QStringLiteral("001"));
            c.Teacher(QStringLiteral("002"), QStringLiteral("李四"), QStringLiteral("01"), QStringLiteral("001"));
            c.Assign(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("00101"), 2);
            c.Assign(QStringLiteral("002"), QStringLiteral("002"), QStringLiteral("00102"), 2);
            c.Lesson(test_support::MakeLesson(QStringLiteral("1"), QStringLiteral("00101"), QStringLiteral("001"),
                                              QStringLiteral("001"), 111));
            c.Lesson(test_support::MakeLesson(QStringLiteral("2"), QStringLiteral("00102"), QStringLiteral("002"),
                                              QStringLiteral("002"), 112));
            ASSERT_TRUE(QFile::copy(c.Path(), m_course));
        }

        // The settings name the course and the school, so the program opens it without a question.
        m_config = m_root.filePath(QStringLiteral("config"));
        QSettings ini(m_config + QStringLiteral("/Brenmoor/Course.ini"), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Ado"));
        ini.setValue(QStringLiteral("CourseFilePath"), m_course);
        ini.setValue(QStringLiteral("CourseFileName"), QStringLiteral("高一课程"));
        ini.setValue(QStringLiteral("SchoolName"), QStringLiteral("北山中学"));
        ini.endGroup();
        ini.sync();
        ASSERT_EQ(ini.status(), QSettings::NoError);
        for (const char* folder : {"home", "runtime"})
            ASSERT_TRUE(QDir().mkpath(m_root.filePath(QString::fromLatin1(folder))));
        QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    Outcome Start(const QString& steps) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config);
        env.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("TOLVARI_TEST_DRIVE"), steps);
        // A sanitizer build reports what it finds, leaks included, whoever runs the test.
        if (!env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=1"));
        if (!env.contains(QStringLiteral("LSAN_OPTIONS")))
            env.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("suppressions=" TOLVARI_LSAN_SUPPRESSIONS ":print_suppressions=0"));
        if (!env.contains(QStringLiteral("UBSAN_OPTIONS")))
            env.insert(QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("print_stacktrace=1"));

        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(m_programDir);
        program.start(QStringLiteral(TOLVARI_PROGRAM), QStringList());
        Outcome run;
        if (!program.waitForStarted(60000))
            return run;
        // A bound for a program that never ends, not a wait for something to happen.
        if (!program.waitForFinished(300000)) {
            program.kill();
            program.waitForFinished();
            run.err = QStringLiteral("the program did not end\n");
        }
        run.status = program.exitStatus();
        run.code = program.exitCode();
        run.out = QString::fromUtf8(program.readAllStandardOutput());
        run.err += QString::fromUtf8(program.readAllStandardError());
        return run;
    }

    int ScheduleRows() {
        platform::db::Connection db;
        db.Open(m_course);
        platform::db::Recordset rs(db, QStringLiteral("SELECT count(*) AS n FROM Zuoxishijian"));
        return int(rs.GetCollect(QStringLiteral("n")).intBits());
    }

    QTemporaryDir m_root;
    QString m_programDir, m_course, m_config;
};

}  // namespace

TEST_F(ProgramExit, QuittingWithACourseOpenEndsCleanly) {
    const struct {
        const char* what;
        QString steps;
        QStringList boxes;
        QString windowsAtQuit;
    } cases[] = {
        {"文件 → 退出", QStringLiteral("menu 文件/退出"), {}, QStringLiteral("[]")},
        {"the close box", QStringLiteral("close"), {}, QStringLiteral("[]")},
        {"文件 → 退出 with every child window open and an unsaved edit answered 否",
         kOpenEveryWindowWithAnEdit + QStringLiteral(";window 作息时间;answer 否;menu 文件/退出"), {kSaveQuestion},
         QStringLiteral("[作息时间 调课 代课 打印课程表]")},
        {"the close box with every child window open and an unsaved edit answered 否",
         kOpenEveryWindowWithAnEdit + QStringLiteral(";answer 否;close"), {kSaveQuestion},
         QStringLiteral("[作息时间 调课 代课 打印课程表]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = Start(c.steps);
        const std::string output = (run.out + run.err).toStdString();
        EXPECT_EQ(run.status, QProcess::NormalExit) << output;
        EXPECT_EQ(run.code, 0) << output;
        EXPECT_FALSE(run.err.contains(QStringLiteral("Sanitizer"))) << output;
        EXPECT_FALSE(run.err.contains(QStringLiteral("runtime error"))) << output;
        const QStringList steps = run.Lines(QStringLiteral("step"));
        ASSERT_EQ(steps.size(), c.steps.split(QLatin1Char(';')).size()) << output;
        EXPECT_TRUE(steps.last().endsWith(c.windowsAtQuit)) << output;
        EXPECT_EQ(run.Lines(QStringLiteral("box")), c.boxes) << output;
        EXPECT_EQ(ScheduleRows(), 0) << "the edit answered 否 is not saved";
    }
}
