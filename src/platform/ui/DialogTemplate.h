#pragma once

#include <QString>

#include <vector>

// A dialog described as data: its size in dialog units, its font and its controls, each with a
// numeric ID, a kind, a text, a rectangle in dialog units and style flags. The builder
// (DialogBuilder.h) turns a template into widgets placed where the template says.
namespace platform::ui {

enum class ControlKind {
    Static,        // text label
    Icon,          // static picture (the text names the resource)
    Frame,         // static rectangle or sunken frame
    EtchedLine,    // horizontal etched separator
    EtchedVLine,   // vertical etched separator
    GroupBox,
    PushButton,
    DefPushButton,  // the dialog's default push button
    CheckBox,       // automatic check box
    Check3State,    // automatic three-state check box
    RadioButton,    // automatic radio button
    Edit,           // single-line edit (ES_MULTILINE makes it a text area)
    ComboBox,       // drop-down combo with an edit
    DropDownList,   // drop-down list without an edit
    SimpleCombo,    // list always shown, with an edit
    ListBox,
    ListView,       // list view; LVS_REPORT for the report mode with columns
    TreeView,       // tree view; TVS_CHECKBOXES for check boxes
    SpinButton,     // up-down control, usually bound to the edit before it
    DatePicker,
    Progress,
    Custom,  // a control of the program's own, made by the dialog (see Dialog::CreateCustomControl)
};

// Style flags; the numbers are ours, the names are the usual dialog-template ones so that the
// template data reads plainly.
enum ControlStyle : unsigned {
    WS_GROUP = 1u << 0,       // starts a group (radio buttons up to the next group start)
    WS_TABSTOP = 1u << 1,
    WS_HIDDEN = 1u << 2,      // created invisible
    WS_DISABLED = 1u << 3,
    WS_BORDER = 1u << 4,
    WS_VSCROLL = 1u << 5,
    WS_HSCROLL = 1u << 6,
    ES_PASSWORD = 1u << 7,
    ES_MULTILINE = 1u << 8,
    ES_READONLY = 1u << 9,
    ES_NUMBER = 1u << 10,
    ES_CENTER = 1u << 11,
    ES_RIGHT = 1u << 12,
    ES_WANTRETURN = 1u << 13,
    SS_CENTER = 1u << 14,     // also BS_CENTER for buttons
    SS_RIGHT = 1u << 15,
    SS_CENTERIMAGE = 1u << 16,  // text vertically centred
    SS_SUNKEN = 1u << 17,
    BS_FLAT = 1u << 18,
    BS_ICON = 1u << 19,
    BS_LEFTTEXT = 1u << 20,
    BS_PUSHLIKE = 1u << 21,
    LVS_REPORT = 1u << 22,
    LVS_SINGLESEL = 1u << 23,
    LVS_SHOWSELALWAYS = 1u << 24,
    LVS_NOSORTHEADER = 1u << 25,
    TVS_CHECKBOXES = 1u << 26,
    TVS_HASLINES = 1u << 27,  // lines and buttons of the tree
    UDS_AUTOBUDDY = 1u << 28,     // the spin button takes the control before it as buddy
    UDS_SETBUDDYINT = 1u << 29,   // and writes its position there as text
    LBS_SORT = 1u << 30,          // also CBS_SORT
    LBS_EXTENDEDSEL = 1u << 31,   // also multiple selection of a list box
};

struct ControlTemplate {
    int id = -1;  // -1: a control the program never addresses (IDC_STATIC)
    ControlKind kind = ControlKind::Static;
    QString text;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    unsigned style = 0;
    QString className;  // custom controls: the window class the template names
};

enum DialogStyle : unsigned {
    DS_CAPTION = 1u << 0,
    DS_SYSMENU = 1u << 1,
    DS_MINIMIZEBOX = 1u << 2,
    DS_MAXIMIZEBOX = 1u << 3,
    DS_THICKFRAME = 1u << 4,  // resizable
    DS_CHILD = 1u << 5,       // a form or bar inside another window, not a top-level dialog
    DS_MODALFRAME = DS_CAPTION | DS_SYSMENU,
};

struct DialogTemplate {
    int id = 0;
    QString caption;
    int cx = 0, cy = 0;  // dialog units
    QString fontFace = QStringLiteral("宋体");
    int fontPoints = 9;
    unsigned style = DS_MODALFRAME;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* Find(int controlId) const {
        for (const auto& c : controls)
            if (c.id == controlId)
                return &c;
        return nullptr;
    }
};

// Standard command IDs of dialogs and of the common controls.
enum : int {
    IDC_STATIC = -1,
};

}  // namespace platform::ui
