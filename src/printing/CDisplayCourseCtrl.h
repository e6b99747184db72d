#pragma once

#include "controls/CDialogScrollView.h"
#include "printing/sheet/CourseBiao.h"
#include "printing/SheetPainter.h"
#include "printing/sheet/SheetLayout.h"

class CSchoolRecord;
class QPaintDevice;
class QPainter;

// The preview of the timetable print window: one sheet at the size of the printed page, and the
// operations every user of sheets relies on: building the grid, laying it out on a page, fitting
// its fonts on a device and drawing it on any painter with a font scale.
class CDisplayCourseCtrl : public CDialogScrollView, public SheetRatios {
    Q_OBJECT
public:
    explicit CDisplayCourseCtrl(QWidget* parent = nullptr);

    void BuildSheet(const CSchoolRecord& school, RECT page);
    void LayoutSheet(COURSEBIAO& sheet, RECT page);
    // Measures on `device` (null: the control's own screen); writes fonts only.
    void FitSheetFonts(const QPaintDevice* device, COURSEBIAO& sheet) const;
    void DrawSheet(QPainter& painter, const COURSEBIAO& sheet, double scale) const;
    void SetSheet(const COURSEBIAO& sheet);
    COURSEBIAO GetSheet() const { return m_Sheet; }

    // The screen's resolution as this control's device reports it (pinned in tests).
    int LogPixelsX() const;
    int LogPixelsY() const;

    COURSEBIAO m_Sheet;
    COURSEBIAOXIANSHI m_Xianshi;
    COURSEBIAOFONT m_BiaoFont;

    void OnDraw(QPainter& painter) override;

private:
    // Fonts of the records fitted and drawn so far; a print of every class reuses a few dozen.
    mutable SheetFontCache m_Fonts;
};

// Pixels per inch of the screen for sheets: the drawing kit's screen resolution, used for both
// directions.
int SheetScreenDpi();
