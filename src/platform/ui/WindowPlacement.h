#pragma once

class QMdiSubWindow;
class QWidget;

namespace platform::ui {

// Gives a new main window the place a desktop gives one by default: three quarters of the
// screen's free area, centred. It is the window's size when the desktop does not maximise it
// and the size it returns to when the user restores it. Nothing of it is stored.
void PlaceMainWindow(QWidget* window);

// Gives a new child window of a multiple-document area the place such an area gives one by
// default: staggered one title bar below and to the right of the children before it (`index`
// of them), as large as the area less a third of its height. It is the size the child returns
// to when the user restores it from maximised. Nothing of it is stored.
void PlaceMdiChild(QMdiSubWindow* child, int index);

}  // namespace platform::ui
