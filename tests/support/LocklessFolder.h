#pragma once

#include <QString>

namespace test_support {

// While this lives, the files in folder take no locks, as on a network folder without a lock
// service: every lock taken or looked at through SQLite's fcntl (SQLite's own, and the program's
// hold, which goes through the same call) fails with ENOLCK. Letting a lock go still works.
class LocklessFolder {
public:
    explicit LocklessFolder(const QString& folder);
    ~LocklessFolder();
    LocklessFolder(const LocklessFolder&) = delete;
    LocklessFolder& operator=(const LocklessFolder&) = delete;
};

}  // namespace test_support
