#pragma once

// The numbers the grid controls and their owners agree on: notification codes, control IDs,
// timer IDs and menu commands. Owners match notifications by these, as the controls send them.

// Lesson buttons (control ID 100), passed on unchanged by the lesson grid.
enum CourseButtonCode : unsigned {
    NM_COURSE_LBUTTONDOWN = 0x1393,
    NM_COURSE_LBUTTONUP = 0x1394,
    NM_COURSE_RBUTTONDOWN = 0x1395,
    NM_COURSE_RBUTTONUP = 0x1396,
    NM_COURSE_MOUSEENTER = 0x1397,
    NM_COURSE_MOUSELEAVE = 0x1398,
};

// The same six events of a button of the lesson strip, as the strip passes them on. Right
// button up and down are not in the order of the button's codes.
enum CourseStripCode : unsigned {
    NM_STRIP_LBUTTONDOWN = 0x13D8,
    NM_STRIP_LBUTTONUP = 0x13D9,
    NM_STRIP_RBUTTONUP = 0x13DA,
    NM_STRIP_RBUTTONDOWN = 0x13DB,
    NM_STRIP_MOUSEENTER = 0x13DC,
    NM_STRIP_MOUSELEAVE = 0x13DD,
};

// Slot-state cells (control ID 1231).
enum RestrictedButtonCode : unsigned {
    NM_RESTRICTED_LCLICK = 40010,        // 0x9C4A
    NM_RESTRICTED_RESERVED = 40011,      // never sent
    NM_RESTRICTED_STATECHANGED = 40017,  // 0x9C51
};

enum GridControlID : int {
    IDC_COURSE_CELL = 100,
    IDC_RESTRICTED_CELL = 1231,
    IDC_GRID_STATIC = 0xFFFF,
    IDC_COURSE_STRIP = 1125,  // the strip's control on the adjustment form
};

// The slot state of a restriction cell, as stored in the Tag column.
enum SlotState : int {
    SlotAllowed = 0,    // 可排
    SlotPreferred = 1,  // 尽量排
    SlotFixed = 2,      // 一定排
    SlotAvoided = 3,    // 尽量不排
    SlotForbidden = 4,  // 不可排
};

// What a lesson cell shows, which chooses the layout of its texts.
enum LessonKind : int {
    LessonEmpty = 0,
    LessonOrdinary = 1,
    LessonCombined = 2,
    LessonOddEven = 3,
    LessonSelfStudy = 4,
};

// The cell mark the adjustment window gives a lesson cell.
enum CellMark : int { MarkNone = 0, MarkAllowed = 1, MarkRefused = 2 };

// Menu commands of a restriction cell's popup menu.
enum RestrictedMenuCommand : int {
    ID_RES_KEPAI = 3221,
    ID_RES_JINLIANGBUPAI = 3222,
    ID_RES_BUKEPAI = 3223,
    ID_RES_YIDINGPAI = 3224,
    ID_RES_JINLIANGPAI = 3225,
};

enum GridTimerID : int {
    TIMER_COURSE_HOVER = 4011,
    TIMER_RESTRICTED_HOVER = 3400,
    TIMER_TIP_SETTLE = 500,
    TIMER_TIP_WATCH = 501,
};

namespace controls {

// Window styles a creator passes to the cells' creation; only these two are looked at.
enum WindowStyle : unsigned {
    WS_CHILD = 0x40000000u,
    WS_VISIBLE = 0x10000000u,
};

}  // namespace controls
