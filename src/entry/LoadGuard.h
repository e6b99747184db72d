#pragma once

class QWidget;

namespace entry {

// A dialog whose tables could not all be read refuses to save: new IDs would have been chosen
// against an incomplete table and could duplicate stored rows, and a cascade would miss rows it
// never saw. Tells the user so ("提示", OK, exclamation icon, owned by the dialog).
void ShowSaveRefusedAfterFailedLoad(QWidget* owner);

}  // namespace entry
