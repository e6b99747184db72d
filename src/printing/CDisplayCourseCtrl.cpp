#include "printing/CDisplayCourseCtrl.h"

#include "controls/WindowClasses.h"
#include "data/SchoolRecord.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/FontConversion.h"
#include "platform/gdi/Resolution.h"
#include "platform/gdi/Shapes.h"
#include "printing/sheet/SheetFonts.h"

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
        sheet, [](const LOGFONTW& font, const QString& text) { return gdi::GetTextExtent(gdi::ToQFont(font), text).width(); },
        m_Xianshi, m_BiaoFont);
}

void CDisplayCourseCtrl::DrawSheet(QPainter& painter, const COURSEBIAO& sheet, double scale) const {
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    const gdi::GdiPen pen = gdi::GdiPen::SolidPen(Qt::black);
    const QBrush brush(Qt::white);
    for (const SheetDrawOp& op : SheetDrawList(sheet, m_Xianshi)) {
        switch (op.kind) {
        case SheetDrawOp::Frame: gdi::Rectangle(painter, op.rect, pen, brush); break;
        case SheetDrawOp::Diagonal:
            gdi::Line(painter, QPoint(op.rect.left, op.rect.top), QPoint(op.rect.right, op.rect.bottom), pen);
            break;
        case SheetDrawOp::Text: {
            LOGFONTW font = op.font;
            font.lfHeight = static_cast<int>(std::trunc(font.lfHeight * scale));
            font.lfWidth = 0;
            painter.setFont(gdi::ToQFont(font));
            painter.setPen(Qt::black);
            const unsigned align = op.align == SheetDrawOp::Centre ? gdi::DT_CENTER
                                   : op.align == SheetDrawOp::Right ? gdi::DT_RIGHT
                                                                    : gdi::DT_LEFT;
            gdi::DrawText(painter, op.text, op.rect, align | gdi::DT_VCENTER | gdi::DT_SINGLELINE | gdi::DT_NOPREFIX);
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
