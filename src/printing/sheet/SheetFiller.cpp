/*
 * Fills a timetable sheet's grid for one class or one teacher from the course index. For each time
 * slice it finds the range of index entries for that owner and slice, and the first entry's Type
 * decides how the text is built. The result is written into the sheet cell with the matching slot
 * code. The fill also counts the occupied slices and, for teachers, collects the names of the main
 * subjects taught. SlotCellText builds the text of a single slot the same way.
 */
#include "printing/sheet/SheetFiller.h"

#include <QStringList>

namespace {

enum class Owner { Class, Teacher };

// counted means the slice has at least one lesson. firstType is the first lesson's Type, while
// kind and lastSubjectID come from the last lesson read.
struct SliceResult {
    COURSECELLTEXT text;
    int kind = 0;
    bool counted = false;
    int firstType = 0;
    QString lastSubjectID;
};

SliceResult fillSlice(const SheetSources& from, Owner owner, const QString& id, const tagTIMESLICE& slice,
                      bool subjectOnly) {
    const CCourseAllIndex& index = from.courseAll;
    const bool forClass = owner == Owner::Class;
    const int first = forClass ? index.FindFirstByBanjiIDAndTimeslice(id, slice)
                               : index.FindFirstByTeacherIDAndTimeslice(id, slice);
    const int last = forClass ? index.FindLastByBanjiIDAndTimeslice(id, slice)
                              : index.FindLastByTeacherIDAndTimeslice(id, slice);
    auto at = [&](int i) { return forClass ? index.GetAtByBanjiID(i) : index.GetAtByTeacherID(i); };
    auto subjectName = [&](const tagCOURSEALL& c) { return from.subjects.GetByID(c.SubjectID).Quancheng; };
    // The second line names the other side of the lesson: the teacher on a class sheet, the
    // class's short name on a teacher sheet.
    auto otherName = [&](const tagCOURSEALL& c) {
        return forClass ? from.teachers.GetByID(c.TeacherID).Quancheng : from.banji.GetByID(c.BanjiID).Jiancheng;
    };

    SliceResult out;
    // A slice with no lessons gives empty text, kind 0 and counted false.
    if (first < 0 || last < first)
        return out;
    out.counted = true;
    tagCOURSEALL lesson = at(first);
    out.firstType = lesson.Type;
    COURSECELLTEXT_HALF& h1 = out.text.half1;
    COURSECELLTEXT_HALF& h2 = out.text.half2;
    switch (lesson.Type) {
    case 1:
        h1.line1 = subjectName(lesson);
        h1.line2 = otherName(lesson);
        break;
    case 2:
        h1.line1 = subjectName(lesson);
        if (forClass) {
            h1.line2 = subjectOnly ? QStringLiteral("合班") : otherName(lesson) + QStringLiteral("(合班)");
        } else {
            // Up to five member classes, each name followed by a blank.
            for (int i = first; i <= last && i < first + 5; ++i) {
                lesson = at(i);
                h1.line2 += otherName(lesson) + QLatin1Char(' ');
            }
        }
        break;
    case 3:
        for (int i = first; i <= last; ++i) {
            lesson = at(i);
            // A DS of 1 fills the odd half and any other DS value fills the even half. When two
            // lessons fall on the same side, the later one wins.
            const bool odd = lesson.DS == 1;
            COURSECELLTEXT_HALF& half = odd ? h1 : h2;
            half.line1 = subjectName(lesson);
            const QString side = odd ? QStringLiteral("单") : QStringLiteral("双");
            half.line2 = subjectOnly ? side : otherName(lesson) + QLatin1Char('(') + side + QLatin1Char(')');
        }
        break;
    case 4:
        // On a teacher sheet a type-4 slice keeps both halves empty but is still counted and gets
        // kind 4.
        if (forClass)
            h1.line1 = subjectName(lesson);
        break;
    default: break;
    }
    // After the loops of types 2 and 3, lesson is the last entry read, so kind and the subject
    // come from that entry, not from the first.
    out.kind = lesson.Type;
    out.lastSubjectID = lesson.SubjectID;
    return out;
}

// Walks the week from its last slice back to its first; returns the number of occupied slices
// and, for a teacher, the main subjects in the order the walk first meets them.
int fillCells(COURSEBIAO& sheet, const SheetSources& from, Owner owner, const QString& id, bool subjectOnly,
              QString* subjectsTaught) {
    int total = 0;
    QStringList met;
    // Walking backwards means the teacher's subjects line lists them in reverse slice order.
    for (auto it = from.timeslices.rbegin(); it != from.timeslices.rend(); ++it) {
        const SliceResult r = fillSlice(from, owner, id, *it, subjectOnly);
        if (r.counted)
            ++total;
        // Empty slices are written too, so any text a reused sheet held for them is cleared.
        sheet.SetKejie(it->Xingqi, it->Kejie, it->Wubie, r.text, r.kind);
        // Only types 1–3 are considered, and each subject ID is looked at once. A subject whose
        // Type is not 1 is recorded but left out of the line.
        if (subjectsTaught && r.counted && r.firstType >= 1 && r.firstType <= 3 && !met.contains(r.lastSubjectID)) {
            met.append(r.lastSubjectID);
            const tagSUBJECTINFO subject = from.subjects.GetByID(r.lastSubjectID);
            if (subject.Type == 1)
                *subjectsTaught += subject.Quancheng + QLatin1Char(' ');
        }
    }
    return total;
}

}  // namespace

void FillClassSheet(COURSEBIAO& sheet, const SheetSources& from, const tagINFO& banji, bool subjectOnly) {
    sheet.head.totalPeriods = fillCells(sheet, from, Owner::Class, banji.ID, subjectOnly, nullptr);
    sheet.head.nameLine = QStringLiteral("  班级: ") + banji.Quancheng;
    // A class sheet has no subjects line, so anything left from a previous teacher fill is
    // cleared.
    sheet.head.subjectsLine.clear();
}

void FillTeacherSheet(COURSEBIAO& sheet, const SheetSources& from, const tagTEACHERINFO& teacher,
                      bool subjectOnly) {
    QString subjects;
    sheet.head.totalPeriods = fillCells(sheet, from, Owner::Teacher, teacher.ID, subjectOnly, &subjects);
    sheet.head.nameLine = QStringLiteral("  教师: ") + teacher.Quancheng;
    sheet.head.subjectsLine = QStringLiteral("任教学科:") + subjects;
}

bool SlotCellText(const SheetSources& from, bool forClass, const QString& id, const tagTIMESLICE& slice,
                  COURSECELLTEXT& text) {
    // A single slot is always built with full names (subjectOnly false). The return value says
    // whether the slot has any lesson.
    const SliceResult r = fillSlice(from, forClass ? Owner::Class : Owner::Teacher, id, slice, false);
    text = r.text;
    return r.counted;
}
