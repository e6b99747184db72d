#pragma once

#include "entry/CEntryDlg.h"

#include "data/EntityIndex.h"

// The names of the course's classes (BanjiInfo). Only names change here: a class is made and
// removed with its grade, so adding and deleting do nothing. Enter never ends the dialog; Esc
// and the close box ask whether to save pending changes, as the other entry dialogs do.
class CBanjiInfoDlg : public entry::CEntryDlg<CInfoIndex> {
public:
    explicit CBanjiInfoDlg(QWidget* parent = nullptr);

    static entry::EntryEntity<tagBANJIINFO> Entity();
    static entry::EntryDlgTraits DlgTraits();

    CInfoIndex& m_BanjiSaved = m_Saved;
    CInfoIndex& m_BanjiAll = m_All;
    CInfoIndex& m_BanjiInsert = m_Insert;
    CInfoIndex& m_BanjiUpdate = m_Update;
    CInfoIndex& m_BanjiDelete = m_Delete;

    // The buttons are hidden; were the commands to arrive anyway, a class row made or removed
    // here would lose step with its grade's class count, so they change nothing.
    void OnAdd() override {}
    void OnDelete() override {}
};
