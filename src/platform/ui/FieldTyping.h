#pragma once

class QDateTimeEdit;

namespace platform::ui {

// Makes a date or time field typed into as a clerk expects of a date picker: a click on the
// year, month, day, hour or minute selects that part, so the digits typed next replace it. A
// plain field leaves the cursor inside the text after a click, where further digits make the
// part too long and are refused, so nothing typed arrives.
void TypeByField(QDateTimeEdit* edit);

}  // namespace platform::ui
