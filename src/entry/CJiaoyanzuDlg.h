#pragma once

#include "entry/CEntryDlg.h"

#include "data/EntityIndex.h"

// The course's teaching-research groups (JiaoyanzuInfo): two-digit IDs, full and short names.
// Deleting a group touches no other table; teachers keep the group ID they name.
class CJiaoyanzuDlg : public entry::CEntryDlg<CInfoIndex> {
public:
    explicit CJiaoyanzuDlg(QWidget* parent = nullptr);

    static entry::EntryEntity<tagJIAOYANZUINFO> Entity();
    static entry::EntryDlgTraits DlgTraits();

    CInfoIndex& m_JiaoyanzuSaved = m_Saved;
    CInfoIndex& m_JiaoyanzuAll = m_All;
    CInfoIndex& m_JiaoyanzuInsert = m_Insert;
    CInfoIndex& m_JiaoyanzuUpdate = m_Update;
    CInfoIndex& m_JiaoyanzuDelete = m_Delete;
};
