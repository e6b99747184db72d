#pragma once

class QTranslator;

namespace platform::ui {

// Makes the toolkit speak Chinese whatever the system locale: dates, day and month names of
// date pickers and calendars, and the toolkit's own dialogs and buttons (取消, 打开…). Widgets
// made afterwards take the locale. Returns the installed translator of the toolkit's own texts
// (owned by the application), null when its catalogue is not installed.
QTranslator* UseChineseLocale();

}  // namespace platform::ui
