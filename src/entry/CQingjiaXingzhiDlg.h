#pragma once

#include "entry/CEntryDlg.h"

#include "data/EntityIndex.h"

// The leave types (QingjiaXingzhi) that substitution records name. A new leave type takes the
// lowest ID free in the list, so the ID of a stored type deleted since the last save comes back
// at once and the save rewrites that row's names. Adding asks nothing about duplicate names and
// keeps the typed texts, so several types can be entered quickly.
class CQingjiaXingzhiDlg : public entry::CEntryDlg<CInfoIndex> {
public:
    explicit CQingjiaXingzhiDlg(QWidget* parent = nullptr);

    static entry::EntryEntity<tagQINGJIAXINGZHI> Entity();
    static entry::EntryDlgTraits DlgTraits();

    CInfoIndex& m_QingjiaSaved = m_Saved;
    CInfoIndex& m_QingjiaAll = m_All;
    CInfoIndex& m_QingjiaInsert = m_Insert;
    CInfoIndex& m_QingjiaUpdate = m_Update;
    CInfoIndex& m_QingjiaDelete = m_Delete;
};
