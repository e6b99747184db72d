#pragma once

#include "entry/EntryTables.h"
#include "entry/SubjectSaveCascade.h"
#include "entry/SubjectTypeChange.h"

#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/HebankeIndex.h"
#include "data/SelectionIndex.h"

// SubjectInfo as the subject dialog reads and writes it: the names, then the type ("type" when
// read).
entry::EntryEntity<tagSUBJECTINFO> SubjectEntity();

// What the subject save needs beyond the subject tables: the combined classes, the odd/even-week
// pairs and the assignments of the whole course, loaded when the dialog opens and never changed.
class CSubjectCascadeData {
public:
    CHebankeIndex m_Hebanke;
    CDanshuangkeIndex m_Danshuangke;
    CTeacherSubjectIndex m_TeacherSubject;

    // Reads the three tables in this order. Throws DbError; what was read before stays loaded.
    void LoadCascadeTables(platform::db::Connection& db);
    // The statements of one deleted subject, inside the save's transaction.
    void DeleteSubject(platform::db::Connection& db, const tagSUBJECTINFO& rec) const {
        entry::DeleteSubjectWithDependants(db, rec.ID, {m_TeacherSubject, m_Danshuangke, m_Hebanke});
    }

protected:
    // What the pending type changes and deletions remove beside the subjects' own rows, judged
    // on the course before the save writes anything; the save applies it after its changes.
    entry::SubjectTypePlan m_TypePlan;
    void PlanSave(platform::db::Connection& db, const CSubjectIndex& saved, const CSubjectIndex& updates,
                  const CSubjectIndex& deletions);
};

// The subject dialog's tables and save without the window.
class CSubjectInfoTables : public entry::CEntryTables<CSubjectIndex>, public CSubjectCascadeData {
public:
    CSubjectInfoTables() : CEntryTables(SubjectEntity()) {}

    CSubjectIndex& m_SubjectSaved = m_Saved;
    CSubjectIndex& m_SubjectAll = m_All;
    CSubjectIndex& m_SubjectInsert = m_Insert;
    CSubjectIndex& m_SubjectUpdate = m_Update;
    CSubjectIndex& m_SubjectDelete = m_Delete;

protected:
    bool WriteDeletion(platform::db::Connection& db, const tagSUBJECTINFO& rec) override {
        DeleteSubject(db, rec);
        return true;
    }
    bool WriteBeforeChanges(platform::db::Connection& db) override {
        PlanSave(db, m_Saved, m_Update, m_Delete);
        return true;
    }
    bool WriteAfterChanges(platform::db::Connection& db) override {
        entry::ApplySubjectTypePlan(m_TypePlan, db);
        return true;
    }
};
