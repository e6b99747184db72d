/*
 * Keeps a working timetable and three pending lists (insertions, deletions, updates) in step with
 * the stored lessons while the adjustment edits them. AddCourseRecord and RemoveCourseRecord are
 * the only places those lists change. DeleteLessonGroup, the rebuild helpers and the swap helpers
 * build every move from those two. Public edits that take new IDs run inside refusedWithoutIds,
 * which copies the working and pending indexes and restores them when takeNewId has come back
 * empty. Combined lessons expand over member classes from the hebanke index, and odd/even lessons
 * over their sides from the danshuangke index.
 */
#include "adjustment/model/ChangeSet.h"

#include <algorithm>

CTiaokeChangeSet::CTiaokeChangeSet(CCourseAllIndex& saved, CCourseAllIndex& all, CCourseAllIndex& insert,
                                   CCourseAllIndex& del, CCourseAllIndex& update, const CHebankeIndex& hebanke,
                                   const CDanshuangkeIndex& danshuangke)
    : m_CourseSaved(saved),
      m_CourseAll(all),
      m_CourseInsert(insert),
      m_CourseDelete(del),
      m_CourseUpdate(update),
      m_Hebanke(hebanke),
      m_Danshuangke(danshuangke) {}

// A stored lesson leaves the deletions and becomes a pending update, so removing and re-adding
// stored 0007 nets to one update. A new lesson is kept in the insertions. The working index gets
// no removal here; every caller in this file removes the old record by ID before adding it again.
void CTiaokeChangeSet::AddCourseRecord(tagCOURSEALL course) {
    m_CourseAll.Insert(course);
    if (m_CourseSaved.ContainsID(course.ID)) {
        m_CourseDelete.RemoveByID(course.ID);
        // The copy kept is the one last added.
        m_CourseUpdate.RemoveByID(course.ID);
        m_CourseUpdate.Insert(course);
    } else {
        m_CourseInsert.RemoveByID(course.ID);
        m_CourseInsert.Insert(course);
    }
}

// A lesson never stored leaves no trace: 0012 added and then removed is in none of the lists. A
// stored one is queued for deletion once, and any pending update for it is dropped.
void CTiaokeChangeSet::RemoveCourseRecord(tagCOURSEALL course) {
    m_CourseAll.RemoveByID(course.ID);
    if (m_CourseSaved.ContainsID(course.ID)) {
        if (!m_CourseDelete.ContainsID(course.ID))
            m_CourseDelete.Insert(course);
        m_CourseUpdate.RemoveByID(course.ID);
    } else {
        m_CourseInsert.RemoveByID(course.ID);
    }
}

tagCOURSEALL CTiaokeChangeSet::firstLessonAt(const QString& banji, const tagTIMESLICE& slot) const {
    // When the class has nothing at the slot, the index is asked for position -1; the caller
    // recognises that result by Type 0 and an empty ID.
    return m_CourseAll.GetAtByBanjiID(m_CourseAll.FindFirstByBanjiIDAndTimeslice(banji, slot));
}

std::vector<tagCOURSEALL> CTiaokeChangeSet::lessonsAt(const QString& banji, const tagTIMESLICE& slot) const {
    std::vector<tagCOURSEALL> lessons;
    const int first = m_CourseAll.FindFirstByBanjiIDAndTimeslice(banji, slot);
    if (first < 0)
        return lessons;
    // A class's lessons at one slot lie together in banji order, from the first to the last found
    // position inclusive.
    for (int i = first, last = m_CourseAll.FindLastByBanjiIDAndTimeslice(banji, slot); i <= last; ++i)
        lessons.push_back(m_CourseAll.GetAtByBanjiID(i));
    return lessons;
}

void CTiaokeChangeSet::DeleteLessonGroup(tagCOURSEALL course) {
    // Kinds 1 and 4 are single records. Kind 2 spans the member classes of its HebanID, and kind 3
    // spans the sides of its DanshuangID within one class. Anything else, an empty cell included,
    // removes nothing.
    switch (course.Type) {
    case 1:
    case 4: RemoveCourseRecord(course); break;
    case 2: {
        const int first = m_Hebanke.FindFirstBByID(course.HebanID);
        const int last = m_Hebanke.FindLastBByID(course.HebanID);
        if (first < 0)
            break;
        for (int i = first; i <= last; ++i) {
            const QString member = m_Hebanke.GetBAtByID(i).BanjiID;
            // The member's row of this combined lesson, whatever else the class has there; a
            // member class without one has nothing to lose.
            for (const tagCOURSEALL& there : lessonsAt(member, course.Timeslice))
                if (there.Type == 2 && there.HebanID == course.HebanID) {
                    // Removal goes by ID, so the copy takes that member's BanjiID and row ID; only
                    // the first matching row per member is removed.
                    tagCOURSEALL copy = course;
                    copy.BanjiID = member;
                    copy.ID = there.ID;
                    RemoveCourseRecord(copy);
                    break;
                }
        }
        break;
    }
    case 3: {
        // The pair's own rows, one per side, whatever else the class has at the slot.
        const std::vector<tagCOURSEALL> there = lessonsAt(course.BanjiID, course.Timeslice);
        std::vector<int> sidesTaken;
        // Walked from the end, so for each DS value the row last in class order is removed, at
        // most one per side.
        for (auto it = there.rbegin(); it != there.rend(); ++it) {
            if (it->Type != 3 || it->DanshuangID != course.DanshuangID ||
                std::find(sidesTaken.begin(), sidesTaken.end(), it->DS) != sidesTaken.end())
                continue;
            sidesTaken.push_back(it->DS);
            RemoveCourseRecord(*it);
        }
        break;
    }
    default: break;
    }
}

QString CTiaokeChangeSet::NewCourseId() const {
    // Linear search from 0000: with 0000 and 0001 taken, 0002 comes back. Only the working
    // timetable is consulted, so an ID freed by a removal earlier in the same edit can be handed
    // out again.
    for (int n = 0; n <= 9999; ++n) {
        const QString id = QString::asprintf("%04d", n);
        if (!m_CourseAll.ContainsID(id))
            return id;
    }
    return {};
}

QString CTiaokeChangeSet::takeNewId() {
    const QString id = NewCourseId();
    // The flag stays set until refusedWithoutIds clears it before the next edit. The empty ID is
    // still returned and may be added before the edit is undone.
    if (id.isEmpty())
        m_bIdsExhausted = true;
    return id;
}

bool CTiaokeChangeSet::HasPending() const {
    return m_CourseInsert.GetCount() > 0 || m_CourseDelete.GetCount() > 0 || m_CourseUpdate.GetCount() > 0;
}

void CTiaokeChangeSet::rebuildCombined(const tagCOURSEALL& lesson, const tagTIMESLICE& target,
                                       const tagTIMESLICE& displaced) {
    const int first = m_Hebanke.FindFirstBByID(lesson.HebanID);
    const int last = m_Hebanke.FindLastBByID(lesson.HebanID);
    if (first < 0)
        return;
    // For each member class, the first lesson at the target decides the outcome. An empty cell
    // gets a new record. A single lesson there is moved to the displaced slot, and the combined
    // record takes a fresh ID.
    for (int i = last; i >= first; --i) {
        const QString member = m_Hebanke.GetBAtByID(i).BanjiID;
        tagCOURSEALL there = firstLessonAt(member, target);
        tagCOURSEALL made = lesson;
        made.BanjiID = member;
        made.Timeslice = target;
        if (there.Type == 0 && there.ID.isEmpty()) {
            made.ID = takeNewId();
            AddCourseRecord(made);
        } else if (there.Type == 1 || there.Type == 4) {
            RemoveCourseRecord(there);
            there.Timeslice = displaced;
            AddCourseRecord(there);
            // Taken only now, so that it never equals the displaced lesson's own ID.
            made.ID = takeNewId();
            AddCourseRecord(made);
        }
        // A combined or odd/even lesson there: the checks never allow such a target.
    }
}

void CTiaokeChangeSet::rebuildOddEven(const tagCOURSEALL& lesson, const tagTIMESLICE& target) {
    const int first = m_Danshuangke.FindFirstTSByID(lesson.DanshuangID);
    const int last = m_Danshuangke.FindLastTSByID(lesson.DanshuangID);
    if (first < 0)
        return;
    // Each side yields one record in the lesson's own class, with that side's teacher, subject and
    // DS and a fresh ID. Stored rows of a rebuilt odd/even lesson therefore end as deletions plus
    // insertions, not updates.
    for (int i = last; i >= first; --i) {
        const tagDANSHUANGKETS side = m_Danshuangke.GetTSAtByID(i);
        tagCOURSEALL made = lesson;
        made.TeacherID = side.TeacherID;
        made.SubjectID = side.SubjectID;
        made.DS = side.DS;
        made.Timeslice = target;
        made.ID = takeNewId();
        AddCourseRecord(made);
    }
}

template <class Edit>
EditResult CTiaokeChangeSet::refusedWithoutIds(Edit edit) {
    // The stored index is not written by any edit here, so it is not copied. The edit always runs
    // to its end, and running out of IDs is only seen afterwards.
    const CCourseAllIndex all = m_CourseAll, insert = m_CourseInsert, del = m_CourseDelete, update = m_CourseUpdate;
    m_bIdsExhausted = false;
    edit();
    if (!m_bIdsExhausted)
        return EditResult::Done;
    // A lesson without an ID must never reach the course: the edit is refused whole.
    m_CourseAll = all;
    m_CourseInsert = insert;
    m_CourseDelete = del;
    m_CourseUpdate = update;
    return EditResult::NoFreeId;
}

bool CTiaokeChangeSet::IsDamagedOddEven(const tagCOURSEALL& lesson) const {
    return lesson.Type == 3 && m_Danshuangke.FindFirstTSByID(lesson.DanshuangID) < 0;
}

EditResult CTiaokeChangeSet::MoveLessons(const tagCOURSEALL& a, const tagCOURSEALL& b) {
    // An odd/even lesson is rebuilt from its sides: without any it would only be removed.
    if (IsDamagedOddEven(a) || IsDamagedOddEven(b))
        return EditResult::DamagedOddEven;
    return refusedWithoutIds([&] { moveLessons(a, b); });
}

EditResult CTiaokeChangeSet::PlaceLesson(const tagCOURSEALL& strip, const tagCOURSEALL& cell) {
    // Only the strip is checked: an odd/even lesson in the cell is deleted, never rebuilt.
    if (IsDamagedOddEven(strip))
        return EditResult::DamagedOddEven;
    return refusedWithoutIds([&] { placeLesson(strip, cell); });
}

void CTiaokeChangeSet::moveLessons(tagCOURSEALL a, tagCOURSEALL b) {
    const tagTIMESLICE sa = a.Timeslice;
    const tagTIMESLICE sb = b.Timeslice;
    // Kind 0 is an empty cell. Pairs not listed below, such as two combined lessons, combined with
    // odd/even, or two empty cells, change nothing.
    const auto single = [](int kind) { return kind == 1 || kind == 4; };
    const int ka = a.Type;
    const int kb = b.Type;
    if (single(ka) && kb == 0) {
        RemoveCourseRecord(a);
        a.Timeslice = sb;
        AddCourseRecord(a);
    } else if (ka == 0 && single(kb)) {
        RemoveCourseRecord(b);
        b.Timeslice = sa;
        AddCourseRecord(b);
    } else if (single(ka) && single(kb)) {
        // Both are removed before either is added again. Each then takes the other's slot and
        // keeps its ID.
        DeleteLessonGroup(a);
        DeleteLessonGroup(b);
        a.Timeslice = sb;
        b.Timeslice = sa;
        AddCourseRecord(a);
        AddCourseRecord(b);
    } else if ((single(ka) || ka == 0) && kb == 2) {
        // A is not moved here. When its class is a member, rebuildCombined finds A at sa and sends
        // it to sb, the slot the combined lesson left.
        DeleteLessonGroup(b);
        rebuildCombined(b, sa, sb);
    } else if (ka == 2 && (kb == 0 || single(kb))) {
        DeleteLessonGroup(a);
        rebuildCombined(a, sb, sa);
    } else if (single(ka) && kb == 3) {
        // The single lesson keeps its ID; the odd/even lesson is rebuilt at sa from its sides with
        // new IDs.
        DeleteLessonGroup(a);
        DeleteLessonGroup(b);
        a.Timeslice = sb;
        AddCourseRecord(a);
        rebuildOddEven(b, sa);
    } else if (ka == 3 && single(kb)) {
        DeleteLessonGroup(a);
        DeleteLessonGroup(b);
        b.Timeslice = sa;
        AddCourseRecord(b);
        rebuildOddEven(a, sb);
    } else if (ka == 3 && kb == 0) {
        DeleteLessonGroup(a);
        rebuildOddEven(a, sb);
    } else if (ka == 0 && kb == 3) {
        DeleteLessonGroup(b);
        rebuildOddEven(b, sa);
    } else if (ka == 3 && kb == 3) {
        DeleteLessonGroup(a);
        DeleteLessonGroup(b);
        rebuildOddEven(a, sb);
        rebuildOddEven(b, sa);
    }
}

void CTiaokeChangeSet::placeLesson(tagCOURSEALL s, const tagCOURSEALL& q) {
    const tagTIMESLICE t = q.Timeslice;
    s.Timeslice = t;
    const bool occupied = q.Type != 0;
    switch (s.Type) {
    case 1:
    case 4:
        if (occupied) {
            DeleteLessonGroup(q);
            // The strip takes over the displaced lesson's ID. When that lesson was stored, its
            // deletion is cancelled and the row ends as one update.
            s.ID = q.ID;
        } else {
            s.ID = takeNewId();
        }
        AddCourseRecord(s);
        break;
    case 2: {
        const int first = m_Hebanke.FindFirstBByID(s.HebanID);
        const int last = m_Hebanke.FindLastBByID(s.HebanID);
        if (first < 0)
            break;
        // Each member class has its cell cleared, whatever group sits there, before its copy gets
        // a fresh ID. Of the clicked cell, only the slot is used.
        for (int i = first; i <= last; ++i) {
            s.BanjiID = m_Hebanke.GetBAtByID(i).BanjiID;
            const int at = m_CourseAll.FindFirstByBanjiIDAndTimeslice(s.BanjiID, t);
            if (at >= 0)
                DeleteLessonGroup(m_CourseAll.GetAtByBanjiID(at));
            s.ID = takeNewId();
            AddCourseRecord(s);
        }
        break;
    }
    case 3: {
        if (occupied)
            DeleteLessonGroup(q);
        rebuildOddEven(s, t);
        break;
    }
    default: break;
    }
}

void CTiaokeChangeSet::classSwap(const tagCOURSEALL& moving0, const tagTIMESLICE& target) {
    tagCOURSEALL moving = moving0;
    const int at = m_CourseAll.FindFirstByBanjiIDAndTimeslice(moving.BanjiID, target);
    // The target slot is free in this class, so the lesson simply moves there with its ID.
    if (at < 0) {
        DeleteLessonGroup(moving);
        moving.Timeslice = target;
        AddCourseRecord(moving);
        return;
    }
    tagCOURSEALL displaced = m_CourseAll.GetAtByBanjiID(at);
    // Only a single lesson at the target is swapped; a combined or odd/even lesson there leaves
    // everything as it was.
    if (displaced.Type != 1 && displaced.Type != 4)
        return;
    const tagTIMESLICE from = moving.Timeslice;
    DeleteLessonGroup(moving);
    DeleteLessonGroup(displaced);
    moving.Timeslice = target;
    displaced.Timeslice = from;
    AddCourseRecord(moving);
    AddCourseRecord(displaced);
}

void CTiaokeChangeSet::MoveTeacherLessons(const tagCOURSEALL& a0, const tagCOURSEALL& b0) {
    tagCOURSEALL a = a0;
    tagCOURSEALL b = b0;
    // Only kind 1 is handled; kind 4 and other kinds change nothing. Every path keeps existing IDs
    // and takes no new one.
    if (a.Type == 1 && b.Type == 1) {
        if (a.BanjiID == b.BanjiID) {
            DeleteLessonGroup(a);
            DeleteLessonGroup(b);
            std::swap(a.Timeslice, b.Timeslice);
            AddCourseRecord(a);
            AddCourseRecord(b);
        } else {
            const tagTIMESLICE aWas = a.Timeslice;
            // Example: A of class X is at Mon1 and B of class Y is at Tue3. A goes to Tue3 in X,
            // and X's single lesson there comes back to Mon1. Then B goes to Mon1 in Y, and Y's
            // lesson there goes to Tue3.
            classSwap(a, b.Timeslice);
            // B as it stands now (the first swap may have touched only A's class).
            const int at = m_CourseAll.FindByID(b.ID);
            classSwap(at >= 0 ? m_CourseAll.GetAt(at) : b, aWas);
        }
    } else if (a.Type == 1 && b.Type == 0) {
        // The empty cell gives only a slot. The lesson moves to it within its own class, swapping
        // with any single lesson already there.
        classSwap(a, b.Timeslice);
    } else if (a.Type == 0 && b.Type == 1) {
        classSwap(b, a.Timeslice);
    }
}
