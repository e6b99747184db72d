// The built program, started as a process with a course named in its settings and quit the ways a
// clerk quits it. The program plays the clicks itself (its test-drive seam) and writes each
// message box to standard output; the process must end with status 0 and without a word from the
// sanitizers.
#include "data/FieldReaders.h"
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

const QString kZuoxiQuestion = QStringLiteral("提示 | 作息时间已被更改,是否保存?");
const QString kTiaokeQuestion = QStringLiteral("提示 | 课程信息已被更改,是否保存?");
const QString kDaikeQuestion = QStringLiteral("提示 | 代课信息已被更改,是否保存?");
// Each window with an edit of its own that is not saved, opened the ways a clerk opens them:
// 作息时间 from the menu, with an item added to its morning; 调课 from the bar of buttons, with
// 高一(1)班's 语文 moved from Monday's first period to the third; 代课, with a substitution of that
// lesson by 李四 added through 增加代课 (which stays open); 打印 last (the menu bar of those windows
// offers no other window).
const QString kOpenEveryWindowWithAnEdit = QStringLiteral(
    "menu 打印/作息时间表;type 1096 上;type 1107 早操;click 1108;"
    "button 1123;pick 1126 高一(1)班;cell 1124 111;cell 1124 113;"
    "button 1145;click 1015;window 增加代课;pick 1057 张三;cell 1086 111;pick 1151 李四;pick 1077 公假;click 1015;"
    "button 1124");
const QString kEveryWindow = QStringLiteral("[作息时间 调课 代课 打印课程表]");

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
            c.Row(QStringLiteral("QingjiaXingzhi"), {{QStringLiteral("ID"), QStringLiteral("01")},
                                                     {QStringLiteral("Quancheng"), QStringLiteral("公假")},
                                                     {QStringLiteral("Jiancheng"), QStringLiteral("公")}});
            m_pristine = m_root.filePath(QStringLiteral("pristine.db"));
            ASSERT_TRUE(QFile::copy(c.Path(), m_pristine));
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

    // Each run starts on the course as built, whatever an earlier run saved into it.
    Outcome Start(const QString& steps) {
        Outcome run;
        QFile::remove(m_course);
        if (!QFile::copy(m_pristine, m_course)) {
            run.err = QStringLiteral("the course could not be laid out\n");
            return run;
        }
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

    // What the course file holds after the program has ended, read with a connection of our own.
    QString Stored(const QString& query) {
        platform::db::Connection db;
        db.Open(m_course);
        platform::db::Recordset rs(db, query);
        QStringList rows;
        for (; !rs.IsEOF(); rs.MoveNext())
            rows << VariantToString(rs.GetCollectAt(0));
        return rows.join(QLatin1Char(' '));
    }
    // The three edits, as the file holds them: the item 早操 of the timetable of the day, where the
    // lessons stand (lesson 1 is 高一(1)班's 语文), and the substitutions.
    QString StoredEdits() {
        return QStringLiteral("作息时间[%1] 课程[%2] 代课[%3]")
            .arg(Stored(QStringLiteral("SELECT wubie || ':' || name FROM Zuoxishijian WHERE name = '早操'")),
                 Stored(QStringLiteral("SELECT ID || '@' || Timeslice FROM CourseAll ORDER BY ID")),
                 Stored(QStringLiteral("SELECT YTeacher || '>' || MTeacher || '@' || Timeslice FROM Daike")));
    }

    QTemporaryDir m_root;
    QString m_programDir, m_course, m_pristine, m_config;
};

}  // namespace

TEST_F(ProgramExit, QuittingWithACourseOpenEndsCleanly) {
    const QString kUnchanged = QStringLiteral("作息时间[] 课程[1@111 2@112] 代课[]");
    const QString kAnswerEveryQuestionNo = QStringLiteral("answer 否;answer 否;answer 否;");
    const QStringList kEveryQuestion = {kZuoxiQuestion, kTiaokeQuestion, kDaikeQuestion};
    const struct {
        const char* what;
        QString steps;
        QStringList boxes;
        QString stored;
        // The child windows open when the steps named are played, by their position.
        std::vector<std::pair<int, QString>> windows;
    } cases[] = {
        {"文件 → 退出", QStringLiteral("menu 文件/退出"), {}, kUnchanged, {{-1, QStringLiteral("[]")}}},
        {"the close box", QStringLiteral("close"), {}, kUnchanged, {{-1, QStringLiteral("[]")}}},
        {"文件 → 退出 with every child window open and unsaved edits answered 否",
         kOpenEveryWindowWithAnEdit + QStringLiteral(";window 作息时间;") + kAnswerEveryQuestionNo +
             QStringLiteral("menu 文件/退出"),
         kEveryQuestion,
         kUnchanged,
         {{-1, kEveryWindow}}},
        {"the close box with every child window open and unsaved edits answered 否",
         kOpenEveryWindowWithAnEdit + QStringLiteral(";") + kAnswerEveryQuestionNo + QStringLiteral("close"),
         kEveryQuestion,
         kUnchanged,
         {{-1, kEveryWindow}}},
        // 取消 to the first question keeps the program, every window and every edit: quitting
        // again asks all three questions once more.
        {"the close box answered 取消, then 文件 → 退出 answered 否",
         kOpenEveryWindowWithAnEdit + QStringLiteral(";answer 取消;close;window 作息时间;") + kAnswerEveryQuestionNo +
             QStringLiteral("menu 文件/退出"),
         QStringList{kZuoxiQuestion} + kEveryQuestion,
         kUnchanged,
         {{-5, kEveryWindow}, {-1, kEveryWindow}}},
        // The same edits answered 是 are in the file: what the other cases read back would show them.
        {"文件 → 退出 with every child window open and unsaved edits answered 是",
         kOpenEveryWindowWithAnEdit + QStringLiteral(";window 作息时间;answer 是;answer 是;answer 是;menu 文件/退出"),
         kEveryQuestion,
         QStringLiteral("作息时间[上午:早操] 课程[1@113 2@112] 代课[张三>李四@111]"),
         {{-1, kEveryWindow}}},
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
        for (const auto& [at, windows] : c.windows)
            EXPECT_TRUE(steps.at(steps.size() + at).endsWith(windows)) << at << "\n" << output;
        EXPECT_EQ(run.Lines(QStringLiteral("box")).join(QLatin1Char('\n')).toStdString(),
                  c.boxes.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(StoredEdits().toStdString(), c.stored.toStdString());
    }
}
