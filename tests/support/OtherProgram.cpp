/*
 * Acts as another program writing a course file. PutOver waits until a probe file shows the
 * folder's clock has passed the target's last change. It then replaces the bytes either in the
 * same inode (Copy) or through a sibling file renamed over it (Rename). ChangedCopy runs SQL on a
 * private copy of a database's bytes, and SameHeaderCopy also restores the original's header.
 * OtherVersions pairs each of these with a way of putting the result in place.
 */
#include "support/OtherProgram.h"

#include "platform/db/Connection.h"
#include "support/Waiting.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test_support {
namespace {

// The size of an SQLite database file header.
constexpr qsizetype kHeaderBytes = 100;

// Returns nanoseconds of the later of mtime and ctime, so both a truncate-and-write and a rename
// register. Returns 0 when stat fails.
long long lastChange(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    const auto ns = [](const struct timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; };
    return std::max(ns(st.st_mtim), ns(st.st_ctim));
}

// Loops because write may take fewer bytes than asked. ASSERT_GT returns from this void function
// on failure, leaving the rest unwritten.
void writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        ASSERT_GT(n, 0);
        done += n;
    }
}

}  // namespace

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PutOver(const QString& path, const QByteArray& bytes, PutBy how) {
    // The other program comes once the folder's clock has moved past the file's last change.
    const QString probe = QFileInfo(path).absolutePath() + QStringLiteral("/.other-program-clock");
    const long long last = lastChange(path);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile f(probe);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("t", 1) != 1)
                return false;
            f.close();
            return lastChange(probe) > last;
        },
        test_support::kHangBoundMs));
    QFile::remove(probe);

    const QByteArray target = QFile::encodeName(path);
    if (how == PutBy::Copy) {
        const int fd = ::open(target.constData(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        writeAll(fd, bytes);
        ::close(fd);
        return;
    }
    // The .new file sits in the same folder, so rename replaces the path in one step. The old
    // inode stays with whoever still holds it open.
    const QByteArray beside = target + ".new";
    const int fd = ::open(beside.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    writeAll(fd, bytes);
    ::close(fd);
    ASSERT_EQ(std::rename(beside.constData(), target.constData()), 0);
}

QByteArray ChangedCopy(const QByteArray& original, const QString& sql) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    {
        QFile f(copy);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    {
        // The connection lives in its own block so it is closed, with the script's writes in the
        // file, before the bytes are read back.
        platform::db::Connection db;
        db.Open(copy);
        db.ExecuteScript(sql);
    }
    return FileBytes(copy);
}

QByteArray SameHeaderCopy(const QByteArray& original, const QString& sql) {
    QByteArray changed = ChangedCopy(original, sql);
    EXPECT_EQ(changed.size(), original.size()) << "the statement changed the file's size";
    EXPECT_NE(changed, original) << "the statement changed nothing";
    // Beyond the change counter and the number it is valid for, the header is as it was: the
    // statement changed values in place.
    QByteArray header = changed.left(kHeaderBytes);
    header.replace(24, 4, original.mid(24, 4));
    header.replace(92, 4, original.mid(92, 4));
    EXPECT_EQ(header, original.left(kHeaderBytes)) << "the statement changed the file's layout";
    // Copying all 100 original header bytes back also restores the change counter at offset 24 and
    // the valid-for number at 92. Example: counter 7 in the original and 8 after the statement
    // gives returned bytes that say 7 again.
    changed.replace(0, kHeaderBytes, original.left(kHeaderBytes));
    return changed;
}

// Each lambda captures its statement by value, so the versions stay usable after the arguments are
// gone.
std::vector<OtherVersion> OtherVersions(const QString& changed, const QString& inPlace) {
    return {
        {"a changed copy copied over it (cp)", PutBy::Copy,
         [changed](const QByteArray& now) { return ChangedCopy(now, changed); }},
        {"a copy whose header is the open file's to the byte", PutBy::Copy,
         [inPlace](const QByteArray& now) { return SameHeaderCopy(now, inPlace); }},
        {"a changed copy renamed over it (mv)", PutBy::Rename,
         [changed](const QByteArray& now) { return ChangedCopy(now, changed); }},
    };
}

}  // namespace test_support
