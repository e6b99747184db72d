/*
 * A dialog that edits a DAYINGYEMIAN page record: four margins in millimetres, the paper type with
 * its size text, and the orientation. On init, the margins and size text go to the controls, and
 * the paper list is filled and set from the record's paper code. Picking a paper updates the code
 * and the size text, and the radio buttons set the orientation. OK reads the margins, derives the
 * paper's width and height from code and orientation, and refuses margins that leave no printable
 * area.
 */
#include "printing/CSetCourseBiaoDayingYemian.h"

#include "res/Dialog177.h"

#include <QComboBox>

namespace ui = platform::ui;

CSetCourseBiaoDayingYemian::CSetCourseBiaoDayingYemian() : Dialog(res::Dialog177()) {
    OnCommandId(1139, [this] { OnLandscape(); });
    OnCommandId(1140, [this] { OnPortrait(); });
    OnCommandId(ui::IDOK, [this] { OnBnClickedOk(); });
}

QComboBox* CSetCourseBiaoDayingYemian::paperList() const { return Item<QComboBox>(1138); }

// The margins are read into a copy, so a single non-numeric field leaves the whole record
// unchanged.
bool CSetCourseBiaoDayingYemian::DoDataExchange(bool save) {
    if (!save) {
        SetDlgItemInt(1135, m_Yemian.marginTopMm);
        SetDlgItemInt(1136, m_Yemian.marginBottomMm);
        SetDlgItemInt(1137, m_Yemian.marginLeftMm);
        SetDlgItemInt(1083, m_Yemian.marginRightMm);
        SetDlgItemText(1141, m_strSize);
        return true;
    }
    DAYINGYEMIAN read = m_Yemian;
    if (!GetDlgItemInt(1135, read.marginTopMm) || !GetDlgItemInt(1136, read.marginBottomMm) ||
        !GetDlgItemInt(1137, read.marginLeftMm) || !GetDlgItemInt(1083, read.marginRightMm))
        return false;
    m_Yemian = read;
    m_strSize = GetDlgItemText(1141);
    return true;
}

bool CSetCourseBiaoDayingYemian::OnInitDialog() {
    DoDataExchange(false);
    QComboBox* list = paperList();
    {
        // Signals stay blocked while the list is filled and its index set, which happens before
        // the handler is connected.
        const QSignalBlocker block(list);
        // Each item is inserted at the top, so the list reads A4, A3, 16k.
        list->insertItem(0, QStringLiteral("16k"), PAPER_16K);
        list->insertItem(0, QStringLiteral("A3"), PAPER_A3);
        list->insertItem(0, QStringLiteral("A4"), PAPER_A4);
        const QString wanted = m_Yemian.paperCode == PAPER_A3   ? QStringLiteral("A3")
                               : m_Yemian.paperCode == PAPER_A4 ? QStringLiteral("A4")
                               : m_Yemian.paperCode == PAPER_16K ? QStringLiteral("16K")
                                                                 : QString();
        // MatchFixedString ignores case, so 16K finds the 16k item; an unknown paper code leaves
        // nothing selected.
        list->setCurrentIndex(wanted.isEmpty() ? -1 : list->findText(wanted, Qt::MatchFixedString));
    }
    connect(list, &QComboBox::activated, this, [this] { OnPaperChange(); });
    // This call is made once by hand so that the size text matches the preselected paper.
    OnPaperChange();
    // Any orientation other than landscape shows as portrait.
    CheckRadioButton(1139, 1140, m_Yemian.orientation == ORIENT_LANDSCAPE ? 1139 : 1140);
    return true;
}

void CSetCourseBiaoDayingYemian::OnPaperChange() {
    QComboBox* list = paperList();
    const int index = list->currentIndex();
    // With nothing selected, the code and the size text stay as they are.
    if (index < 0)
        return;
    m_Yemian.paperCode = list->itemData(index).toInt();
    switch (m_Yemian.paperCode) {
    case PAPER_A3: m_strSize = QStringLiteral("29.7cm×42cm"); break;
    case PAPER_A4: m_strSize = QStringLiteral("21cm×29.7cm"); break;
    case PAPER_16K: m_strSize = QStringLiteral("19.5cm×27cm"); break;
    // Any other paper code keeps the previous size text.
    default: break;
    }
    // This rewrites every field from the members, the margin boxes included.
    DoDataExchange(false);
}

void CSetCourseBiaoDayingYemian::OnLandscape() { m_Yemian.orientation = ORIENT_LANDSCAPE; }
void CSetCourseBiaoDayingYemian::OnPortrait() { m_Yemian.orientation = ORIENT_PORTRAIT; }

void CSetCourseBiaoDayingYemian::OnBnClickedOk() {
    QComboBox* list = paperList();
    if (list->currentIndex() < 0) {
        ui::MessageBox(this, QStringLiteral("请选择纸张类型!"), QStringLiteral("提示"), ui::MB_OK);
        return;
    }
    // A margin that is not a number keeps the dialog open without a message.
    if (!DoDataExchange(true))
        return;
    m_Yemian.paperCode = list->itemData(list->currentIndex()).toInt();
    // Width and height follow from the paper code and orientation, and the margin check below uses
    // them.
    PaperSizeMm(m_Yemian.paperCode, m_Yemian.orientation, m_Yemian.paperWidthMm, m_Yemian.paperHeightMm);
    // Margins that meet or cross leave nothing to print on: every text of the sheet would get a
    // height of zero or less. They are refused here, while the user can still change them.
    const DAYINGYEMIAN& y = m_Yemian;
    const bool negative = y.marginTopMm < 0 || y.marginBottomMm < 0 || y.marginLeftMm < 0 || y.marginRightMm < 0;
    // Example: with a paper height of 200 mm, top 100 and bottom 100 sum to 200 and are refused,
    // while 99 and 100 pass.
    if (negative || y.marginTopMm + y.marginBottomMm >= y.paperHeightMm ||
        y.marginLeftMm + y.marginRightMm >= y.paperWidthMm) {
        ui::MessageBox(this,
                       QStringLiteral("边距不合适,纸上没有可打印的地方!\r\n边距不能小于0;上下边距之和须小于纸高%1毫米,"
                                      "左右边距之和须小于纸宽%2毫米。")
                           .arg(y.paperHeightMm)
                           .arg(y.paperWidthMm),
                       QStringLiteral("提示"), ui::MB_OK);
        return;
    }
    EndDialog(ui::IDOK);
}
