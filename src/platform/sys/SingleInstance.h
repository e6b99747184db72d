#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace platform::sys {

// One running copy of the program per user: the first start listens on a local socket; a
// later start finds it, asks it to come forward and ends without a word.
//
// The socket lives in the user's private runtime folder (mode 0700, owned by the user), never
// under a shared name in /tmp, so no other user can take the name first and keep the program
// from starting. Without such a folder the check is skipped and every start runs.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: where the socket is made; empty means the user's private runtime folder.
    explicit SingleInstance(const QString& name, const QString& folder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance answered and was asked to come forward.
    bool NotifyRunningInstance();
    // Starts listening for later starts; a stale socket left by a crashed run is taken over.
    bool Listen();
    // Full path of the socket; empty when no private folder was found.
    QString ServerName() const { return m_path; }

    // The user's runtime folder when it is private to the user (a folder owned by the user
    // that nobody else may enter); empty otherwise.
    static QString PrivateRuntimeFolder();
    // Whether a folder is private to the user running the program.
    static bool IsPrivateFolder(const QString& folder);

signals:
    void activationRequested();

private:
    QString m_path;
    QLocalServer* m_server = nullptr;
};

}  // namespace platform::sys
