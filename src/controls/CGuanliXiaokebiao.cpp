/*
 * Manages two lists of guarded pointers to timetable windows, one for classes and one for
 * teachers. Both lists use the same private helpers and differ only by a TimetableKind. Showing an
 * ID looks it up first: a live window is restored and raised, while a dead one is dropped and a
 * new window is opened at the next cascade position and filled. Filling reads the school's time
 * slices and the course index the owner has set, so those pointers must be set before anything is
 * shown. Closing walks each list from its end and destroys every window.
 */
#include "controls/CGuanliXiaokebiao.h"

#include "data/CourseAllIndex.h"
#include "data/EntityIndex.h"
#include "data/SchoolRecord.h"

#include <QWidget>

using controls::TimetableKind;

CGuanliXiaokebiao::CGuanliXiaokebiao() = default;

// Every timetable window still listed is destroyed and deleted with the manager.
CGuanliXiaokebiao::~CGuanliXiaokebiao() { CloseAll(); }

void CGuanliXiaokebiao::ShowTable(const QString& id, int kind) {
    if (kind == 1)
        ShowClassTable(id);
    else if (kind == 2)
        ShowTeacherTable(id);
}

void CGuanliXiaokebiao::ShowClassTable(const QString& classID) { show(m_ClassTables, classID, TimetableKind::Class); }

void CGuanliXiaokebiao::ShowTeacherTable(const QString& teacherID) {
    show(m_TeacherTables, teacherID, TimetableKind::Teacher);
}

// An entry whose window object was deleted elsewhere reads as null through its guarded pointer and
// never matches. The first match wins.
int CGuanliXiaokebiao::find(const List& list, const QString& id) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->m_strID == id)
            return int(i);
    return -1;
}

int CGuanliXiaokebiao::FindClassTable(const QString& id) const { return find(m_ClassTables, id); }
int CGuanliXiaokebiao::FindTeacherTable(const QString& id) const { return find(m_TeacherTables, id); }

// Out-of-range indexes are ignored. The window object is deleted before its entry is erased, so
// every later entry moves down by one index.
void CGuanliXiaokebiao::dropAt(List& list, int index) {
    if (index < 0 || index >= int(list.size()))
        return;
    delete list[size_t(index)].data();
    list.erase(list.begin() + index);
}

// The full name comes from the class or teacher index. When that index is not set, the name is
// empty and the window still opens.
QString CGuanliXiaokebiao::nameOf(const QString& id, TimetableKind kind) const {
    if (kind == TimetableKind::Class)
        return m_pBanjiIndex ? m_pBanjiIndex->GetByID(id).Quancheng : QString();
    return m_pTeacherIndex ? m_pTeacherIndex->GetByID(id).Quancheng : QString();
}

// Both lists share this one cascade state. Example: starting from (10, 10) with an owner 600 high,
// y goes 60, 110, and then 160 + 450 > 600 sets it back to 10. x goes 40, 70 … 190, then 220 sets
// it back to 10. With no owner the height is 0, so y is always 10.
QRect CGuanliXiaokebiao::NextCascadeRect(bool classTable) {
    const int clientHeight = m_pOwner ? m_pOwner->height() : 0;
    m_nCascadeY += 50;
    m_nCascadeX += 30;
    if (m_nCascadeX > 200)
        m_nCascadeX = 10;
    if (m_nCascadeY + 450 > clientHeight)
        m_nCascadeY = 10;
    return QRect(m_nCascadeX, m_nCascadeY, 650, classTable ? 500 : 450);
}

// The name is looked up and the cascade advanced before the window exists, and a missing school
// record is replaced by a default one. The RECT takes right and bottom as left plus width and top
// plus height, not QRect's inclusive right() and bottom(). The table is appended and then filled
// at the last index.
CDisplayMinBiao* CGuanliXiaokebiao::open(List& list, const QString& id, TimetableKind kind) {
    const QString name = nameOf(id, kind);
    const QRect r = NextCascadeRect(kind == TimetableKind::Class);
    auto* table = new CDisplayMinBiao;
    const CSchoolRecord school = m_pSchool ? *m_pSchool : CSchoolRecord();
    table->CreateTable(school, id, name, RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                       m_pOwner);
    list.emplace_back(table);
    fill(list, int(list.size()) - 1, kind);
    return table;
}

// Keeps one window per ID through this path. A listed, live window is restored and raised instead
// of opening another. A listed entry whose window is gone is dropped first, so the ID is not
// listed twice.
void CGuanliXiaokebiao::show(List& list, const QString& id, TimetableKind kind) {
    const int at = find(list, id);
    if (at >= 0) {
        CDisplayMinBiao* table = list[size_t(at)];
        if (table->IsWindow()) {
            table->showNormal();
            table->raise();
            return;
        }
        dropAt(list, at);
    }
    open(list, id, kind);
}

void CGuanliXiaokebiao::ShowSingleTeacherTable(const QString& teacherID) {
    // Without a first window there is nothing to reuse: open one as a new timetable.
    if (m_TeacherTables.empty()) {
        ShowTeacherTable(teacherID);
        return;
    }
    CDisplayMinBiao* first = m_TeacherTables.front();
    if (first && first->IsWindow()) {
        // The reused window takes the new ID and name before it is refilled, because fill reads
        // the ID from the table itself.
        first->m_strID = teacherID;
        first->m_strName = nameOf(teacherID, TimetableKind::Teacher);
        FillTeacherTable(0);
        first->SetWindowText(first->m_strName + QStringLiteral("课程表"));
        first->showNormal();
        first->raise();
        return;
    }
    // A first entry that is null or has no window is dropped. The teacher then takes the normal
    // path, which may raise another listed window with this ID rather than open a new one.
    dropAt(m_TeacherTables, 0);
    ShowTeacherTable(teacherID);
}

void CGuanliXiaokebiao::FillClassTable(int index) { fill(m_ClassTables, index, TimetableKind::Class); }
void CGuanliXiaokebiao::FillTeacherTable(int index) { fill(m_TeacherTables, index, TimetableKind::Teacher); }

// A bad index is ignored, and a null entry or one without a window is dropped instead of filled.
// Without a school record, nothing is filled.
void CGuanliXiaokebiao::fill(List& list, int index, TimetableKind kind) {
    if (index < 0 || index >= int(list.size()))
        return;
    CDisplayMinBiao* table = list[size_t(index)];
    if (!table || !table->IsWindow()) {
        dropAt(list, index);
        return;
    }
    if (!m_pSchool)
        return;
    // When the school record holds no time slices, they are built on a copy, so the shared record
    // stays unchanged.
    std::vector<tagTIMESLICE> slices = m_pSchool->TimesliceList;
    if (slices.empty()) {
        CSchoolRecord week(*m_pSchool);
        week.BuildTimeslices();
        slices = week.TimesliceList;
    }
    const bool forClass = kind == TimetableKind::Class;
    for (const tagTIMESLICE& slice : slices) {
        std::vector<tagCOURSEALL> lessons;
        if (m_pCourseIndex) {
            // The index gives the first and last positions of the lessons with this ID and slice.
            // A first position of -1, or a last one before the first, leaves the list empty.
            // Example: first 4 and last 6 collect positions 4, 5 and 6.
            const int firstAt = forClass ? m_pCourseIndex->FindFirstByBanjiIDAndTimeslice(table->m_strID, slice)
                                         : m_pCourseIndex->FindFirstByTeacherIDAndTimeslice(table->m_strID, slice);
            const int lastAt = forClass ? m_pCourseIndex->FindLastByBanjiIDAndTimeslice(table->m_strID, slice)
                                        : m_pCourseIndex->FindLastByTeacherIDAndTimeslice(table->m_strID, slice);
            for (int i = firstAt; i >= 0 && i <= lastAt; ++i)
                lessons.push_back(forClass ? m_pCourseIndex->GetAtByBanjiID(i) : m_pCourseIndex->GetAtByTeacherID(i));
        }
        const auto cell = controls::BuildLessonCell(kind, lessons, m_pSubjectIndex, m_pTeacherIndex, m_pBanjiIndex);
        // A slice for which no cell is built is skipped and keeps whatever the window already
        // shows there.
        if (!cell)
            continue;
        table->SetCellText(slice, cell->text, cell->kind);
        table->SetCellCourse(slice, cell->course);
    }
}

void CGuanliXiaokebiao::closeList(List& list) {
    // Entries are handled from last to first: a live window is destroyed, then its object is
    // deleted. Null entries are only cleared with the list.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (CDisplayMinBiao* table = *it) {
            if (table->IsWindow())
                table->DestroyWindow();
            delete table;
        }
    }
    list.clear();
}

void CGuanliXiaokebiao::CloseAll() {
    closeList(m_ClassTables);
    closeList(m_TeacherTables);
}
