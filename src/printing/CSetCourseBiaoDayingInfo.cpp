/*
 * A dialog that edits the semester text of the title, the print date, and the three sheet fonts
 * with the auto-size flag of a COURSEBIAOFONT. The font buttons open a chooser on one font record
 * and write the record back only on OK. The date and semester move between the members and the
 * controls through DoDataExchange: they are loaded on init and saved when OK closes the dialog.
 */
#include "printing/CSetCourseBiaoDayingInfo.h"

#include "platform/gdi/FontConversion.h"
#include "printing/CDisplayCourseCtrl.h"
#include "res/Dialog176.h"

#include <QDateEdit>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>

#include <cmath>

namespace {

// One chooser is shared by every instance; while it is empty, chooseFont opens the system dialog.
CSetCourseBiaoDayingInfo::FontChooser& chooserHook() {
    static CSetCourseBiaoDayingInfo::FontChooser hook;
    return hook;
}

// The system font dialog on a record: the em height in screen pixels, weight and effects.
bool systemFontDialog(QWidget* owner, LOGFONTW& font) {
    // A record with a height of zero starts the dialog from 12-point 宋体 instead.
    QFont start = font.lfHeight != 0 ? platform::gdi::ToQFont(font) : QFont(QStringLiteral("宋体"), 12);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, owner, QString());
    if (!ok)
        return false;
    LOGFONTW out;
    // A font chosen in points becomes pixels at the screen resolution: 12 points at 96 dpi give 16
    // pixels, which is stored as lfHeight −16.
    const double px = chosen.pixelSize() > 0 ? chosen.pixelSize() : chosen.pointSizeF() * SheetScreenDpi() / 72.0;
    out.lfHeight = -static_cast<int>(std::lround(px));
    // Bold maps to FW_BOLD, a weight of DemiBold or more that is not bold maps to 600, and
    // anything lighter maps to 400.
    out.lfWeight = chosen.bold() ? platform::gdi::FW_BOLD : chosen.weight() >= QFont::DemiBold ? 600 : 400;
    out.lfItalic = chosen.italic() ? 1 : 0;
    out.lfUnderline = chosen.underline() ? 1 : 0;
    out.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
    out.lfCharSet = platform::gdi::DEFAULT_CHARSET;
    // The face name is cut to 31 characters.
    out.lfFaceName = chosen.family().left(31);
    font = out;
    return true;
}

QDate toQDate(const COleDateTime& d) {
    // An invalid date shows as today.
    return d.GetStatus() == COleDateTime::valid ? QDate(d.GetYear(), d.GetMonth(), d.GetDay()) : QDate::currentDate();
}

}  // namespace

void CSetCourseBiaoDayingInfo::SetFontChooserForTesting(FontChooser chooser) { chooserHook() = std::move(chooser); }

CSetCourseBiaoDayingInfo::CSetCourseBiaoDayingInfo()
    : Dialog(res::Dialog176()), m_PrintDate(COleDateTime::GetCurrentTime()) {
    OnCommandId(1015, [this] { OnTitleFont(); });
    OnCommandId(1016, [this] { OnCellLine1Font(); });
    OnCommandId(1017, [this] { OnCellLine2Font(); });
    OnCommandId(1110, [this] { OnAutoSize(); });
    OnCommandId(platform::ui::IDOK, [this] { OnBnClickedOk(); });
}

void CSetCourseBiaoDayingInfo::DoDataExchange(bool save) {
    auto* date = Item<QDateEdit>(1132);
    auto* edit = Item<QLineEdit>(1078);
    if (save) {
        const QDate d = date->date();
        // The date keeps the time of day it had.
        const int h = m_PrintDate.GetStatus() == COleDateTime::valid ? m_PrintDate.GetHour() : 0;
        const int m = m_PrintDate.GetStatus() == COleDateTime::valid ? m_PrintDate.GetMinute() : 0;
        const int s = m_PrintDate.GetStatus() == COleDateTime::valid ? m_PrintDate.GetSecond() : 0;
        // When the stored date is invalid, the new date takes midnight.
        m_PrintDate = COleDateTime(d.year(), d.month(), d.day(), h, m, s);
        m_strSemester = edit->text();
    } else {
        date->setDisplayFormat(QStringLiteral("yyyy'年'M'月'd'日'"));
        date->setDate(toQDate(m_PrintDate));
        edit->setText(m_strSemester);
    }
}

bool CSetCourseBiaoDayingInfo::OnInitDialog() {
    DoDataExchange(false);
    CheckDlgButton(1110, m_BiaoFont.autoSize);
    return true;
}

void CSetCourseBiaoDayingInfo::chooseFont(LOGFONTW& font) {
    // The chooser edits a copy, so cancelling leaves the record as it was.
    LOGFONTW working = font;
    const bool ok = chooserHook() ? chooserHook()(this, working) : systemFontDialog(this, working);
    if (ok)
        font = working;
}

void CSetCourseBiaoDayingInfo::OnTitleFont() { chooseFont(m_BiaoFont.titleFont); }
void CSetCourseBiaoDayingInfo::OnCellLine1Font() { chooseFont(m_BiaoFont.line1Font); }
void CSetCourseBiaoDayingInfo::OnCellLine2Font() { chooseFont(m_BiaoFont.line2Font); }
// The flag follows the check box, as 0 or 1.
void CSetCourseBiaoDayingInfo::OnAutoSize() { m_BiaoFont.autoSize = IsDlgButtonChecked(1110) ? 1 : 0; }

void CSetCourseBiaoDayingInfo::OnBnClickedOk() {
    // The controls are saved without any check before the dialog closes with OK.
    DoDataExchange(true);
    EndDialog(platform::ui::IDOK);
}
