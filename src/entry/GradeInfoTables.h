#pragma once

#include "entry/EntryTables.h"

#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/HebankeIndex.h"
#include "data/SelectionIndex.h"

#include <functional>

// GradeInfo as the grade dialog reads and writes it: the names, the class count and the day
// count. A pending deletion keeps the whole record (the save needs its class count), and
// insertions are written before updates.
entry::EntryEntity<tagGRADEINFO> GradeEntity();

// What the grade save needs beyond the grade tables, and the statements it adds to them.
// A grade with class count n owns the classes numbered 1 to n: the save creates the classes of
// new grades and raised counts and deletes, with everything hanging on them, the classes of
// deleted grades and lowered counts. The combined classes, pairs and assignments are loaded when
// the dialog opens and never changed, also not by a save.
class CGradeCascadeData {
public:
    CHebankeIndex m_Hebanke;
    CDanshuangkeIndex m_Danshuangke;
    CTeacherSubjectIndex m_TeacherSubject;

    // Asked during the save for each changed grade whose class count went down, before its
    // classes above the new count go; false abandons the whole save with nothing written.
    // Unset: the classes go without asking.
    std::function<bool(const tagGRADEINFO& grade)> m_ConfirmLoweredCount;

    // Reads the three tables in this order. Throws DbError; what was read before stays loaded.
    void LoadCascadeTables(platform::db::Connection& db);

    // Deletes one class with its lessons, its assignments and the pairs and combined classes
    // built on them. Throws DbError.
    void DeleteBanji(platform::db::Connection& db, const QString& banjiID) const;

    // The names a class of the grade is created with: "初一(3)班" and "初一(3)".
    static QString ClassFullName(const tagGRADEINFO& grade, int number);
    static QString ClassShortName(const tagGRADEINFO& grade, int number);

    // After the grade's own row statement, inside the save's transaction:
    // a deleted grade's constraint rows and selections, and its classes (up to the larger of its
    // pending and its stored class count, so none is left behind);
    void DeleteGradeDependants(platform::db::Connection& db, const tagGRADEINFO& rec, const CGradeIndex& saved) const;
    // a new grade's classes 1 to its count;
    void InsertGradeClasses(platform::db::Connection& db, const tagGRADEINFO& rec) const;
    // a changed grade's classes above a lowered count, after the question, or its new classes up
    // to a raised count. False when the question was answered no.
    bool ChangeGradeClasses(platform::db::Connection& db, const tagGRADEINFO& rec, const CGradeIndex& saved) const;

private:
    void insertClass(platform::db::Connection& db, const tagGRADEINFO& grade, int number) const;
};

// The three writes of the entry save extended by the grade's classes; Base is the entry tables
// or the entry dialog.
template <class Base>
class CGradeSaveRules : public Base, public CGradeCascadeData {
public:
    using Base::Base;

protected:
    bool WriteDeletion(platform::db::Connection& db, const tagGRADEINFO& rec) override {
        if (rec.ID.isEmpty())
            return true;
        Base::WriteDeletion(db, rec);
        DeleteGradeDependants(db, rec, this->m_Saved);
        return true;
    }
    bool WriteInsertion(platform::db::Connection& db, const tagGRADEINFO& rec) override {
        Base::WriteInsertion(db, rec);
        InsertGradeClasses(db, rec);
        return true;
    }
    bool WriteUpdate(platform::db::Connection& db, const tagGRADEINFO& rec) override {
        Base::WriteUpdate(db, rec);
        return ChangeGradeClasses(db, rec, this->m_Saved);
    }
};

// The grade dialog's tables and save without the window.
class CGradeInfoTables : public CGradeSaveRules<entry::CEntryTables<CGradeIndex>> {
public:
    CGradeInfoTables() : CGradeSaveRules(GradeEntity()) {}

    CGradeIndex& m_GradeSaved = m_Saved;
    CGradeIndex& m_GradeAll = m_All;
    CGradeIndex& m_GradeInsert = m_Insert;
    CGradeIndex& m_GradeUpdate = m_Update;
    CGradeIndex& m_GradeDelete = m_Delete;
};
