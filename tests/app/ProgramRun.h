#pragma once

// The built program, started as a process in a program folder prepared as run.sh prepares it,
// with a course named in the settings of each login that starts it. The program plays the
// clicks itself (its test-drive seam) and writes each message box to standard output.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace app_test {

// How a run ended and what it wrote.
struct Outcome {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out, err;
    // The lines of one kind ("step", "box"), without the kind.
    QStringList Lines(const QString& kind) const;
};

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override;

    // Lays the course out as built, whatever an earlier run saved into it.
    bool LayOutCourse();
    // Starts the program as the login named (its own settings, home and private folder, each
    // naming the course) with the steps to play; the process runs on until it ends.
    std::unique_ptr<QProcess> Launch(const QString& steps, const QString& login = QString());
    // Waits for a running program to end and collects what it wrote.
    static Outcome Finish(QProcess& program, const QString& alreadyRead = QString());
    // Lays the course out, runs the program to its end and returns what it did.
    Outcome Start(const QString& steps);
    // Reads standard output until a line starting with `start` arrives; everything read so far.
    static QString ReadUntil(QProcess& program, const QString& start);
    // What the course file holds, read with a connection of our own: the first column of every
    // row, separated by blanks.
    QString Stored(const QString& query);

    QTemporaryDir m_root;
    QString m_programDir, m_course, m_pristine;
};

}  // namespace app_test
