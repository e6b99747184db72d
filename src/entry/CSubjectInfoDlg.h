#pragma once

#include "entry/CEntryDlg.h"
#include "entry/SubjectInfoTables.h"
#include "entry/SubjectTypeChange.h"

class QComboBox;

// 科目信息录入: the subjects of the course with their types. Deleting a subject takes, when saved,
// its constraints, grade selections, assignments, lessons, main-subject links and the
// odd/even-week pairs and combined classes built on its assignments, and the morning-reading
// pairs that relied on its links or its pairs. Changing a subject's type
// takes, when saved, what the new type cannot have (SubjectTypeChange.h).
class CSubjectInfoDlg : public entry::CEntryDlg<CSubjectIndex>, public CSubjectCascadeData {
public:
    explicit CSubjectInfoDlg(QWidget* parent = nullptr);
    ~CSubjectInfoDlg() override;

    CSubjectIndex& m_SubjectSaved = m_Saved;
    CSubjectIndex& m_SubjectAll = m_All;
    CSubjectIndex& m_SubjectInsert = m_Insert;
    CSubjectIndex& m_SubjectUpdate = m_Update;
    CSubjectIndex& m_SubjectDelete = m_Delete;
    QComboBox* m_ComboType = nullptr;  // combo 1007 (类型)

    // The type texts of the list's 类型 column; empty for a type this program does not know.
    static QString TypeText(int type);

    // The save behind 保存 and the closing question: one warning when deletions are pending or
    // type changes remove something, then every pending change in one transaction.
    SaveResult Save() override;
    // The text of that warning; empty when nothing is removed.
    QString SaveWarning() const;

    void OnAdd() override;
    void OnModify() override;

protected:
    bool OnInitDialog() override;
    void InsertExtraColumns() override;
    void ShowExtraColumns(int row, const tagSUBJECTINFO& rec) override;
    bool ReadExtraFields(tagSUBJECTINFO& rec) override;
    void ShowExtraFields(const tagSUBJECTINFO& rec) override;
    bool WriteDeletion(platform::db::Connection& db, const tagSUBJECTINFO& rec) override {
        DeleteSubject(db, rec);
        return true;
    }
    bool WriteAfterChanges(platform::db::Connection& db) override {
        entry::ApplySubjectTypePlan(m_TypePlan, db);  // as the warning told it
        return true;
    }

private:

    // "请选择科目类型!" when no type is chosen; false then.
    bool CheckTypeChosen();
};
