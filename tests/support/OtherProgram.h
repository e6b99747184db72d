#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// Another program at work on a course file the program holds open: it copies a file over it or
// renames another file into its place, paying no heed to the program's locks, as a file manager,
// `cp`, `cat >` or `mv` does.
namespace test_support {

// The bytes of a file as it is on disk.
QByteArray FileBytes(const QString& path);

enum class PutBy {
    Copy,    // cp, cat >: the same file (inode), emptied, the new bytes written into it
    Rename,  // mv: a new file written beside and renamed over it, so the path names another file
};
// Puts `bytes` at `path` as another program does, some time after the program last wrote there
// (the file's times then tell the writes apart however coarse the clock the folder keeps).
void PutOver(const QString& path, const QByteArray& bytes, PutBy how);

// A copy of the database `original` whose header is the original's to the byte (change counter,
// page count, free-page list: SQLite takes it for the file it cached) and whose rows differ:
// `sql` is run on a copy of its own, changing values without changing the pages' layout, and the
// original's header is put back. Fails the test when `sql` changed more than values.
QByteArray SameHeaderCopy(const QByteArray& original, const QString& sql);
// The bytes of the database `original` with `sql` run on a copy of its own.
QByteArray ChangedCopy(const QByteArray& original, const QString& sql);

// The versions of an open course that another program puts in its place, made from the bytes
// the file holds when it comes: a changed copy copied over it (`changed` run on it); a copy whose
// header is the open file's (`inPlace`, a statement that changes values in place); and a changed
// copy renamed over it.
struct OtherVersion {
    const char* what;
    PutBy how;
    std::function<QByteArray(const QByteArray& now)> bytes;
};
std::vector<OtherVersion> OtherVersions(const QString& changed, const QString& inPlace);

}  // namespace test_support
