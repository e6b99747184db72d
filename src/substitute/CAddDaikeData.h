#pragma once

#include "data/ConstraintIndex.h"
#include "data/CourseAllIndex.h"
#include "data/EntityIndex.h"
#include "data/SchoolRecord.h"
#include "data/SelectionIndex.h"

#include <vector>

class CDaikeIndex;
namespace platform::db {
class Connection;
}

// The tables of the add-substitute dialog and what it computes from them without a widget:
// the texts of the absent teacher's cells, the date of a lesson in the chosen week, the
// substitution record of a lesson, the candidates who can cover the chosen lessons and the
// checks before an add.
class CAddDaikeData {
public:
    // Reads the tables in the dialog's order; a database error stops there and propagates.
    void Load(platform::db::Connection& connection);

    // What a cell of the absent teacher's grid shows at a slot.
    struct CellFill {
        COURSECELLTEXT text;
        int kind = 0;
        tagCOURSEALL lesson;
    };
    CellFill FillFor(const QString& teacherID, const tagTIMESLICE& slot) const;

    // The date of a lesson on weekday `xingqi` in the Monday-to-Sunday week of `picked`, at 00:00.
    static COleDateTime LessonDate(const COleDateTime& picked, int xingqi);

    // The record of a selected lesson: the odd/even side of the week number replaces the lesson,
    // then slot, class, subject and date; the other fields come from `prepared`.
    tagDAIKE BuildRecord(tagCOURSEALL lesson, const tagDAIKE& prepared, const COleDateTime& picked, int zhouci) const;

    struct FilterFlags {
        int tongJiaoyanzu = 0;
        int tongBanji = 0;
        int kepai = 0;
    };
    // IDs of the teachers who can cover every lesson, in ascending order of ID; `absent` is a
    // position in m_Teacher's ID order.
    std::vector<QString> FilterCandidates(int absent, const std::vector<tagCOURSEALL>& lessons, const FilterFlags& flags,
                                          const CDaikeIndex& working, const COleDateTime& picked, int zhouci) const;

    // The message that stops an add with substitute `substitute` (a position in m_Teacher's ID
    // order), or an empty text.
    QString CheckSubstitute(int substitute, const std::vector<tagCOURSEALL>& lessons, int kepai) const;

    CInfoIndex m_Banji;
    CTeacherIndex m_Teacher;
    CSubjectIndex m_Subject;
    CSchoolRecord m_School;
    CInfoIndex m_Jiaoyanzu;
    CInfoIndex m_Qingjia;
    CTeacherSubjectIndex m_TeacherSubject;
    CCourseAllIndex m_CourseAll;
    CTeacherResTimesliceIndex m_TeacherRes;
    std::vector<tagTIMESLICE> m_Timeslices;
};
