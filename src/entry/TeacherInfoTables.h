#pragma once

#include "entry/EntryTables.h"
#include "entry/TeacherSaveCascade.h"

#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/HebankeIndex.h"
#include "data/SelectionIndex.h"

// TeacherInfo as the teacher dialog reads and writes it: the names, then Num, JiaoyanID and
// GradeID, the order in which the update sets them and the insertion lists them.
entry::EntryEntity<tagTEACHERINFO> TeacherEntity();

// What the teacher dialog needs beyond the teacher tables: the groups and grades it offers and
// names, and the combined classes, odd/even-week pairs and assignments for the save's cascade;
// all loaded when the dialog opens and never changed.
class CTeacherCascadeData {
public:
    CInfoIndex m_JiaoyanzuInfo;
    CGradeIndex m_GradeInfo;
    CHebankeIndex m_Hebanke;
    CDanshuangkeIndex m_Danshuangke;
    CTeacherSubjectIndex m_TeacherSubject;

    // The full names the list shows for a teacher's group and grade; empty when the ID is empty
    // or names nothing loaded.
    QString JiaoyanzuName(const QString& jiaoyanID) const;
    QString GradeName(const QString& gradeID) const;

    // The statements of one deleted teacher, inside the save's transaction.
    void DeleteTeacher(platform::db::Connection& db, const tagTEACHERINFO& rec) const {
        entry::DeleteTeacherWithDependants(db, rec.ID, {m_TeacherSubject, m_Danshuangke, m_Hebanke});
    }
};

// The teacher dialog's tables and save without the window.
class CTeacherInfoTables : public entry::CEntryTables<CTeacherIndex>, public CTeacherCascadeData {
public:
    CTeacherInfoTables() : CEntryTables(TeacherEntity()) {}

    CTeacherIndex& m_TeacherSaved = m_Saved;
    CTeacherIndex& m_TeacherAll = m_All;
    CTeacherIndex& m_TeacherInsert = m_Insert;
    CTeacherIndex& m_TeacherUpdate = m_Update;
    CTeacherIndex& m_TeacherDelete = m_Delete;

protected:
    bool WriteDeletion(platform::db::Connection& db, const tagTEACHERINFO& rec) override {
        DeleteTeacher(db, rec);
        return true;
    }
};
