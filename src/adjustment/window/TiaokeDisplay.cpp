/*
 * Builds what the grid and strip show for one class, one teacher or nobody from the lookup tables
 * in TiaokeDisplaySources, without any widget. Each builder first copies the lessons planned for
 * the shown class or teacher into working indexes. These are ordinary teacher-subject rows,
 * combined groups, odd/even pairs and, for a class, self-study counts. It then walks the slots
 * from last to first, fills each cell from the working timetable entry found there and subtracts
 * one lesson from the matching plan. Whatever count is left becomes that many strip buttons, and
 * addButton gives each one a slot code from its position.
 */
#include "adjustment/window/TiaokeDisplay.h"

namespace {

// Each of these four reads the full or short name of the record that GetByID returns for the ID.
QString subjectName(const TiaokeDisplaySources& s, const QString& id) { return s.subject.GetByID(id).Quancheng; }
QString teacherName(const TiaokeDisplaySources& s, const QString& id) { return s.teacher.GetByID(id).Quancheng; }
QString classShort(const TiaokeDisplaySources& s, const QString& id) { return s.banji.GetByID(id).Jiancheng; }
QString classFull(const TiaokeDisplaySources& s, const QString& id) { return s.banji.GetByID(id).Quancheng; }

void setHalf(COURSECELLTEXT_HALF& half, const QString& line1, const QString& line2) {
    half.line1 = line1;
    half.line2 = line2;
}

// The strip numbers its buttons from 1; the n-th carries the slot whose code is n.
void addButton(TiaokeDisplay& d, int kind, tagCOURSEALL course, const COURSECELLTEXT& text) {
    // The code comes from the strip's size before the push, so the third button added gets
    // SplitTimeslice(3).
    course.Timeslice = SplitTimeslice(int(d.strip.size()) + 1);
    d.strip.push_back({kind, course, text});
}

// The pair's side rows, in the side order.
std::vector<tagDANSHUANGKETS> sidesOf(const CDanshuangkeIndex& ds, const QString& pair) {
    std::vector<tagDANSHUANGKETS> sides;
    // Takes every row between the pair's first and last index; a pair with no side rows gives an
    // empty list.
    const int first = ds.FindFirstTSByID(pair);
    if (first < 0)
        return sides;
    for (int i = first, last = ds.FindLastTSByID(pair); i <= last; ++i)
        sides.push_back(ds.GetTSAtByID(i));
    return sides;
}

void oddEvenHalves(const TiaokeDisplaySources& s, COURSECELLTEXT& text, const tagDANSHUANGKETS& side,
                   const QString& who) {
    // A side with DS 1 fills the upper half and any other DS the lower half; a later side with the
    // same DS overwrites the earlier text.
    if (side.DS == 1)
        setHalf(text.half1, subjectName(s, side.SubjectID), who + QStringLiteral("(单)"));
    else
        setHalf(text.half2, subjectName(s, side.SubjectID), who + QStringLiteral("(双)"));
}

}  // namespace

TiaokeDisplay BuildClassDisplay(const TiaokeDisplaySources& s, const QString& banji) {
    TiaokeDisplay d;
    d.shownID = banji;
    // Working copies of what the class still has to place.
    CTeacherSubjectIndex ordinary;
    // The guard i >= 0 makes a class with no rows (first index negative) copy nothing; the same
    // holds for every range loop below.
    for (int i = s.teacherSubject.FindFirstByBanjiID(banji), last = s.teacherSubject.FindLastByBanjiID(banji);
         i >= 0 && i <= last; ++i)
        ordinary.Insert(s.teacherSubject.GetAtByBanjiID(i));
    CHebankeIndex combined;
    for (int i = s.hebanke.FindFirstBByBanjiID(banji), last = s.hebanke.FindLastBByBanjiID(banji); i >= 0 && i <= last;
         ++i) {
        const QString group = s.hebanke.GetBAtByBanjiID(i).ID;
        // A combined group reached through several of the class's rows is copied only once, with
        // its head and all its member classes.
        if (combined.FindTSByID(group) >= 0)
            continue;
        combined.InsertTS(s.hebanke.GetTSByID(group));
        for (int m = s.hebanke.FindFirstBByID(group), ml = s.hebanke.FindLastBByID(group); m >= 0 && m <= ml; ++m)
            combined.InsertB(s.hebanke.GetBAtByID(m));
    }
    CDanshuangkeIndex oddEven;
    for (int i = s.danshuangke.FindFirstBByBanjiID(banji), last = s.danshuangke.FindLastBByBanjiID(banji);
         i >= 0 && i <= last; ++i) {
        // Each odd/even pair the class takes is copied together with all of its sides.
        const tagDANSHUANGKEB pair = s.danshuangke.GetBAtByBanjiID(i);
        oddEven.InsertB(pair);
        for (const tagDANSHUANGKETS& side : sidesOf(s.danshuangke, pair.ID))
            oddEven.InsertTS(side);
    }
    CPairCountList selfStudy;
    for (int i = s.zixike.FindFirstByBanjiID(banji), last = s.zixike.FindLastByBanjiID(banji); i >= 0 && i <= last;
         ++i)
        selfStudy.Insert(s.zixike.GetAt(i));

    // Slots are walked from last to first, so cells come out in the reverse slot order the display
    // header describes.
    for (int k = int(s.timeslices.size()) - 1; k >= 0; --k) {
        const tagTIMESLICE slot = s.timeslices[size_t(k)];
        const int first = s.courseAll.FindFirstByBanjiIDAndTimeslice(banji, slot);
        TiaokeCell cell;
        cell.slot = slot;
        // A slot with no entry still gets a kind-0 cell carrying only its slot, so showing it
        // blanks whatever the grid had there.
        if (first < 0) {
            cell.course.Timeslice = slot;
            d.cells.push_back(cell);
            continue;
        }
        const int last = s.courseAll.FindLastByBanjiIDAndTimeslice(banji, slot);
        // Only the first entry in the slot decides the kind and the text; the rest are read only
        // for odd/even lessons.
        const tagCOURSEALL c = s.courseAll.GetAtByBanjiID(first);
        switch (c.Type) {
        case 1:
            setHalf(cell.text.half1, subjectName(s, c.SubjectID), teacherName(s, c.TeacherID));
            cell.course = c;
            // Each placed lesson takes one from its plan row: 4 planned and 3 placed leaves 1,
            // which becomes one strip button.
            ordinary.SubtractNum(c.TeacherID, c.SubjectID, c.BanjiID, 1);
            break;
        case 2:
            setHalf(cell.text.half1, subjectName(s, c.SubjectID), teacherName(s, c.TeacherID) + QStringLiteral("(合班)"));
            cell.course = c;
            combined.SubtractJieshu(c.HebanID, 1);
            break;
        case 3: {
            tagCOURSEALL lastRead;
            // An odd/even slot can hold entries for both sides; each is written into its half, and
            // the last entry read decides the cell's course and which pair loses one lesson.
            for (int i = first; i <= last; ++i) {
                lastRead = s.courseAll.GetAtByBanjiID(i);
                tagDANSHUANGKETS side;
                side.SubjectID = lastRead.SubjectID;
                side.DS = lastRead.DS;
                oddEvenHalves(s, cell.text, side, teacherName(s, lastRead.TeacherID));
            }
            cell.course = lastRead;
            oddEven.SubtractJieshu(lastRead.DanshuangID, 1);
            break;
        }
        case 4:
            cell.text.half1.line1 = subjectName(s, c.SubjectID);
            cell.course = c;
            selfStudy.SubtractNum(c.BanjiID, c.SubjectID, 1);
            break;
        default: continue;  // a kind the grid does not know leaves the cell as it was
        }
        // The kind comes from the first entry even where the course is the last one read.
        cell.kind = c.Type;
        cell.course.Timeslice = slot;
        d.cells.push_back(cell);
    }

    // Strip buttons are added ordinary first, then combined, odd/even and self-study, each list
    // from its last index down. A remaining count n yields n identical buttons, and a count of 0
    // or less yields none.
    for (int i = ordinary.GetSize() - 1; i >= 0; --i) {
        const tagTEACHERSUBJECT a = ordinary.GetAtByBanjiID(i);
        tagCOURSEALL c;
        c.BanjiID = banji;
        c.SubjectID = a.SubjectID;
        c.TeacherID = a.TeacherID;
        c.Type = 1;
        COURSECELLTEXT text;
        setHalf(text.half1, subjectName(s, a.SubjectID), teacherName(s, a.TeacherID));
        for (int n = 0; n < a.Num; ++n)
            addButton(d, 1, c, text);
    }
    for (int i = combined.GetTSSize() - 1; i >= 0; --i) {
        const tagHEBANKETS head = combined.GetTSAtByID(i);
        tagCOURSEALL c;
        c.BanjiID = banji;
        c.HebanID = head.ID;
        c.SubjectID = head.SubjectID;
        c.TeacherID = head.TeacherID;
        c.Type = 2;
        COURSECELLTEXT text;
        setHalf(text.half1, subjectName(s, head.SubjectID), teacherName(s, head.TeacherID) + QStringLiteral("(合班)"));
        for (int n = 0; n < head.Jieshu; ++n)
            addButton(d, 2, c, text);
    }
    for (int i = oddEven.GetBSize() - 1; i >= 0; --i) {
        const tagDANSHUANGKEB pair = oddEven.GetBAtByID(i);
        const std::vector<tagDANSHUANGKETS> sides = sidesOf(oddEven, pair.ID);
        tagCOURSEALL c;
        c.BanjiID = banji;
        c.DanshuangID = pair.ID;
        // The button's subject and teacher come from the pair's last side, and every side's text
        // goes into its half; a pair with no sides leaves the subject and teacher unset.
        if (!sides.empty()) {
            c.SubjectID = sides.back().SubjectID;
            c.TeacherID = sides.back().TeacherID;
        }
        c.Type = 3;
        COURSECELLTEXT text;
        for (const tagDANSHUANGKETS& side : sides)
            oddEvenHalves(s, text, side, teacherName(s, side.TeacherID));
        for (int n = 0; n < pair.Jieshu; ++n)
            addButton(d, 3, c, text);
    }
    for (int i = selfStudy.GetSize() - 1; i >= 0; --i) {
        const tagZixike z = selfStudy.GetAt(i);
        tagCOURSEALL c;
        c.BanjiID = banji;
        c.SubjectID = z.SubjectID;
        c.Type = 4;
        COURSECELLTEXT text;
        text.half1.line1 = subjectName(s, z.SubjectID);
        for (int n = 0; n < z.Num; ++n)
            addButton(d, 4, c, text);
    }
    return d;
}

TiaokeDisplay BuildTeacherDisplay(const TiaokeDisplaySources& s, const QString& teacher) {
    TiaokeDisplay d;
    d.shownID = teacher;
    CTeacherSubjectIndex ordinary;
    for (int i = s.teacherSubject.FindFirstByTeacherID(teacher), last = s.teacherSubject.FindLastByTeacherID(teacher);
         i >= 0 && i <= last; ++i)
        ordinary.Insert(s.teacherSubject.GetAt(i));
    CHebankeIndex combined;
    // Every combined group the teacher leads is copied with all of its member classes.
    for (int i = s.hebanke.FindFirstTSByTeacherID(teacher), last = s.hebanke.FindLastTSByTeacherID(teacher);
         i >= 0 && i <= last; ++i) {
        const tagHEBANKETS head = s.hebanke.GetTSAtByTeacherID(i);
        combined.InsertTS(head);
        for (int m = s.hebanke.FindFirstBByID(head.ID), ml = s.hebanke.FindLastBByID(head.ID); m >= 0 && m <= ml; ++m)
            combined.InsertB(s.hebanke.GetBAtByID(m));
    }
    CDanshuangkeIndex oddEven;
    for (int i = s.danshuangke.FindFirstTSByTeacherID(teacher), last = s.danshuangke.FindLastTSByTeacherID(teacher);
         i >= 0 && i <= last; ++i) {
        const tagDANSHUANGKETS side = s.danshuangke.GetTSAtByTeacherID(i);
        oddEven.InsertTS(side);
        // Only the teacher's own sides are copied; a pair head is added once, and only when the
        // full index holds it.
        if (oddEven.FindBByID(side.ID) < 0 && s.danshuangke.FindBByID(side.ID) >= 0)
            oddEven.InsertB(s.danshuangke.GetBByID(side.ID));
    }

    for (int k = int(s.timeslices.size()) - 1; k >= 0; --k) {
        const tagTIMESLICE slot = s.timeslices[size_t(k)];
        const int first = s.courseAll.FindFirstByTeacherIDAndTimeslice(teacher, slot);
        TiaokeCell cell;
        cell.slot = slot;
        // An empty teacher ID shows every slot empty even where entries match it.
        if (first < 0 || teacher.isEmpty()) {
            cell.course.Timeslice = slot;
            d.cells.push_back(cell);
            continue;
        }
        const int last = s.courseAll.FindLastByTeacherIDAndTimeslice(teacher, slot);
        const tagCOURSEALL c = s.courseAll.GetAtByTeacherID(first);
        switch (c.Type) {
        case 1:
            setHalf(cell.text.half1, subjectName(s, c.SubjectID), classShort(s, c.BanjiID));
            cell.course = c;
            ordinary.SubtractNum(c.TeacherID, c.SubjectID, c.BanjiID, 1);
            break;
        case 2: {
            QString classes;
            tagCOURSEALL lastRead;
            // A combined lesson lists the short names of at most five classes in the slot, each
            // followed by a space, so with seven classes only the first five appear.
            for (int i = first; i <= last && i < first + 5; ++i) {
                lastRead = s.courseAll.GetAtByTeacherID(i);
                classes += classShort(s, lastRead.BanjiID) + QLatin1Char(' ');
            }
            setHalf(cell.text.half1, subjectName(s, c.SubjectID), classes);
            cell.course = lastRead;
            combined.SubtractJieshu(lastRead.HebanID, 1);
            break;
        }
        case 3: {
            tagCOURSEALL lastRead;
            for (int i = first; i <= last; ++i) {
                lastRead = s.courseAll.GetAtByTeacherID(i);
                tagDANSHUANGKETS side;
                side.SubjectID = lastRead.SubjectID;
                side.DS = lastRead.DS;
                oddEvenHalves(s, cell.text, side, classShort(s, lastRead.BanjiID));
            }
            cell.course = lastRead;
            oddEven.SubtractJieshu(lastRead.DanshuangID, 1);
            // When the slot holds sides of two different pairs, the first entry's pair loses one
            // as well, so both pairs' counts drop.
            if (last > first && c.DanshuangID != lastRead.DanshuangID)
                oddEven.SubtractJieshu(c.DanshuangID, 1);
            break;
        }
        default: continue;  // self-study has no teacher; unknown kinds leave the cell
        }
        cell.kind = c.Type;
        cell.course.Timeslice = slot;
        d.cells.push_back(cell);
    }

    // In teacher mode the ordinary and combined lists are walked from the first index up, and
    // ordinary buttons show the class's full name.
    for (int i = 0; i < ordinary.GetSize(); ++i) {
        const tagTEACHERSUBJECT a = ordinary.GetAt(i);
        tagCOURSEALL c;
        c.BanjiID = a.BanjiID;
        c.SubjectID = a.SubjectID;
        c.TeacherID = a.TeacherID;
        c.Type = 1;
        COURSECELLTEXT text;
        setHalf(text.half1, subjectName(s, a.SubjectID), classFull(s, a.BanjiID));
        for (int n = 0; n < a.Num; ++n)
            addButton(d, 1, c, text);
    }
    for (int i = 0; i < combined.GetTSSize(); ++i) {
        const tagHEBANKETS head = combined.GetTSAtByID(i);
        tagCOURSEALL c;
        // Combined buttons carry no class ID.
        c.HebanID = head.ID;
        c.SubjectID = head.SubjectID;
        c.TeacherID = head.TeacherID;
        c.Type = 2;
        QString classes;
        // At most three member classes are listed, counted from the group's first member row.
        for (int m = s.hebanke.FindFirstBByID(head.ID), ml = s.hebanke.FindLastBByID(head.ID);
             m >= 0 && m <= ml && m < s.hebanke.FindFirstBByID(head.ID) + 3; ++m)
            classes += classShort(s, s.hebanke.GetBAtByID(m).BanjiID) + QLatin1Char(' ');
        COURSECELLTEXT text;
        setHalf(text.half1, subjectName(s, head.SubjectID), classes);
        for (int n = 0; n < head.Jieshu; ++n)
            addButton(d, 2, c, text);
    }
    for (int i = oddEven.GetBSize() - 1; i >= 0; --i) {
        const tagDANSHUANGKEB pair = oddEven.GetBAtByID(i);
        std::vector<tagDANSHUANGKETS> mine;
        // Only this teacher's sides of a pair go into the button, whose class is the pair's class.
        for (const tagDANSHUANGKETS& side : sidesOf(oddEven, pair.ID))
            if (side.TeacherID == teacher)
                mine.push_back(side);
        tagCOURSEALL c;
        c.BanjiID = pair.BanjiID;
        c.DanshuangID = pair.ID;
        if (!mine.empty()) {
            c.SubjectID = mine.back().SubjectID;
            c.TeacherID = mine.back().TeacherID;
        }
        c.Type = 3;
        COURSECELLTEXT text;
        for (const tagDANSHUANGKETS& side : mine)
            oddEvenHalves(s, text, side, teacherName(s, side.TeacherID));
        for (int n = 0; n < pair.Jieshu; ++n)
            addButton(d, 3, c, text);
    }
    return d;
}

TiaokeDisplay BuildEmptyDisplay(const std::vector<tagTIMESLICE>& timeslices) {
    TiaokeDisplay d;
    // The slots are walked backwards like the builders, so the cells come in the same order;
    // shownID stays empty.
    for (auto it = timeslices.rbegin(); it != timeslices.rend(); ++it) {
        TiaokeCell cell;
        cell.slot = *it;
        cell.course.Timeslice = *it;
        d.cells.push_back(cell);
    }
    return d;
}
