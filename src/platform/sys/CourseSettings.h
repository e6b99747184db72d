#pragma once

#include <QString>

// The settings that stand in for the registry key "SOFTWARE\Brenmoor\Course\Ado" (an INI file
// in the user's configuration folder, organisation "Brenmoor", application "Course", group
// "Ado"), and for profile files such as "Ado.ini" in the program folder.
namespace platform::sys {

// Reads a text value of the key; a missing key or value gives an empty text.
QString ReadCourseSetting(const QString& name);
// Writes a text value; returns false when the settings cannot be written.
bool WriteCourseSetting(const QString& name, const QString& value);

// Tests keep their settings in a folder of their own (the user scope of INI settings).
void SetSettingsFolderForTesting(const QString& folder);

// Writes key = value into [section] of an INI file (created when missing).
bool WriteProfileString(const QString& iniPath, const QString& section, const QString& key,
                        const QString& value);
QString ReadProfileString(const QString& iniPath, const QString& section, const QString& key);

}  // namespace platform::sys
