#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace platform::sys {

// One running copy of the program per user: the first start listens under a name; a later
// start finds it, asks it to come forward and ends without a word.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance answered and was asked to come forward.
    bool NotifyRunningInstance();
    // Starts listening for later starts; a stale name left by a crashed run is taken over.
    bool Listen();
    QString ServerName() const { return m_name; }

signals:
    void activationRequested();

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

}  // namespace platform::sys
