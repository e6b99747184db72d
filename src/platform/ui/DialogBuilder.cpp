/*
 * Turns a DialogTemplate into child widgets of a parent. BuildControls sets the template font on
 * the parent and derives dialog units from it. For each control it asks the caller's factory first
 * and otherwise makeStandard, which looks up registered custom classes under a shared mutex. It
 * then places, fits, groups and wires each control, and afterwards trims combos and lowers group
 * boxes. GetDlgItem, GetDlgCtrlID and RadioGroupOf read back the objectName and dynamic properties
 * that BuildControls writes.
 */
#include "platform/ui/DialogBuilder.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/FieldTyping.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/TreeCtrl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <mutex>

namespace platform::ui {
namespace {

// Dynamic property on each radio button holding its QButtonGroup as a QObject*; RadioGroupOf reads
// it back.
constexpr const char* kGroupProperty = "tolvariRadioGroup";

// One mutex guards both registries. Lookups copy the function out under the lock and call it after
// the lock is released, so a factory or icon maker runs without holding it.
std::mutex g_registryMutex;
// Function-local static, constructed on the first call rather than at static-initialisation time.
QHash<QString, ControlFactory>& controlClasses() {
    static QHash<QString, ControlFactory> classes;
    return classes;
}
QHash<QString, std::function<QIcon()>>& iconResources() {
    static QHash<QString, std::function<QIcon()>> icons;
    return icons;
}

// SS_CENTER wins over SS_RIGHT. For example SS_RIGHT|SS_CENTERIMAGE gives AlignRight|AlignVCenter,
// while a style with neither flag gives AlignLeft|AlignTop.
Qt::Alignment textAlignment(unsigned style) {
    Qt::Alignment align = (style & SS_CENTER) ? Qt::AlignHCenter : (style & SS_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    return align | ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop);
}

// Check boxes and radio buttons keep the gap before their text as narrow as the templates
// assume, and answer a click anywhere in their rectangle.
class TemplateButtonStyle : public QProxyStyle {
public:
    // Returning the whole option rectangle makes a click anywhere in the widget count, not only on
    // the indicator and text.
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
        if ((element == SE_CheckBoxClickRect || element == SE_RadioButtonClickRect) && option)
            return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing: return 3;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// One style instance shared by every check box and radio button. The QPointer turns null if the
// style is destroyed with the application object, and a later call then makes a new one.
QStyle* templateButtonStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new TemplateButtonStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

// Never returns null: kinds it does not know, and custom classes that are unregistered or whose
// factory returns null, get a plain QWidget.
QWidget* makeStandard(const ControlTemplate& c, QWidget* parent, const DialogUnits& units) {
    switch (c.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(c.text, parent);
        label->setAlignment(textAlignment(c.style));
        // A vertically centred label is a single line, so it does not wrap.
        label->setWordWrap(!(c.style & SS_CENTERIMAGE));
        // SS_SUNKEN takes precedence over WS_BORDER when both are set.
        if (c.style & SS_SUNKEN)
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        else if (c.style & WS_BORDER)
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
        return label;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(parent);
        const QIcon icon = LoadIconResource(c.text);
        // The pixmap is square, sized by the control's width alone and at least 32. For example,
        // cx 20 with baseX 6 gives X(20) = (120+2)/4 = 30, raised to 32.
        const int side = std::max(units.X(c.cx), 32);
        if (!icon.isNull())
            label->setPixmap(icon.pixmap(side, side));
        return label;
    }
    case ControlKind::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle((c.style & SS_SUNKEN) ? QFrame::Panel | QFrame::Sunken : QFrame::Box | QFrame::Plain);
        return frame;
    }
    case ControlKind::EtchedLine:
    case ControlKind::EtchedVLine: {
        auto* line = new QFrame(parent);
        line->setFrameStyle((c.kind == ControlKind::EtchedLine ? QFrame::HLine : QFrame::VLine) | QFrame::Sunken);
        return line;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(c.text, parent);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(c.text, parent);
        // With autoDefault, a push button inside a QDialog acts as default while it has the focus;
        // setDefault marks only the template's DefPushButton.
        button->setAutoDefault(true);
        button->setDefault(c.kind == ControlKind::DefPushButton);
        if (c.style & BS_ICON) {
            const QIcon icon = LoadIconResource(c.text);
            if (!icon.isNull())
                button->setIcon(icon);
        }
        return button;
    }
    case ControlKind::CheckBox:
    case ControlKind::Check3State: {
        auto* box = new QCheckBox(c.text, parent);
        box->setStyle(templateButtonStyle());
        box->setTristate(c.kind == ControlKind::Check3State);
        if (c.style & BS_LEFTTEXT)
            box->setLayoutDirection(Qt::RightToLeft);
        return box;
    }
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(c.text, parent);
        radio->setStyle(templateButtonStyle());
        // Exclusivity comes from the QButtonGroup that BuildControls assigns per group span, not
        // from sharing a parent widget.
        radio->setAutoExclusive(false);
        if (c.style & BS_LEFTTEXT)
            radio->setLayoutDirection(Qt::RightToLeft);
        return radio;
    }
    case ControlKind::Edit: {
        if (c.style & ES_MULTILINE) {
            auto* edit = new QPlainTextEdit(parent);
            edit->setReadOnly(c.style & ES_READONLY);
            // A horizontal scroll bar in the template means lines are not wrapped.
            edit->setLineWrapMode((c.style & WS_HSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            edit->setVerticalScrollBarPolicy((c.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            // Tab moves the focus instead of inserting a tab character.
            edit->setTabChangesFocus(true);
            edit->setPlainText(c.text);
            return edit;
        }
        auto* edit = new QLineEdit(c.text, parent);
        if (c.style & ES_PASSWORD)
            edit->setEchoMode(QLineEdit::Password);
        edit->setReadOnly(c.style & ES_READONLY);
        if (c.style & ES_NUMBER)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        // ES_CENTER wins over ES_RIGHT, as in textAlignment.
        edit->setAlignment((c.style & ES_CENTER) ? Qt::AlignHCenter : (c.style & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
        return edit;
    }
    case ControlKind::ComboBox:
    case ControlKind::DropDownList:
    case ControlKind::SimpleCombo: {
        auto* combo = new ComboBox(parent);
        // Only the drop-down list is non-editable. NoInsert keeps Enter from adding the typed text
        // as a new entry.
        combo->setEditable(c.kind != ControlKind::DropDownList);
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }
    case ControlKind::ListBox: {
        auto* list = new ListBox(parent);
        list->setSelectionMode((c.style & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                                                            : QAbstractItemView::SingleSelection);
        list->setSortingEnabled(c.style & LBS_SORT);
        // Only a list drawn with a horizontal scroll bar scrolls sideways; in the others an
        // entry too wide draws smaller.
        list->setHorizontalScrollBarPolicy((c.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        return list;
    }
    case ControlKind::ListView: {
        auto* list = new ListCtrl(parent);
        list->SetSingleSelection(c.style & LVS_SINGLESEL);
        return list;
    }
    case ControlKind::TreeView: {
        auto* tree = new TreeCtrl(parent);
        tree->SetCheckBoxes(c.style & TVS_CHECKBOXES);
        tree->setRootIsDecorated(c.style & TVS_HASLINES);
        return tree;
    }
    case ControlKind::SpinButton:
        return new SpinButton(parent);
    case ControlKind::DatePicker: {
        auto* date = new QDateEdit(parent);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        TypeByField(date);
        return date;
    }
    case ControlKind::Progress: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::Custom: {
        ControlFactory factory;
        {
            std::lock_guard lock(g_registryMutex);
            factory = controlClasses().value(c.className);
        }
        if (factory)
            if (QWidget* w = factory(c, parent))
                return w;
        // An empty widget still receives the control's ID, geometry and flags in BuildControls.
        return new QWidget(parent);
    }
    }
    // Reached only for a kind value outside the enumerators handled above.
    return new QWidget(parent);
}

}  // namespace

// A fontPoints of zero or less falls back to 9 points.
QFont TemplateFont(const DialogTemplate& dialog) {
    QFont font(dialog.fontFace);
    font.setPointSize(dialog.fontPoints > 0 ? dialog.fontPoints : 9);
    return font;
}

namespace {

// The Latin sans-serif faces that dialog templates name. Their letters set the dialog unit, and
// the Chinese faces that draw the texts here have narrower Latin letters; a face with the same
// widths (Arial's, which these faces share) measures the unit the templates were drawn with.
bool isWindowsSansFace(const QString& family) {
    static const QStringList faces = {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("MS Sans Serif"),
                                      QStringLiteral("MS Shell Dlg"), QStringLiteral("MS Shell Dlg 2"),
                                      QStringLiteral("Tahoma"), QStringLiteral("Arial")};
    return faces.contains(family, Qt::CaseInsensitive);
}

// The toolkit's standard combo is taller than the template allows where a list or field starts
// right below it. The combo gives up its padding, never its text's height; a control still under
// it then starts below it and keeps its bottom, so that its first row shows.
void fitCombosAboveTheirNeighbours(QWidget* parent, const std::vector<QComboBox*>& combos) {
    // For each combo, collect sibling widgets other than group boxes whose top lies below the
    // combo's top but within its bottom, and which overlap it horizontally. The combo then ends
    // one pixel above the highest of them.
    for (QComboBox* combo : combos) {
        const QRect rect = combo->geometry();
        std::vector<QWidget*> under;
        int bottom = rect.bottom();
        for (QObject* child : parent->children()) {
            auto* other = qobject_cast<QWidget*>(child);
            if (!other || other == combo || qobject_cast<QGroupBox*>(other))
                continue;
            const QRect o = other->geometry();
            if (o.top() > rect.top() && o.top() <= rect.bottom() && o.left() <= rect.right() && o.right() >= rect.left()) {
                under.push_back(other);
                bottom = std::min(bottom, o.top() - 1);
            }
        }
        // Example: the combo's top is 10 and its bottom 33, and a list starts at 30, so bottom
        // becomes 29 and the height 20. The height is then raised to at least font height + 4 and
        // capped at the current height.
        const int height = std::max(bottom - rect.top() + 1, combo->fontMetrics().height() + 4);
        combo->resize(rect.width(), std::min(height, rect.height()));
        for (QWidget* other : under) {
            QRect o = other->geometry();
            // A neighbour is moved only if it would still keep at least two pixels. With a font
            // height of 20 in the example above, the combo stays 24 high, so the list's top moves
            // from 30 to 34 and its bottom stays.
            if (o.top() <= combo->geometry().bottom() && o.bottom() > combo->geometry().bottom() + 1) {
                o.setTop(combo->geometry().bottom() + 1);
                other->setGeometry(o);
            }
        }
    }
}

}  // namespace

QFont MeasuringFont(const QFont& font) {
    // Any other family is used as is for measuring.
    if (!isWindowsSansFace(font.family()))
        return font;
    QFont measuring = font;
    // The first installed family of the list is used; the original family stays last so the font
    // still resolves where neither is installed.
    measuring.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), font.family()});
    return measuring;
}

DialogUnits UnitsOf(const QFont& font) {
    const QFontMetrics metrics(MeasuringFont(font));
    // The average width of the Latin letters, rounded, and the character height, as the dialog
    // manager measures them.
    const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    units.baseX = std::max(1, (width / 26 + 1) / 2);
    // Both bases are kept at least 1, so X and Y never collapse to zero for a positive size.
    units.baseY = std::max(1, metrics.height());
    return units;
}

// Registering a name again replaces its earlier factory.
void RegisterControlClass(const QString& className, ControlFactory factory) {
    std::lock_guard lock(g_registryMutex);
    controlClasses().insert(className, std::move(factory));
}

void RegisterIconResource(const QString& name, std::function<QIcon()> icon) {
    std::lock_guard lock(g_registryMutex);
    iconResources().insert(name, std::move(icon));
}

// An unregistered name gives a null QIcon; the callers above check isNull before using it.
QIcon LoadIconResource(const QString& name) {
    std::function<QIcon()> make;
    {
        std::lock_guard lock(g_registryMutex);
        make = iconResources().value(name);
    }
    return make ? make() : QIcon();
}

QSize BuildControls(QWidget* parent, const DialogTemplate& dialog, const ControlFactory& factory,
                    const std::function<void(int id)>& onCommand) {
    // The font goes on the parent before measuring, so children inherit it and the units match the
    // text they draw.
    const QFont font = TemplateFont(dialog);
    parent->setFont(font);
    const DialogUnits units = UnitsOf(font);

    QButtonGroup* group = nullptr;  // the radio group of the current group span
    // The control built just before the current one; a spin with UDS_AUTOBUDDY takes it as buddy.
    // It is null for the first control.
    QWidget* previous = nullptr;
    std::vector<QWidget*> groupBoxes;
    std::vector<QComboBox*> combos;
    for (const ControlTemplate& c : dialog.controls) {
        // The caller's factory may take over any control; null lets the standard widget be made.
        QWidget* w = factory ? factory(c, parent) : nullptr;
        if (!w)
            w = makeStandard(c, parent, units);
        // IDC_STATIC controls get no objectName, so GetDlgItem never finds them. Every control
        // gets the ID property, so GetDlgCtrlID gives -1 for statics.
        if (c.id != IDC_STATIC)
            w->setObjectName(QString::number(c.id));
        w->setProperty("tolvariControlId", c.id);

        // Width and height are differences of rounded edges, so adjacent controls stay touching.
        // For example, x 10 and cx 50 with baseX 6 give left 15 and right X(60) = 90, so the width
        // is 75.
        QRect rect = units.Rect(c.x, c.y, c.cx, c.cy);
        // A combo box's template height is that of its dropped list; the control itself takes
        // the font's standard height.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && (c.kind == ControlKind::ComboBox ||
                                                                 c.kind == ControlKind::DropDownList ||
                                                                 c.kind == ControlKind::SimpleCombo)) {
            // The control keeps the smaller of the template height and its size hint; the rest
            // sets the rows of the list. For example, 150 − 24 = 126 px over 18 px rows gives 7,
            // raised to 10.
            const int control = std::min(rect.height(), combo->sizeHint().height());
            const int row = std::max(1, QFontMetrics(combo->font()).height() + 2);
            // (never fewer rows than the toolkit's usual ten, as a short template list would be)
            combo->setMaxVisibleItems(std::max(10, (rect.height() - control) / row));
            rect.setHeight(control);
            // Combos are trimmed after the loop, because the controls below them may come later in
            // the template.
            combos.push_back(combo);
        }
        w->setGeometry(rect);
        // For icon buttons and Icon controls the text names a resource, so it is not fitted.
        if (!(c.style & BS_ICON) && c.kind != ControlKind::Icon)
            ShrinkTextToFit(w, c.kind, c.text);

        // WS_GROUP on any control ends the current radio group. A radio without WS_GROUP that
        // follows other controls still joins the earlier group.
        if (c.style & WS_GROUP)
            group = nullptr;
        if (c.kind == ControlKind::RadioButton) {
            if (!group) {
                group = new QButtonGroup(parent);
                group->setExclusive(true);
            }
            // The button's ID in the group is the control ID.
            group->addButton(static_cast<QAbstractButton*>(w), c.id);
            w->setProperty(kGroupProperty, QVariant::fromValue<QObject*>(group));
        }
        // This applies to any QAbstractButton, including factory-made ones. The lambda holds its
        // own copies of onCommand and id, and the parent as context ends the connection when the
        // parent is destroyed.
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && onCommand) {
            const int id = c.id;
            QObject::connect(button, &QAbstractButton::clicked, parent, [onCommand, id] { onCommand(id); });
        }
        if (c.kind == ControlKind::SpinButton && (c.style & UDS_AUTOBUDDY)) {
            static_cast<SpinButton*>(w)->SetBuddy(previous, c.style & UDS_SETBUDDYINT);
            // A spin drawn over its buddy sits at the buddy's right edge and the buddy gives it
            // that room, so that a click into the edit reaches the edit.
            if (previous && w->geometry().intersects(previous->geometry()))
                static_cast<SpinButton*>(w)->AlignToBuddy();
        }
        if (c.kind == ControlKind::GroupBox)
            groupBoxes.push_back(w);

        // WS_TABSTOP and the listed kinds take StrongFocus. Other buttons can still get the focus
        // by a click but are skipped by Tab, and everything else never takes focus.
        w->setFocusPolicy((c.style & WS_TABSTOP) || c.kind == ControlKind::Edit ||
                                  c.kind == ControlKind::ComboBox || c.kind == ControlKind::DropDownList ||
                                  c.kind == ControlKind::ListView || c.kind == ControlKind::TreeView ||
                                  c.kind == ControlKind::ListBox || c.kind == ControlKind::DatePicker ||
                                  c.kind == ControlKind::Custom
                              ? Qt::StrongFocus
                              : (qobject_cast<QAbstractButton*>(w) ? Qt::ClickFocus : Qt::NoFocus));
        w->setEnabled(!(c.style & WS_DISABLED));
        w->setVisible(!(c.style & WS_HIDDEN));
        previous = w;
    }
    // Runs after the loop so every neighbour below a combo already has its geometry.
    fitCombosAboveTheirNeighbours(parent, combos);
    // Group boxes are drawn behind the controls they frame, whatever their template order.
    for (QWidget* box : groupBoxes)
        box->lower();
    // For example, a template cx of 200 with baseX 6 gives X(200) = (1200+2)/4 = 300 px.
    return {units.X(dialog.cx), units.Y(dialog.cy)};
}

// Searches direct children only, by the objectName BuildControls sets; controls nested in other
// widgets are not found.
QWidget* GetDlgItem(const QWidget* parent, int id) {
    if (!parent || id == IDC_STATIC)
        return nullptr;
    return parent->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

// Gives -1 for null and for widgets that did not come from a template.
int GetDlgCtrlID(const QWidget* control) {
    if (!control)
        return -1;
    const QVariant id = control->property("tolvariControlId");
    return id.isValid() ? id.toInt() : -1;
}

QButtonGroup* RadioGroupOf(const QWidget* radio) {
    // Null when the widget has no group property or the stored object is not a QButtonGroup.
    return radio ? qobject_cast<QButtonGroup*>(radio->property(kGroupProperty).value<QObject*>()) : nullptr;
}

}  // namespace platform::ui
