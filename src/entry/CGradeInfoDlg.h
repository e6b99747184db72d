#pragma once

#include "entry/CEntryDlg.h"
#include "entry/GradeInfoTables.h"

// 年级基本信息录入: the grades of the course with their class and day counts. A grade with n
// classes owns the classes numbered 1 to n, which the save creates and deletes (the latter with
// their lessons, assignments, pairs and combined classes) as grades come, go and change counts.
class CGradeInfoDlg : public CGradeSaveRules<entry::CEntryDlg<CGradeIndex>> {
public:
    explicit CGradeInfoDlg(QWidget* parent = nullptr);
    ~CGradeInfoDlg() override;

    CGradeIndex& m_GradeSaved = m_Saved;
    CGradeIndex& m_GradeAll = m_All;
    CGradeIndex& m_GradeInsert = m_Insert;
    CGradeIndex& m_GradeUpdate = m_Update;
    CGradeIndex& m_GradeDelete = m_Delete;
    int m_nBanjishu = 0;  // edit 1016 (班级数)
    int m_nTianshu = 0;   // edit 1017 (上课天数)

    // The warning before deleting classes, asked before a save with pending deletions and
    // during it for each grade whose class count went down.
    static QString DeletionWarning();

    // The save behind 保存 and the closing question: the warning, then every pending change in
    // one transaction; a 否 at either warning leaves the course and the dialog as they were.
    SaveResult Save() override;

protected:
    bool OnInitDialog() override;
    void InsertExtraColumns() override;
    void ShowExtraColumns(int row, const tagGRADEINFO& rec) override;
    bool ReadExtraEdits() override;
    bool ReadExtraFields(tagGRADEINFO& rec) override;
    void ShowExtraFields(const tagGRADEINFO& rec) override;
};
