/*
 * Lets the up and down arrow keys step a spin button from its buddy edit. A filter object watches
 * the edit's key presses and calls Step with 1 or -1 for those two keys.
 */
#include "entry/SpinArrowKeys.h"

#include "platform/ui/SpinButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace entry {
namespace {

class ArrowKeyFilter : public QObject {
public:
    // The edit is the filter's parent, so Qt deletes the filter together with the edit.
    ArrowKeyFilter(QWidget* edit, platform::ui::SpinButton* spin) : QObject(edit), m_spin(spin) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && m_spin) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                m_spin->Step(key == Qt::Key_Up ? 1 : -1);
                // Returning true consumes the key, so the edit never handles it itself.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The QPointer turns null once the spin button is destroyed, so the check above stops the
    // filter from stepping a deleted object.
    QPointer<platform::ui::SpinButton> m_spin;
};

}  // namespace

void StepSpinWithArrowKeys(platform::ui::SpinButton* spin) {
    QWidget* edit = spin ? spin->GetBuddy() : nullptr;
    if (!edit)
        return;
    edit->installEventFilter(new ArrowKeyFilter(edit, spin));
}

}  // namespace entry
