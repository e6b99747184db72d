#pragma once

#include "entry/CEntryDlg.h"
#include "entry/TeacherInfoTables.h"

class QComboBox;

// 教师基本信息录入: the teachers of the course with their planned weekly periods, their
// teaching-research group and their grade. Deleting a teacher takes, when saved, its
// constraints, lessons, assignments and the odd/even-week pairs and combined classes built on
// them. The list can be imported from and exported to a spreadsheet.
class CTeacherInfoDlg : public entry::CEntryDlg<CTeacherIndex>, public CTeacherCascadeData {
public:
    explicit CTeacherInfoDlg(QWidget* parent = nullptr);
    ~CTeacherInfoDlg() override;

    CTeacherIndex& m_TeacherSaved = m_Saved;
    CTeacherIndex& m_TeacherAll = m_All;
    CTeacherIndex& m_TeacherInsert = m_Insert;
    CTeacherIndex& m_TeacherUpdate = m_Update;
    CTeacherIndex& m_TeacherDelete = m_Delete;
    QComboBox* m_ComboJiaoyanzu = nullptr;  // combo 1021 (所属教研组)
    QComboBox* m_ComboGrade = nullptr;      // combo 1022 (所属年级)
    int m_nNum = 0;                         // edit 1007 (任课节数)

    // The save behind 保存 and the closing question: the warning before deletions, then every
    // pending change in one transaction.
    SaveResult Save() override;

    void OnAdd() override;
    void OnModify() override;
    void OnImportExcel();
    void OnExportExcel();

protected:
    bool OnInitDialog() override;
    bool ReadExtraEdits() override;
    void ShowExtraColumns(int row, const tagTEACHERINFO& rec) override;
    bool ReadExtraFields(tagTEACHERINFO& rec) override;
    void ShowExtraFields(const tagTEACHERINFO& rec) override;
    bool WriteDeletion(platform::db::Connection& db, const tagTEACHERINFO& rec) override {
        DeleteTeacher(db, rec);
        return true;
    }

    // Appends a row for a teacher of the working table, as adding and importing show it.
    int AppendRow(const tagTEACHERINFO& rec);

private:
    void loadTables(platform::db::Connection& db);
    // Reads edit 1007; an empty edit shows "请输入一个整数。" and keeps the previous number.
    void readNum() {
        m_nNumBefore = m_nNum;
        GetDlgItemInt(1007, m_nNum);
    }
    int m_nNumBefore = 0;  // the number before the last reading, kept when a reading is refused
};
