#pragma once

// The numbers the spreadsheet automation used for alignments, borders and colours. Callers keep
// passing these, so exports read like the sheets they reproduce; the workbook model checks them.
namespace platform::sheet {

// Horizontal and vertical alignment.
constexpr int xlGeneral = 1;
constexpr int xlLeft = -4131;
constexpr int xlCenter = -4108;
constexpr int xlRight = -4152;
constexpr int xlFill = 5;
constexpr int xlJustify = -4130;
constexpr int xlCenterAcrossSelection = 7;
constexpr int xlDistributed = -4117;
constexpr int xlTop = -4160;
constexpr int xlBottom = -4107;

// Border items of a range.
constexpr int xlDiagonalDown = 5;
constexpr int xlDiagonalUp = 6;
constexpr int xlEdgeLeft = 7;
constexpr int xlEdgeTop = 8;
constexpr int xlEdgeBottom = 9;
constexpr int xlEdgeRight = 10;
constexpr int xlInsideVertical = 11;
constexpr int xlInsideHorizontal = 12;

// Border weights.
constexpr int xlHairline = 1;
constexpr int xlThin = 2;
constexpr int xlMedium = -4138;
constexpr int xlThick = 4;

// Border line styles.
constexpr int xlLineStyleNone = -4142;
constexpr int xlContinuous = 1;
constexpr int xlDash = -4115;
constexpr int xlDot = -4118;
constexpr int xlDouble = -4119;
constexpr int xlDashDot = 4;
constexpr int xlDashDotDot = 5;
constexpr int xlSlantDashDot = 13;

// Colour index meaning "the automatic colour" (black for text and lines).
constexpr int xlColorIndexAutomatic = -4105;

// Underline styles.
constexpr int xlUnderlineStyleNone = -4142;
constexpr int xlUnderlineStyleSingle = 2;
constexpr int xlUnderlineStyleDouble = -4119;
constexpr int xlUnderlineStyleSingleAccounting = 4;
constexpr int xlUnderlineStyleDoubleAccounting = 5;

// The size limits of a worksheet.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

}  // namespace platform::sheet
