/*
 * Turns the lessons of one slot into a lesson cell's texts, kind and record. The layout is chosen
 * by the first lesson's Type alone and by whether the timetable is a class timetable. Names
 * resolves IDs through the given indexes. An empty list or type 0 gives the default cell, while
 * type 4 outside a class timetable and any unknown type give no cell.
 */
#include "controls/LessonCellRule.h"

#include "data/EntityIndex.h"

namespace controls {

namespace {

struct Names {
    const CSubjectIndex* subjects;
    const CTeacherIndex* teachers;
    const CInfoIndex* classes;

    // A null index gives an empty name rather than a lookup. Subjects and teachers use Quancheng,
    // classes Jiancheng.
    QString subject(const tagCOURSEALL& c) const {
        return subjects ? subjects->GetByID(c.SubjectID).Quancheng : QString();
    }
    QString teacher(const tagCOURSEALL& c) const {
        return teachers ? teachers->GetByID(c.TeacherID).Quancheng : QString();
    }
    QString banji(const tagCOURSEALL& c) const { return classes ? classes->GetByID(c.BanjiID).Jiancheng : QString(); }
};

}  // namespace

std::optional<LessonCell> BuildLessonCell(TimetableKind timetable, const std::vector<tagCOURSEALL>& lessons,
                                          const CSubjectIndex* subjects, const CTeacherIndex* teachers,
                                          const CInfoIndex* classes) {
    const Names names{subjects, teachers, classes};
    const bool forClass = timetable == TimetableKind::Class;
    LessonCell cell;
    if (lessons.empty())
        return cell;
    const tagCOURSEALL& first = lessons.front();
    const tagCOURSEALL& last = lessons.back();
    // The second line names whoever the timetable is not about.
    const auto other = [&](const tagCOURSEALL& c) { return forClass ? names.teacher(c) : names.banji(c); };

    switch (first.Type) {
    case 0:
        // A stored lesson without a type reads as no lesson: the empty cell with the empty record.
        return cell;
    case 1:
        cell.text.half1.line1 = names.subject(first);
        cell.text.half1.line2 = other(first);
        cell.kind = 1;
        cell.course = first;
        return cell;
    case 2:
        cell.text.half1.line1 = names.subject(first);
        if (forClass) {
            cell.text.half1.line2 = names.teacher(first) + QStringLiteral("(合班)");
            cell.course = first;
        } else {
            // Each class name is followed by a space, so classes A and B read "A B ".
            for (const tagCOURSEALL& c : lessons)
                cell.text.half1.line2 += names.banji(c) + QStringLiteral(" ");
            // Outside a class timetable the record is the last lesson's, not the first's.
            cell.course = last;
        }
        cell.kind = 2;
        return cell;
    case 3:
        for (const tagCOURSEALL& c : lessons) {
            // DS 1 fills the first half and any other DS fills the second. A later lesson with the
            // same DS overwrites an earlier one.
            COURSECELLTEXT_HALF& half = c.DS == 1 ? cell.text.half1 : cell.text.half2;
            half.line1 = names.subject(c);
            half.line2 = other(c) + (c.DS == 1 ? QStringLiteral("(单)") : QStringLiteral("(双)"));
        }
        cell.kind = 3;
        cell.course = last;
        return cell;
    case 4:
        if (!forClass)
            return std::nullopt;
        cell.text.half1.line1 = names.subject(first);
        cell.kind = 4;
        cell.course = first;
        return cell;
    default:
        return std::nullopt;
    }
}

}  // namespace controls
