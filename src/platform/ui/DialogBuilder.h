#pragma once

#include "platform/ui/DialogTemplate.h"

#include <QFont>
#include <QIcon>
#include <QRect>

#include <functional>

class QButtonGroup;
class QWidget;

namespace platform::ui {

// Dialog units of a font: the average character width and the character height in pixels;
// x·baseX/4 and y·baseY/8 give pixels.
struct DialogUnits {
    int baseX = 6;
    int baseY = 13;

    int X(int dlu) const { return (dlu * baseX + 2) / 4; }
    int Y(int dlu) const { return (dlu * baseY + 4) / 8; }
    QRect Rect(int x, int y, int cx, int cy) const { return {X(x), Y(y), X(x + cx) - X(x), Y(y + cy) - Y(y)}; }
};

QFont TemplateFont(const DialogTemplate& dialog);
// The font whose letters give a dialog font's units: the font itself, or for the Latin faces of
// the templates one with their letter widths.
QFont MeasuringFont(const QFont& font);
DialogUnits UnitsOf(const QFont& font);

// Makes the widget of a custom control (or of any control the caller wants to make itself);
// returning null lets the builder make its standard control.
using ControlFactory = std::function<QWidget*(const ControlTemplate& control, QWidget* parent)>;

// Custom control classes known to the whole program, by the class name of the template.
void RegisterControlClass(const QString& className, ControlFactory factory);

// Icons named by templates (the text of an Icon control, the icon of a BS_ICON button).
void RegisterIconResource(const QString& name, std::function<QIcon()> icon);
QIcon LoadIconResource(const QString& name);

// Creates the controls of a template as children of parent, at their template positions, in
// template order (which is the tab order). Each control's objectName is its numeric ID.
// Radio buttons form one exclusive group from a group start to the next group start. Clicks of
// buttons, check boxes and radio buttons call onCommand with the control's ID. Returns the
// size of the template's client area in pixels.
QSize BuildControls(QWidget* parent, const DialogTemplate& dialog, const ControlFactory& factory,
                    const std::function<void(int id)>& onCommand);

// The control with the ID among parent's direct children, or null.
QWidget* GetDlgItem(const QWidget* parent, int id);
template <class T>
T* GetDlgItemAs(const QWidget* parent, int id) {
    return qobject_cast<T*>(GetDlgItem(parent, id));
}
// The ID of a control built from a template, -1 when it has none.
int GetDlgCtrlID(const QWidget* control);

// The exclusive group a radio button belongs to, or null.
QButtonGroup* RadioGroupOf(const QWidget* radio);

}  // namespace platform::ui
