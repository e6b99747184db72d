/*
 * Picks a socket path inside a folder private to the user, then either reaches an instance already
 * listening there or listens itself. The path is fixed in the constructor, and an empty path makes
 * both NotifyRunningInstance and Listen fail. Listen removes any socket it cannot listen on, so it
 * relies on NotifyRunningInstance having found nobody first.
 */
#include "platform/sys/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::sys {
namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");
}

SingleInstance::SingleInstance(const QString& name, const QString& folder, QObject* parent) : QObject(parent) {
    const QString dir = folder.isEmpty() ? PrivateRuntimeFolder() : folder;
    if (!dir.isEmpty() && IsPrivateFolder(dir))
        m_path = QDir(dir).filePath(name);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::IsPrivateFolder(const QString& folder) {
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    // Private means a directory owned by the effective user with no group or other permission
    // bits: mode 0700 passes, while 0750 fails because 0750 & 077 is 050.
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString SingleInstance::PrivateRuntimeFolder() {
    // XDG_RUNTIME_DIR, or the private folder Qt makes in its place.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return !folder.isEmpty() && IsPrivateFolder(folder) ? folder : QString();
}

bool SingleInstance::NotifyRunningInstance() {
    if (m_path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_path);
    // An instance that does not accept within a second counts as absent.
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Listen() {
    // A second call keeps the server already made.
    if (m_server)
        return true;
    if (m_path.isEmpty())
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_path)) {
        // Nobody answered before we got here, so the socket is left over from a run that ended
        // without cleaning up; only this user can have made it, in this user's folder.
        QLocalServer::removeServer(m_path);
        if (!m_server->listen(m_path))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // Drains every pending connection, since one signal may stand for several.
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains("activate"))
                    emit activationRequested();
            });
            // Bytes may already have arrived before readyRead was connected, so they are checked
            // here too.
            if (socket->bytesAvailable() > 0 && socket->readAll().contains("activate"))
                emit activationRequested();
        }
    });
    return true;
}

}  // namespace platform::sys
