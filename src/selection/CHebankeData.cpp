/*
 * Holds the course's combined classes as a stored copy, a working copy, the selected teacher's
 * groups and pending insertions and deletions, with the teaching assignments and week they are
 * judged against. Load reads every table. Additions and deletions first check placement through
 * the group-phase functions, then edit the working copies and queue the change. LessonsLeft and
 * the methods built on it measure what an assignment has left after the working groups take their
 * periods. WritePending writes deletions, then new heads and members, then trims ordinary lessons
 * in one transaction before the stored copy is replaced.
 */
#include "selection/CHebankeData.h"

#include "data/CourseLeftovers.h"
#include "data/GroupPhase.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "selection/DeleteStoredAssignment.h"
#include "data/TakenPeriods.h"

#include <algorithm>
#include <functional>

// Removes a group from any of the index copies, and returns at once when RemoveByID succeeds or
// the ID is gone. A head with no member rows survives RemoveByID, so the table is then rebuilt
// from the other heads and all the member rows.
void RemoveGroup(CHebankeIndex& table, const QString& id) {
    if (table.RemoveByID(id) || !table.ContainsID(id))
        return;
    // A head without member rows: the table will not remove it by itself, so keep the rest.
    std::vector<tagHEBANKETS> heads;
    for (const auto& head : table.TSByID().Items())
        if (head.ID != id)
            heads.push_back(head);
    std::vector<tagHEBANKEBANJIE> members = table.BByID().Items();
    table.RemoveAll();
    table.Load(heads, members);
}

void CHebankeData::Load(platform::db::Connection& db) {
    // The week first: when a later table fails to load, the week still judges what may be added.
    m_School = CSchoolRecord();
    m_School.Load(db);
    m_Teacher.Load(db);
    m_Subject.Load(db);
    m_Banji.Load(db, CInfoIndex::Table::BanjiInfo);
    m_TeacherSubject.Load(db);
    m_HebanSaved.Load(db);
    m_Danshuang.Load(db);
    m_ZhukeZaodu.Load(db);
    // The working groups start as the stored ones.
    m_HebanAll = m_HebanSaved;
}

int CHebankeData::LessonsLeft(const QString& teacher, const QString& subject, const QString& banji) const {
    // Example: an assignment of 6 periods with 4 taken by working groups and pairs leaves 2.
    return m_TeacherSubject.Get(teacher, subject, banji).Num -
           PeriodsTakenByGroups(m_HebanAll, m_Danshuang, teacher, subject, banji);
}

std::vector<int> CHebankeData::SubjectsOfTeacher(const QString& teacher) const {
    std::vector<int> out;
    std::vector<QString> seen;
    const int first = m_TeacherSubject.FindFirstByTeacherID(teacher);
    if (first < 0)
        return out;
    for (int i = first, last = m_TeacherSubject.FindLastByTeacherID(teacher); i <= last; ++i) {
        const QString subject = m_TeacherSubject.GetAt(i).SubjectID;
        // A subject the teacher teaches in several classes is listed once, by its index in
        // m_Subject.
        if (std::find(seen.begin(), seen.end(), subject) != seen.end())
            continue;
        seen.push_back(subject);
        out.push_back(m_Subject.FindByID(subject));
    }
    return out;
}

std::vector<int> CHebankeData::ClassesLeft(const QString& teacher, const QString& subject) const {
    std::vector<int> out;
    const int first = m_TeacherSubject.FindFirstByTeacherID(teacher);
    if (first < 0)
        return out;
    for (int i = first, last = m_TeacherSubject.FindLastByTeacherID(teacher); i <= last; ++i) {
        const tagTEACHERSUBJECT a = m_TeacherSubject.GetAt(i);
        // Only classes whose assignment still has periods after the groups take theirs are
        // offered.
        if (a.SubjectID == subject && a.Num - PeriodsTakenByGroups(m_HebanAll, m_Danshuang, teacher, subject, a.BanjiID) > 0)
            out.push_back(m_Banji.FindByID(a.BanjiID));
    }
    return out;
}

int CHebankeData::LeastLessonsLeft(const QString& teacher, const QString& subject,
                                   const std::vector<QString>& classes) const {
    if (classes.empty())
        return 0;
    // Starts from the first class, so the minimum is taken over the classes given; no classes
    // gives 0.
    int least = LessonsLeft(teacher, subject, classes.front());
    for (const QString& banji : classes)
        least = std::min(least, LessonsLeft(teacher, subject, banji));
    return least;
}

void CHebankeData::BuildTeacherGroups(const QString& teacher) {
    m_HebanTeacher.RemoveAll();
    const int first = m_HebanAll.FindFirstTSByTeacherID(teacher);
    if (first < 0)
        return;
    // The head and every member row of each of the teacher's groups are copied into
    // m_HebanTeacher.
    for (int i = first, last = m_HebanAll.FindLastTSByTeacherID(teacher); i <= last; ++i) {
        const tagHEBANKETS head = m_HebanAll.GetTSAtByTeacherID(i);
        m_HebanTeacher.InsertTS(head);
        const int b = m_HebanAll.FindFirstBByID(head.ID);
        if (b >= 0)
            for (int j = b, bl = m_HebanAll.FindLastBByID(head.ID); j <= bl; ++j)
                m_HebanTeacher.InsertB(m_HebanAll.GetBAtByID(j));
    }
}

QString CHebankeData::NewGroupID() const {
    for (int n = 0; n < 1000; ++n) {
        // IDs run from "000" to "999", and one still held by the working or stored groups is
        // skipped. When all 1000 are used the result is empty, which AddGroup treats as a refusal.
        const QString id = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        if (!m_HebanAll.ContainsID(id) && !m_HebanSaved.ContainsID(id))
            return id;
    }
    return {};
}

QString CHebankeData::AdditionRefusal(const QString& teacher, const QString& subject,
                                      const std::vector<QString>& classes) const {
    // Members in the table's order, as the phases compare them with a main group's.
    std::vector<QString> members = classes;
    std::sort(members.begin(), members.end(), std::greater<>());
    const tagHEBANKETS head{{}, teacher, subject, 0};
    const GroupSurroundings around{m_Subject, m_ZhukeZaodu, m_HebanAll, &m_School};
    const GroupGap gap = GapOfGroupHead(head, members, around);
    const QString reason = GroupGapReason(gap, head, around, m_Teacher) + QStringLiteral("!");
    // None and NoMembers are not refusals here; every other gap appends the step the user should
    // take.
    switch (gap) {
    case GroupGap::None:
    case GroupGap::NoMembers: return {};
    case GroupGap::NoPhase: return reason;
    case GroupGap::SchoolPeriods: return reason + QStringLiteral("请先在“学校信息”中补上课节。");
    case GroupGap::ReadingUnlinked:
        return reason + QStringLiteral("早读合班课只排在它的主科合班课之前的早读,请先在“关联早读”中为它关联主科。");
    case GroupGap::NoMainGroup:
    case GroupGap::MainGroupKept:  // only a run judges what it keeps
        return reason + QStringLiteral("早读合班课只排在它的主科合班课之前的早读,请先设置这门合班课。");
    }
    return reason;
}

QString CHebankeData::AddGroup(const QString& teacher, const QString& subject, const std::vector<QString>& classes,
                               int jieshu) {
    // At least two classes and positive periods are required, and a placement refusal stops the
    // addition before anything changes.
    if (teacher.isEmpty() || subject.isEmpty() || classes.size() < 2 || jieshu <= 0 ||
        !AdditionRefusal(teacher, subject, classes).isEmpty())
        return {};
    // A group takes at most what every one of its classes' assignments has left; none when a
    // class has nothing left.
    jieshu = std::min(jieshu, LeastLessonsLeft(teacher, subject, classes));
    // Example: 5 requested for classes with 3 and 4 left gives a group of 3.
    if (jieshu <= 0)
        return {};
    const QString id = NewGroupID();
    if (id.isEmpty())
        return {};
    const tagHEBANKETS head{id, teacher, subject, jieshu};
    // The same head and members go into the working, teacher and pending-insert copies, so the
    // list, the teacher view and the save stay in step.
    for (CHebankeIndex* table : {&m_HebanAll, &m_HebanTeacher, &m_HebanInsert}) {
        table->InsertTS(head);
        for (const QString& banji : classes)
            table->InsertB({id, banji});
    }
    return id;
}

QString CHebankeData::DeletionRefusal(const QString& id) const {
    const int at = m_HebanAll.FindTSByID(id);
    if (at < 0)
        return {};
    const QString teacher = m_HebanAll.GetTSAtByID(at).TeacherID;
    // Each other group of the teacher is judged with and without this one; a group that is
    // placeable now but would lose its main group blocks the deletion.
    CHebankeIndex without = m_HebanAll;
    RemoveGroup(without, id);
    const GroupSurroundings now{m_Subject, m_ZhukeZaodu, m_HebanAll, &m_School};
    const GroupSurroundings after{m_Subject, m_ZhukeZaodu, without, &m_School};
    // A main group and the readings resting on it share their teacher.
    for (int i = m_HebanAll.FindFirstTSByTeacherID(teacher), last = m_HebanAll.FindLastTSByTeacherID(teacher);
         i >= 0 && i <= last; ++i) {
        const QString other = m_HebanAll.GetTSAtByTeacherID(i).ID;
        if (other != id && GapOfGroup(m_HebanAll, other, now) == GroupGap::None &&
            GapOfGroup(without, other, after) == GroupGap::NoMainGroup)
            return QStringLiteral("早读合班课%1只排在这门合班课之前的早读,"
                                  "删除这门合班课后它就排不上了!请先删除合班课%1。")
                .arg(other);
    }
    return {};
}

bool CHebankeData::DeleteGroup(const QString& id) {
    if (!m_HebanAll.ContainsID(id) || !DeletionRefusal(id).isEmpty())
        return false;
    // A stored group is queued once by its stored head; a group added since the last save is just
    // dropped from the insert queue.
    if (m_HebanSaved.ContainsID(id)) {
        if (!m_HebanDelete.ContainsID(id))
            m_HebanDelete.InsertTS(m_HebanSaved.GetTSByID(id));
    } else {
        RemoveGroup(m_HebanInsert, id);
    }
    RemoveGroup(m_HebanTeacher, id);
    RemoveGroup(m_HebanAll, id);
    return true;
}

void CHebankeData::Discard() {
    m_HebanAll = m_HebanSaved;
    m_HebanInsert.RemoveAll();
    m_HebanDelete.RemoveAll();
}

QString CHebankeData::MemberText(const CHebankeIndex& table, const QString& id) const {
    QString text;
    const int first = table.FindFirstBByID(id);
    if (first < 0)
        return text;
    // Short names of the members in the table's order, each followed by a space; empty when the
    // group has none.
    for (int i = first, last = table.FindLastBByID(id); i <= last; ++i)
        text += m_Banji.GetByID(table.GetBAtByID(i).BanjiID).Jiancheng + QLatin1Char(' ');
    return text;
}

PairCourseChange CHebankeData::PendingChange() const {
    PairCourseChange change;
    // The change names deleted groups by ID and carries the pending new groups whole.
    for (const tagHEBANKETS& head : m_HebanDelete.TSByID().Items())
        change.groupsGone.insert(head.ID);
    change.groupsAdded = m_HebanInsert;
    return change;
}

void CHebankeData::WritePending(platform::db::Connection& db) {
    if (!HasPending())
        return;
    using platform::Variant;
    // Changes go to a copy, which replaces m_HebanSaved only after Commit, so a throw leaves the
    // stored copy unchanged.
    CHebankeIndex saved = m_HebanSaved;
    {
        platform::db::Transaction transaction(db);
        // Deletions are written before any insertion.
        for (const tagHEBANKETS& head : m_HebanDelete.TSByID().Items()) {
            DeleteCombinedClass(head.ID, db, platform::db::Expect::StoredRecord);
            RemoveGroup(saved, head.ID);
        }
        for (const tagHEBANKETS& head : m_HebanInsert.TSByID().Items()) {
            db.Execute(QStringLiteral("INSERT INTO HebankeTS(ID,TeacherID,SubjectID,Jieshu) VALUES(?,?,?,?)"),
                       {Variant(head.ID), Variant(head.TeacherID), Variant(head.SubjectID), Variant(head.Jieshu)});
            saved.InsertTS(head);
        }
        for (const tagHEBANKEBANJIE& member : m_HebanInsert.BByID().Items()) {
            db.Execute(QStringLiteral("INSERT INTO HebankeB(ID,BanjiID) VALUES(?,?)"),
                       {Variant(member.ID), Variant(member.BanjiID)});
            saved.InsertB(member);
        }
        // A new group takes its periods from each member's assignment: ordinary lessons placed
        // beyond what the assignment now leaves for them go, or a run would give the class the
        // group's lessons on top of them.
        for (const tagHEBANKEBANJIE& member : m_HebanInsert.BByID().Items()) {
            const tagHEBANKETS head = m_HebanInsert.GetTSByID(member.ID);
            const tagTEACHERSUBJECT assignment = m_TeacherSubject.Get(head.TeacherID, head.SubjectID, member.BanjiID);
            // A member class without a matching assignment gets an empty record and is skipped.
            if (!assignment.TeacherID.isEmpty())
                DeleteOrdinaryLessonsAbove(db, assignment);
        }
        transaction.Commit();
    }
    m_HebanSaved = std::move(saved);
    m_HebanInsert.RemoveAll();
    m_HebanDelete.RemoveAll();
}
