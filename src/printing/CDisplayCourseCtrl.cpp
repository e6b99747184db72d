#include "printing/CDisplayCourseCtrl.h"

#include "controls/WindowClasses.h"
#include "data/SchoolRecord.h"
#include "platform/gdi/FontConversion.h"
#include "platform/gdi/Resolution.h"
#include "platform/gdi/Shapes.h"
#include "printing/sheet/SheetFonts.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace gdi = platform::gdi;

int SheetScreenDpi() { return gdi::ScreenLogPixelsY(); }

CDisplayCourseCtrl::CDisplayCourseCtrl(QWidget* parent) : CDialogScrollView(parent) {
    controls::RegisterWindowClass(QStringLiteral("CDisplayCourseCtrl"));
    setObjectName(QStringLiteral("CDisplayCourseCtrl"));
    // The menu colour shows around the page and where the title and band have no rectangle.
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Button));
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int CDisplayCourseCtrl::LogPixelsX() const { return SheetScreenDpi(); }
int CDisplayCourseCtrl::LogPixelsY() const { return SheetScreenDpi(); }

void CDisplayCourseCtrl::BuildSheet(const CSchoolRecord& school, RECT page) {
    OnInitialUpdate();
    if (BuildSheetGrid(m_Sheet, school, page, *this))
        viewport()->update();
}

void CDisplayCourseCtrl::LayoutSheet(COURSEBIAO& sheet, RECT page) {
    LayoutSheetRects(sheet, page, *this);
    viewport()->update();
}

void CDisplayCourseCtrl::FitSheetFonts(const QPaintDevice*, COURSEBIAO& sheet) const {
    // Font records hold device pixels, so a text measures the same on any device of the
    // screen's resolution; the sheet is always fitted in screen pixels.
    FitSheetFontsWith(
        sheet, [this](const LOGFONTW& font, const QString& text) { return SheetTextWidth(m_Fonts, font, text); },
        m_Xianshi, m_BiaoFont);
}

void CDisplayCourseCtrl::DrawSheet(QPainter& painter, const COURSEBIAO& sheet, double scale) const {
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    const gdi::GdiPen pen = gdi::GdiPen::SolidPen(Qt::black);
    const QBrush brush(Qt::white);
    // On paper (a vector device) frames and the diagonal are drawn as lines one device pixel
    // wide: the same marks as the pixel-exact screen drawing, in a fraction of the page data.
    // The paper is white already and no text reaches into a neighbour, so nothing is cleared.
    const bool onPaper = painter.paintEngine() && painter.paintEngine()->type() != QPaintEngine::Raster;
    const QPen paperPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    if (onPaper) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
    }
    for (const SheetDrawOp& op : SheetDrawList(sheet, m_Xianshi)) {
        switch (op.kind) {
        case SheetDrawOp::Frame:
            if (!onPaper) {
                gdi::Rectangle(painter, op.rect, pen, brush);
            } else if (!op.rect.IsRectEmpty()) {
                painter.setPen(paperPen);
                painter.drawRect(QRect(op.rect.left, op.rect.top, op.rect.Width() - 1, op.rect.Height() - 1));
            }
            break;
        case SheetDrawOp::Diagonal:
            if (!onPaper) {
                gdi::Line(painter, QPoint(op.rect.left, op.rect.top), QPoint(op.rect.right, op.rect.bottom), pen);
            } else {
                painter.setPen(paperPen);
                painter.drawLine(QPoint(op.rect.left, op.rect.top), QPoint(op.rect.right, op.rect.bottom));
            }
            break;
        case SheetDrawOp::Text: {
            LOGFONTW font = op.font;
            font.lfHeight = static_cast<int>(std::trunc(font.lfHeight * scale));
            font.lfWidth = 0;
            painter.setPen(Qt::black);
            DrawSheetText(painter, m_Fonts.Font(font), op.text, op.rect, op.align);
            break;
        }
        }
    }
    painter.restore();
}

void CDisplayCourseCtrl::SetSheet(const COURSEBIAO& sheet) {
    m_Sheet = sheet;
    FitSheetFonts(nullptr, m_Sheet);
    viewport()->update();
}

void CDisplayCourseCtrl::OnDraw(QPainter& painter) { DrawSheet(painter, m_Sheet, 1.0); }
