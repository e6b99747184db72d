#pragma once

class QWidget;

namespace platform::ui {

// Gives a new main window the place a desktop gives one by default: three quarters of the
// screen's free area, centred. It is the window's size when the desktop does not maximise it
// and the size it returns to when the user restores it. Nothing of it is stored.
void PlaceMainWindow(QWidget* window);

}  // namespace platform::ui
