/*
 * Keeps course values in a per-user INI store under one group, and reads or writes any INI file by
 * section. Each call opens its own QSettings, so nothing is cached between calls. Writes sync at
 * once and report the store's status, so a failed write shows in the return value.
 */
#include "platform/sys/CourseSettings.h"

#include <QSettings>

namespace platform::sys {
namespace {

// Returns a fresh QSettings on every call, so a folder set by SetSettingsFolderForTesting applies
// to every read and write that follows, because the user-scope path is resolved when the object is
// made.
QSettings adoKey() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brenmoor"),
                     QStringLiteral("Course"));
}

}  // namespace

QString ReadCourseSetting(const QString& name) {
    QSettings settings = adoKey();
    settings.beginGroup(QStringLiteral("Ado"));
    return settings.value(name).toString();
}

bool WriteCourseSetting(const QString& name, const QString& value) {
    QSettings settings = adoKey();
    settings.beginGroup(QStringLiteral("Ado"));
    settings.setValue(name, value);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void SetSettingsFolderForTesting(const QString& folder) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

bool WriteProfileString(const QString& iniPath, const QString& section, const QString& key,
                        const QString& value) {
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(section);
    ini.setValue(key, value);
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QString ReadProfileString(const QString& iniPath, const QString& section, const QString& key) {
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(section);
    return ini.value(key).toString();
}

}  // namespace platform::sys
