#pragma once

#include "data/Records.h"

#include <QString>

#include <vector>

// The timetable sheet: one printed page of the week of a class or a teacher, every text with
// the rectangle it occupies and the font fitted to it. Plain values throughout: a copy shares
// nothing with its source, so a sheet can be laid out for another device and drawn again.

// One laid-out text.
struct STR_RCT {
    QString text;
    RECT rect;
    LOGFONTW font;
};

// The information band between the title and the grid.
struct COURSEBIAOHEAD {
    QString nameLine;      // "  班级: …" or "  教师: …"
    QString subjectsLine;  // "任教学科:…" on teacher sheets
    COleDateTime printDate = COleDateTime::GetCurrentTime();
    QString dateText;
    int totalPeriods = 0;
    LOGFONTW nameFont;
    LOGFONTW subjectsFont;
    LOGFONTW dateFont;
    LOGFONTW totalFont;
    RECT rect;
};

// One part-of-day block of the label column.
struct COURSEBIAOWUBIE {
    int id = -1;
    QString label;
    LOGFONTW labelFont;
    std::vector<STR_RCT> periodLabels;
    RECT strip;
};

// One cell of the grid: the lesson (or its odd-week side) and the even-week side.
struct COURSEBIAOKEJIE {
    COURSECELLTEXT_HALF half1;
    COURSECELLTEXT_HALF half2;
    int Xingqi = 0;
    int Kejie = 0;
    int Wubie = 0;
    RECT rect;
    int kind = 0;  // 1 ordinary, 2 combined class, 3 odd/even pair, 4 subject only; else no text

    int Code() const { return Xingqi * 100 + Wubie * 10 + Kejie; }
};

struct COURSEBIAO {
    RECT page;
    int ready = 0;
    STR_RCT title;
    COURSEBIAOHEAD head;
    STR_RCT corner;
    std::vector<STR_RCT> dayHeads;
    COURSEBIAOWUBIE morning;
    COURSEBIAOWUBIE afternoon;
    COURSEBIAOWUBIE evening;
    STR_RCT middayBreak;
    STR_RCT activityBreak;
    std::vector<COURSEBIAOKEJIE> cells;

    // Replaces both halves and the kind of the first cell whose slot code equals the arguments';
    // a slot the sheet does not have changes nothing.
    void SetKejie(int Xingqi, int Kejie, int Wubie, COURSECELLTEXT text, int kind);
};

// The user's font choices for sheets. A chosen font counts as set when its height is not 0.
struct COURSEBIAOFONT {
    int autoSize = 1;
    LOGFONTW titleFont = unsetFont();
    LOGFONTW line1Font = unsetFont();
    LOGFONTW line2Font = unsetFont();

    static LOGFONTW unsetFont() {
        LOGFONTW f;
        f.lfCharSet = platform::gdi::DEFAULT_CHARSET;
        return f;
    }
};

// What a sheet shows, the four check boxes above the preview.
struct COURSEBIAOXIANSHI {
    int subjectOnly = 0;
    int showTotalPeriods = 1;
    int showSubjectsTaught = 1;
    int eveningTeacherOnly = 0;

    bool operator==(const COURSEBIAOXIANSHI&) const = default;
};

// Paper and margins of printed sheets, in whole millimetres.
struct DAYINGYEMIAN {
    int paperWidthMm = 297;
    int paperHeightMm = 210;
    int marginTopMm = 20;
    int marginBottomMm = 20;
    int marginLeftMm = 20;
    int marginRightMm = 20;
    int paperCode = 9;    // 9 A4, 8 A3, 13 16K
    int orientation = 2;  // 1 portrait, 2 landscape

    bool operator==(const DAYINGYEMIAN&) const = default;
};

enum : int { PAPER_A3 = 8, PAPER_A4 = 9, PAPER_16K = 13 };
enum : int { ORIENT_PORTRAIT = 1, ORIENT_LANDSCAPE = 2 };

// Width and height in millimetres of a paper in an orientation; false for an unknown code.
bool PaperSizeMm(int paperCode, int orientation, int& widthMm, int& heightMm);

// A page in device pixels: the paper's size and its printable rectangle inside the margins, each
// length converted on its own (mm × pixels per inch ÷ 25.4, truncated).
struct PagePixels {
    int width = 0;
    int height = 0;
    RECT printable;
};
PagePixels PageInPixels(const DAYINGYEMIAN& page, int logPixelsX, int logPixelsY);

// "%d年%d月%d日" of a date; -1 for each part of an invalid one.
QString SheetDateText(const COleDateTime& date);
// The title after the school name on the opening day: the school term and "课程表".
QString SchoolTermText(const COleDateTime& today);
