/*
 * Runs the built program as a child process for the app tests and checks what it leaves in the
 * course file. SetUp builds a program folder with the setup tool, then builds a course fixture and
 * copies it to pristine.db. Before each run, LayOutCourse copies that pristine file over the
 * course. Launch writes the settings for each login, sets up the environment and starts the
 * process, passing the steps to play. Finish or ReadUntil then collect its output, and Stored
 * reads the course file once the process is gone. Start chains LayOutCourse, Launch and Finish for
 * a run that needs no interaction.
 */
#include "ProgramRun.h"

#include "data/FieldReaders.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/CourseFixture.h"
#include "support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace app_test {

// Keeps only the lines that begin with the kind followed by ": " and strips that prefix. For
// example, "box: 提示 | x" read with kind "box" yields "提示 | x". Lines of other kinds, and lines
// with no prefix, are dropped.
QStringList Outcome::Lines(const QString& kind) const {
    QStringList lines;
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(kind + QStringLiteral(": ")))
            lines << line.mid(kind.size() + 2);
    return lines;
}

void ProgramRun::SetUp() {
    // Every path below lives under this temporary directory, so nothing can proceed if it was not
    // created.
    ASSERT_TRUE(m_root.isValid());
    // The program folder, prepared as run.sh prepares it.
    m_programDir = m_root.filePath(QStringLiteral("run"));
    // Waiting on the setup process is bounded by kHangBoundMs. A non-zero exit fails with the
    // tool's standard error, and the User.db check confirms the folder was actually filled.
    QProcess setup;
    setup.start(QStringLiteral(TOLVARI_SETUP), {m_programDir});
    ASSERT_TRUE(setup.waitForFinished(test_support::kHangBoundMs));
    ASSERT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(m_programDir + QStringLiteral("/Source/User.db")));

    // A course with a week, classes, teachers and lessons, in a folder of its own.
    ASSERT_TRUE(QDir().mkpath(m_root.filePath(QStringLiteral("课程"))));
    // The folder and file names are not ASCII, so any path handling in the program that mangles
    // them shows up. SecondCopyTest expects this exact path inside a message box.
    m_course = m_root.filePath(QStringLiteral("课程/高一课程.db"));
    // The fixture has five school days, one grade, two classes, two subjects, and two teachers
    // each assigned 2 periods. Each class has one lesson with a one-digit ID.
    // RunKilledBeforeSaveTest compares its results against these IDs and period counts.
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
    // The fixture is built once per test. Every run then starts from this copy, so a run that
    // saved cannot influence the next one.
    m_pristine = m_root.filePath(QStringLiteral("pristine.db"));
    ASSERT_TRUE(QFile::copy(c.Path(), m_pristine));
}

bool ProgramRun::LayOutCourse() {
    // QFile::copy refuses to overwrite an existing file, so the old course is removed first. A
    // failed remove of an absent file is harmless.
    QFile::remove(m_course);
    return QFile::copy(m_pristine, m_course);
}

std::unique_ptr<QProcess> ProgramRun::Launch(const QString& steps, const QString& login) {
    // Each login has its settings, naming the course and the school so that the program opens it
    // without a question, its home and its private folder (where the single-start check lives).
    const QString folder = login.isEmpty() ? m_root.path() : m_root.filePath(login);
    const QString config = folder + QStringLiteral("/config");
    // Settings are written only the first time a login folder is used. A later Launch for the same
    // login keeps whatever the program itself saved there, which SecondCopyTest reads back.
    if (!QFile::exists(config)) {
        QSettings ini(config + QStringLiteral("/Brenmoor/Course.ini"), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Ado"));
        ini.setValue(QStringLiteral("CourseFilePath"), m_course);
        ini.setValue(QStringLiteral("CourseFileName"), QStringLiteral("高一课程"));
        ini.setValue(QStringLiteral("SchoolName"), QStringLiteral("北山中学"));
        ini.endGroup();
        ini.sync();
        for (const char* sub : {"/home", "/runtime"})
            QDir().mkpath(folder + QLatin1String(sub));
        // The runtime folder is made owner-only, as XDG_RUNTIME_DIR is expected to be.
        QFile::setPermissions(folder + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The offscreen platform needs no display. The fixed TZ and locale keep the output stable
    // across machines, and the steps reach the program through TOLVARI_TEST_DRIVE.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("HOME"), folder + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder + QStringLiteral("/runtime"));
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

    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(env);
    program->setWorkingDirectory(m_programDir);
    program->start(QStringLiteral(TOLVARI_PROGRAM), QStringList());
    // The result of waitForStarted is not checked here; Finish detects FailedToStart instead.
    program->waitForStarted(test_support::kHangBoundMs);
    return program;
}

Outcome ProgramRun::Finish(QProcess& program, const QString& alreadyRead) {
    Outcome run;
    // A program that never started leaves the default Outcome: CrashExit, code -1 and empty
    // output.
    if (program.error() == QProcess::FailedToStart)
        return run;
    // A bound for a program that never ends, not a wait for something to happen.
    if (!program.waitForFinished(test_support::kHangBoundMs)) {
        // After a kill, the wait needs no bound. The note goes into err first, and the program's
        // own standard error is appended after it.
        program.kill();
        program.waitForFinished();
        run.err = QStringLiteral("the program did not end\n");
    }
    run.status = program.exitStatus();
    run.code = program.exitCode();
    // ReadUntil has already drained these lines from the pipe, so they are put back in front to
    // keep out complete.
    run.out = alreadyRead + QString::fromUtf8(program.readAllStandardOutput());
    run.err += QString::fromUtf8(program.readAllStandardError());
    return run;
}

Outcome ProgramRun::Start(const QString& steps) {
    // When the layout fails, the failure is reported in err and the program is never started.
    if (!LayOutCourse()) {
        Outcome run;
        run.err = QStringLiteral("the course could not be laid out\n");
        return run;
    }
    const std::unique_ptr<QProcess> program = Launch(steps);
    return Finish(*program);
}

QString ProgramRun::ReadUntil(QProcess& program, const QString& start) {
    QString read;
    // Bounded as Finish is: a program that never gets there ends the wait.
    while (!read.startsWith(start) && !read.contains(QLatin1Char('\n') + start)) {
        // Stops when no whole line is buffered and none arrives within the bound. The partial text
        // is returned so that the caller's contains check fails and shows it.
        if (!program.canReadLine() && !program.waitForReadyRead(test_support::kHangBoundMs))
            break;
        // Only whole lines are consumed. A trailing fragment stays in the pipe for the next wait,
        // or for Finish.
        while (program.canReadLine())
            read += QString::fromUtf8(program.readLine());
    }
    return read;
}

QString ProgramRun::Stored(const QString& query) {
    // Opens a separate connection, so the check sees only what the program committed. It is meant
    // to run after the process has ended or been killed.
    platform::db::Connection db;
    db.Open(m_course);
    platform::db::Recordset rs(db, query);
    QStringList rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows << VariantToString(rs.GetCollectAt(0));
    // With no rows the result is an empty string. Two rows "a" and "b" give "a b".
    return rows.join(QLatin1Char(' '));
}

}  // namespace app_test
