#pragma once

#include <QString>

namespace platform::sys {

// Why the system refused a file operation, as a Chinese sentence, with the system's own words
// after it only as the detail: "没有写入这个位置的权限。(系统信息:Permission denied)".
QString SystemErrorText(int error);
// Its two parts: the sentence ("没有写入这个位置的权限。") and the system's own words
// ("Permission denied").
QString SystemErrorSentence(int error);
QString SystemErrorMessage(int error);

// Tries to open the file for writing as a save would (creating it when missing, and removing it
// again then); 0 when that works, else the system's error number.
int ProbeWrite(const QString& path);

}  // namespace platform::sys
