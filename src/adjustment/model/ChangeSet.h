#pragma once

#include "data/CourseAllIndex.h"
#include "data/DanshuangkeIndex.h"
#include "data/HebankeIndex.h"

#include <vector>

// How an edit of the change set ended: made; refused whole because a lesson it makes found no
// free ID; refused because it would rebuild an odd/even lesson whose pair has no side rows.
enum class EditResult { Done, NoFreeId, DamagedOddEven };

// The adjustment's change set over its own copy of the lesson table: the lessons as stored, the
// working timetable and the pending insertions, deletions and updates. Every edit of the working
// timetable passes through AddCourseRecord and RemoveCourseRecord, which keep the three pending
// lists in step; whether a lesson is a stored one is decided by the stored copy alone.
//
// The five indexes belong to the owner (the adjustment view); the change set works on them.
class CTiaokeChangeSet {
public:
    CTiaokeChangeSet(CCourseAllIndex& saved, CCourseAllIndex& all, CCourseAllIndex& insert, CCourseAllIndex& del,
                     CCourseAllIndex& update, const CHebankeIndex& hebanke, const CDanshuangkeIndex& danshuangke);

    void AddCourseRecord(tagCOURSEALL course);
    void RemoveCourseRecord(tagCOURSEALL course);
    // Removes a lesson with every record of its group (members of a combined class, both sides
    // of an odd/even pair).
    void DeleteLessonGroup(tagCOURSEALL course);
    // The lowest free four-digit ID of the working timetable, empty when all are taken.
    QString NewCourseId() const;
    bool HasPending() const;

    // Second click in class mode: the selected lesson A (of the grid, or an empty cell) and the
    // clicked cell's lesson B, both carrying their slots. Nothing changes for pairs of kinds the
    // moves do not cover. Nothing changes either when the edit is refused (EditResult).
    EditResult MoveLessons(const tagCOURSEALL& a, const tagCOURSEALL& b);
    // Places a strip lesson into the clicked cell's slot; a lesson displaced from the cell leaves
    // the timetable. Nothing changes when the edit is refused.
    EditResult PlaceLesson(const tagCOURSEALL& strip, const tagCOURSEALL& cell);
    // An odd/even lesson whose pair has no side rows to rebuild it from.
    bool IsDamagedOddEven(const tagCOURSEALL& lesson) const;
    // Second click in teacher mode: ordinary lessons exchange slots inside their classes.
    void MoveTeacherLessons(const tagCOURSEALL& a, const tagCOURSEALL& b);

    CCourseAllIndex& m_CourseSaved;
    CCourseAllIndex& m_CourseAll;
    CCourseAllIndex& m_CourseInsert;
    CCourseAllIndex& m_CourseDelete;
    CCourseAllIndex& m_CourseUpdate;
    const CHebankeIndex& m_Hebanke;
    const CDanshuangkeIndex& m_Danshuangke;

private:
    // Runs an edit; when it ran out of IDs, puts the five indexes back as they were.
    template <class Edit>
    EditResult refusedWithoutIds(Edit edit);
    void moveLessons(tagCOURSEALL a, tagCOURSEALL b);
    void placeLesson(tagCOURSEALL strip, const tagCOURSEALL& cell);
    tagCOURSEALL firstLessonAt(const QString& banji, const tagTIMESLICE& slot) const;
    // Every lesson of a class at a slot, in class order.
    std::vector<tagCOURSEALL> lessonsAt(const QString& banji, const tagTIMESLICE& slot) const;
    QString takeNewId();
    void rebuildCombined(const tagCOURSEALL& lesson, const tagTIMESLICE& target, const tagTIMESLICE& displaced);
    void rebuildOddEven(const tagCOURSEALL& lesson, const tagTIMESLICE& target);
    void classSwap(const tagCOURSEALL& moving, const tagTIMESLICE& target);
    bool m_bIdsExhausted = false;
};
