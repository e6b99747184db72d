#pragma once

#include <QObject>

namespace platform::ui {
class SpinButton;
}

namespace entry {

// The up and down arrow keys in a spin button's edit step the spin button, as its arrows do;
// the edits of the counts cannot be typed into, so the keys are the keyboard's way to change them.
// The filter lives as a child of the edit.
void StepSpinWithArrowKeys(platform::ui::SpinButton* spin);

}  // namespace entry
