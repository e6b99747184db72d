#pragma once

namespace platform::ui {

// While a statement of the user-interface thread waits for a lock another program holds on the
// course (up to the connection's busy timeout), the busy cursor shows over every window of the
// program; it goes when the program next handles its events, that is once the statement has
// returned or failed and the window goes on (with its error box, if the wait failed). One hook
// for every save and load, wherever it waits. A worker's wait leaves the cursor alone.
void ShowBusyCursorWhileWaitingForLocks();

}  // namespace platform::ui
