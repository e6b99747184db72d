#pragma once

#include "controls/CDisplayMinBiao.h"
#include "controls/LessonCellRule.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <vector>

class CInfoIndex;
class CGradeIndex;
class CTeacherIndex;
class CSubjectIndex;
class CSchoolRecord;
class CCourseAllIndex;
class CGradeSubjectIndex;
class CTeacherSubjectIndex;
class CPairCountList;
class QWidget;

// Keeps the floating timetables of one owner window: class and teacher timetables, each shown
// at most once, opened in a cascade, filled from the owner's lesson index, refilled on request,
// forgotten once the user has closed them, and all destroyed with the manager.
class CGuanliXiaokebiao {
public:
    CGuanliXiaokebiao();
    ~CGuanliXiaokebiao();
    CGuanliXiaokebiao(const CGuanliXiaokebiao&) = delete;
    CGuanliXiaokebiao& operator=(const CGuanliXiaokebiao&) = delete;

    // Kind 1 a class timetable, kind 2 a teacher timetable; other kinds do nothing.
    void ShowTable(const QString& id, int kind);
    void ShowClassTable(const QString& classID);
    void ShowTeacherTable(const QString& teacherID);
    // Shows the teacher in the first teacher timetable, reusing its window.
    void ShowSingleTeacherTable(const QString& teacherID);

    // Index of the first timetable with that ID (exact comparison), -1 when none.
    int FindClassTable(const QString& id) const;
    int FindTeacherTable(const QString& id) const;

    // Refill the timetable at that index, or drop it when its window is gone. Callers walking a
    // list go from the last index to the first.
    void FillClassTable(int index);
    void FillTeacherTable(int index);

    void CloseAll();

    // The position of the next new window: both edges move on (x by 30, y by 50); x above 200
    // starts again at 10, and a window that would reach below the owner's client height starts
    // again at the top edge 10. Class timetables are 650 x 500, teacher timetables 650 x 450.
    QRect NextCascadeRect(bool classTable);

    std::vector<QPointer<CDisplayMinBiao>> m_TeacherTables;
    std::vector<QPointer<CDisplayMinBiao>> m_ClassTables;
    int m_nCascadeX = 10;
    int m_nCascadeY = 10;
    // Set by the owner once its tables are loaded, before any timetable is shown.
    const CInfoIndex* m_pBanjiIndex = nullptr;
    const CTeacherIndex* m_pTeacherIndex = nullptr;
    const CSubjectIndex* m_pSubjectIndex = nullptr;
    const CSchoolRecord* m_pSchool = nullptr;
    const CCourseAllIndex* m_pCourseIndex = nullptr;
    QWidget* m_pOwner = nullptr;
    // Further tables an owner hands over with the others; the timetables do not read them.
    const CGradeIndex* m_pGradeIndex = nullptr;
    const CGradeSubjectIndex* m_pGradeSubjectIndex = nullptr;
    const CTeacherSubjectIndex* m_pTeacherSubjectIndex = nullptr;
    const CPairCountList* m_pZixikeList = nullptr;

private:
    using List = std::vector<QPointer<CDisplayMinBiao>>;
    void show(List& list, const QString& id, controls::TimetableKind kind);
    void fill(List& list, int index, controls::TimetableKind kind);
    CDisplayMinBiao* open(List& list, const QString& id, controls::TimetableKind kind);
    static int find(const List& list, const QString& id);
    static void dropAt(List& list, int index);
    static void closeList(List& list);
    QString nameOf(const QString& id, controls::TimetableKind kind) const;
};
