#pragma once

#include "data/Records.h"

#include <QMetaType>

#include <cstdint>

class QWidget;
class CCourseButton;
class CRestrictedButton;

namespace controls {

// The header every notification block starts with: the sending cell, its control ID and the code.
struct NMHDR {
    QWidget* hwndFrom = nullptr;
    std::uintptr_t idFrom = 0;
    unsigned code = 0;
};

}  // namespace controls

// A lesson button's notification: the point is in the button's client coordinates; the lesson
// is a copy taken at the moment of the notification.
struct NMCOURSEBUTTON {
    controls::NMHDR hdr;
    int x = 0;
    int y = 0;
    tagCOURSEALL course;
    CCourseButton* sender = nullptr;
};

// A restriction cell's notification; x and y mean something in the left-click report only.
struct NMRESTRICTEDBUTTON : controls::NMHDR {
    tagTIMESLICE Timeslice;
    CRestrictedButton* sender = nullptr;
    int x = 0;
    int y = 0;
};

Q_DECLARE_METATYPE(NMCOURSEBUTTON)
Q_DECLARE_METATYPE(NMRESTRICTEDBUTTON)
