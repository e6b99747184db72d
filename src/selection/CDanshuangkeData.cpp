/*
 * Keeps the odd/even-week pair tables behind the dialog, with no widgets. Load reads the lookups
 * and the stored pairs, then copies the stored pairs into the working table m_DanshuangAll.
 * AddPair and DeletePair edit the working table together with the pending insert and delete
 * tables. The two sides are set one at a time through SetSide, which checks them against
 * PeriodsLeft, and AddPair joins them into a pair only while PairRefusal is empty. WritePending
 * writes the pending deletions and then the insertions in one transaction, and only after commit
 * makes the stored table follow.
 */
#include "selection/CDanshuangkeData.h"

#include "data/CourseLeftovers.h"
#include "data/PairPhase.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "selection/DeleteStoredAssignment.h"
#include "selection/SubjectTypeText.h"
#include "data/TakenPeriods.h"

#include <algorithm>

void RemovePair(CDanshuangkeIndex& table, const QString& id) {
    // RemoveByID returning true ends the call, and so does a pair row that isn't there at all;
    // only a pair row that RemoveByID would not remove goes on to the rebuild below.
    if (table.RemoveByID(id) || table.FindBByID(id) < 0)
        return;
    // A pair row without sides: the table will not remove it by itself, so keep the rest.
    std::vector<tagDANSHUANGKEB> pairs;
    for (const auto& pair : table.BByID().Items())
        if (pair.ID != id)
            pairs.push_back(pair);
    std::vector<tagDANSHUANGKETS> sides = table.TSByID().Items();
    // The table is cleared and reloaded with every other pair row and all side rows, which removes
    // just this pair row.
    table.RemoveAll();
    table.Load(pairs, sides);
}

void CDanshuangkeData::Load(platform::db::Connection& db) {
    // The week first: when a later table fails to load, the week still judges what may be added.
    m_School = CSchoolRecord();
    m_School.Load(db);
    m_Teacher.Load(db);
    m_Subject.Load(db);
    m_Banji.Load(db, CInfoIndex::Table::BanjiInfo);
    m_TeacherSubject.Load(db);
    m_Heban.Load(db);
    m_ZhukeZaodu.Load(db);
    m_DanshuangSaved.Load(db);
    // The working table starts as a copy of the stored pairs; the pending insert and delete tables
    // are not touched here.
    m_DanshuangAll = m_DanshuangSaved;
}

std::vector<int> CDanshuangkeData::SubjectsOfBanji(const QString& banji) const {
    std::vector<int> out;
    std::vector<QString> seen;
    // Walks the class's assignments from its first to its last position in the class-ID order. The
    // list of seen subjects makes a subject taught by two teachers appear once.
    const int first = m_TeacherSubject.FindFirstByBanjiID(banji);
    if (first < 0)
        return out;
    for (int i = first, last = m_TeacherSubject.FindLastByBanjiID(banji); i <= last; ++i) {
        const QString subject = m_TeacherSubject.GetAtByBanjiID(i).SubjectID;
        if (std::find(seen.begin(), seen.end(), subject) != seen.end())
            continue;
        seen.push_back(subject);
        out.push_back(m_Subject.FindByID(subject));
    }
    return out;
}

// Example: an assignment of 6, with 2 taken by combined classes and working pairs and a built odd
// side of 2 for the same teacher, subject and class, leaves 2. The result can be zero or negative;
// callers test for more than zero or clamp it.
int CDanshuangkeData::PeriodsLeft(const QString& banji, const QString& subject, const QString& teacher) const {
    int left = m_TeacherSubject.GetNum(teacher, banji, subject) -
               PeriodsTakenByGroups(m_Heban, m_DanshuangAll, teacher, subject, banji);
    for (const DANSHUANGSETTING& side : m_Setting)
        if (side.BanjiID == banji && side.SubjectID == subject && side.TeacherID == teacher)
            left -= side.Jieshu;
    return left;
}

std::vector<int> CDanshuangkeData::TeachersLeft(const QString& banji, const QString& subject) const {
    std::vector<int> out;
    const int first = m_TeacherSubject.FindFirstByBanjiID(banji);
    if (first < 0)
        return out;
    for (int i = first, last = m_TeacherSubject.FindLastByBanjiID(banji); i <= last; ++i) {
        const tagTEACHERSUBJECT a = m_TeacherSubject.GetAtByBanjiID(i);
        if (a.SubjectID != subject)
            continue;
        // A teacher whose periods all went to groups, pairs or a built side is left out of the
        // list.
        if (PeriodsLeft(banji, subject, a.TeacherID) > 0)
            out.push_back(m_Teacher.FindByID(a.TeacherID));
    }
    return out;
}

void CDanshuangkeData::BuildBanjiPairs(const QString& banji) {
    // Rebuilt from scratch: each pair of the class in the working table is copied with all its
    // side rows. A class with no pairs leaves the table empty.
    m_DanshuangBanji.RemoveAll();
    const int first = m_DanshuangAll.FindFirstBByBanjiID(banji);
    if (first < 0)
        return;
    for (int i = first, last = m_DanshuangAll.FindLastBByBanjiID(banji); i <= last; ++i) {
        const tagDANSHUANGKEB pair = m_DanshuangAll.GetBAtByBanjiID(i);
        m_DanshuangBanji.InsertB(pair);
        const int s = m_DanshuangAll.FindFirstTSByID(pair.ID);
        if (s >= 0)
            for (int j = s, sl = m_DanshuangAll.FindLastTSByID(pair.ID); j <= sl; ++j)
                m_DanshuangBanji.InsertTS(m_DanshuangAll.GetTSAtByID(j));
    }
}

void CDanshuangkeData::KeepSidesOf(const QString& banji) {
    // When either side belongs to the class, both sides stay, even one of another class.
    if (m_Setting[0].BanjiID != banji && m_Setting[1].BanjiID != banji) {
        ResetSide(0);
        ResetSide(1);
    }
}

QString CDanshuangkeData::SetSide(int which, const QString& banji, const QString& subject, const QString& teacher,
                                  int jieshu) {
    const DANSHUANGSETTING& other = m_Setting[size_t(1 - which)];
    const bool otherSet = !other.BanjiID.isEmpty();
    // The checks run in a fixed order: a side duplicating the other side's teacher and subject, a
    // count below 1, a count above the room, then a count unequal to the other side's.
    if (otherSet && other.SubjectID == subject && other.TeacherID == teacher)
        return which == 0
                   ? QStringLiteral("设置单周课失败!\n您选择的科目与教师在双周课中已存在!单周课与双周课的科目教师不能相同.")
                   : QStringLiteral("设置双周课失败!\n您选择的科目与教师在单周课中已存在!单周课与双周课的科目教师不能完全相同.");
    if (jieshu < 1)
        return QStringLiteral("节数不能小于1");
    // A side never takes more than the teacher's assignment has left after its combined
    // classes, its pairs and the other pending side (the side being replaced gives its periods
    // back). It is refused rather than cut down: both sides must keep the count the user chose.
    const DANSHUANGSETTING& own = m_Setting[size_t(which)];
    int room = PeriodsLeft(banji, subject, teacher);
    // PeriodsLeft already subtracted this slot's own count. Example: assignment 6 with this slot
    // holding 2 gives PeriodsLeft 4, and adding the 2 back makes room 6.
    if (own.BanjiID == banji && own.SubjectID == subject && own.TeacherID == teacher)
        room += own.Jieshu;
    if (jieshu > room)
        return QStringLiteral("节数不能大于%1").arg(std::max(room, 0));
    // The counts must match because the pair row keeps a single Jieshu for both sides, taken from
    // the odd side in AddPair.
    if (otherSet && jieshu != other.Jieshu)
        return QStringLiteral("节数与双周课的节数不相等!");
    // DS is stored as which + 1: 1 for the odd side, 2 for the even side.
    m_Setting[size_t(which)] = DANSHUANGSETTING{banji, teacher, subject, which + 1, jieshu};
    return {};
}

QString CDanshuangkeData::PairRefusal() const {
    const int odd = m_Subject.GetByID(m_Setting[0].SubjectID).Type;
    const int even = m_Subject.GetByID(m_Setting[1].SubjectID).Type;
    // This first check looks at the odd side's type alone. The checks after it judge both sides
    // against the working pairs and the school's week.
    if (odd == 1 && even != 1 && even != 5)
        return QStringLiteral("单周科目为正课,双周科目只能是正课或自习!");
    // The side rows carry an empty pair ID because no pair exists yet. Their DS values are the
    // ones AddPair will store.
    const std::vector<tagDANSHUANGKETS> sides{{{}, m_Setting[0].TeacherID, m_Setting[0].SubjectID, 1},
                                              {{}, m_Setting[1].TeacherID, m_Setting[1].SubjectID, 2}};
    const PairSurroundings around{m_Subject, m_ZhukeZaodu, m_DanshuangAll, &m_School};
    const PairGap gap = GapOfPairSides(m_Setting[0].BanjiID, sides, around);
    switch (gap) {
    case PairGap::None:
    case PairGap::NoSides: return {};
    case PairGap::SideTypes: {
        // Both sides share every slot of the pair, and the scheduler places morning reading and
        // evening study only beside their own kind: a pair such as 早读 with 自习 would never be
        // placed at all.
        const bool oddSide = odd == 3 || odd == 4;
        // The kind comes from whichever side has type 3 or 4, the odd side first.
        const QString kind = (oddSide ? odd : even) == 3 ? QStringLiteral("早读") : QStringLiteral("晚自习");
        return oddSide ? QStringLiteral("单周科目为%1,双周科目只能是%1!").arg(kind)
                       : QStringLiteral("双周科目为%1,单周科目只能是%1!").arg(kind);
    }
    case PairGap::SchoolPeriods:
        return PairGapReason(gap, sides, around, m_Teacher) + QStringLiteral("!请先在“学校信息”中补上课节。");
    default: break;
    }
    // Two morning readings go only into the morning reading before their main pair.
    const QString reason =
        PairGapReason(gap, sides, around, m_Teacher) + QStringLiteral("!早读单双课只排在它的主科单双课之前的早读,");
    // A missing main pair asks for that pair to be set first. Any other gap asks for a link to a
    // main subject, naming both readings when both lack one.
    if (gap == PairGap::NoMainPair)
        return reason + QStringLiteral("请先设置这门单双课。");
    const QString whom = gap == PairGap::BothReadingsUnlinked ? QStringLiteral("它们") : QStringLiteral("它");
    return reason + QStringLiteral("请先在“关联早读”中为%1关联主科。").arg(whom);
}

QString CDanshuangkeData::NewPairID() const {
    for (int n = 0; n < 1000; ++n) {
        // Three digits with zero padding, e.g. n = 7 gives "007". Checking the stored table too
        // keeps a deleted but unsaved pair's ID from being reused before its deletion is written.
        const QString id = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        if (m_DanshuangAll.FindBByID(id) < 0 && m_DanshuangSaved.FindBByID(id) < 0)
            return id;
    }
    return {};
}

QString CDanshuangkeData::AddPair() {
    // Both sides and PairRefusal are checked again, so nothing is added when a caller skipped
    // those checks.
    if (!SideSet(0) || !SideSet(1) || !PairRefusal().isEmpty())
        return {};
    const QString id = NewPairID();
    if (id.isEmpty())
        return {};
    const DANSHUANGSETTING& odd = m_Setting[0];
    const DANSHUANGSETTING& even = m_Setting[1];
    const tagDANSHUANGKEB pair{id, odd.BanjiID, odd.Jieshu};
    // The same pair row and two side rows go into the working, class and insert tables, so the
    // lists on screen and the later write agree.
    for (CDanshuangkeIndex* table : {&m_DanshuangAll, &m_DanshuangBanji, &m_DanshuangInsert}) {
        table->InsertB(pair);
        table->InsertTS({id, odd.TeacherID, odd.SubjectID, odd.DS});
        table->InsertTS({id, even.TeacherID, even.SubjectID, even.DS});
    }
    ResetSide(0);
    ResetSide(1);
    return id;
}

QString CDanshuangkeData::DeletionRefusal(const QString& id) const {
    // An unknown ID gives an empty class, and nothing is refused; DeletePair checks separately
    // that the pair exists.
    const QString banji = m_DanshuangAll.GetBByID(id).BanjiID;
    const int first = m_DanshuangAll.FindFirstBByBanjiID(banji);
    if (banji.isEmpty() || first < 0)
        return {};
    // The check runs on a copy, so judging the deletion changes no table.
    CDanshuangkeIndex without = m_DanshuangAll;
    RemovePair(without, id);
    const PairSurroundings now{m_Subject, m_ZhukeZaodu, m_DanshuangAll, &m_School};
    const PairSurroundings after{m_Subject, m_ZhukeZaodu, without, &m_School};
    for (int i = first, last = m_DanshuangAll.FindLastBByBanjiID(banji); i <= last; ++i) {
        const QString other = m_DanshuangAll.GetBAtByBanjiID(i).ID;
        if (other != id && GapOfPair(m_DanshuangAll, other, now) == PairGap::None &&
            GapOfPair(without, other, after) == PairGap::NoMainPair)
            return QStringLiteral("早读单双课%1只排在这门单双课之前的早读,"
                                  "删除这门单双课后它就排不上了!请先删除单双课%1。")
                .arg(other);
    }
    return {};
}

bool CDanshuangkeData::DeletePair(const QString& id) {
    if (m_DanshuangAll.FindBByID(id) < 0 || !DeletionRefusal(id).isEmpty())
        return false;
    // A stored pair is queued for deletion once. A pair added since the last save only leaves the
    // insert table, so nothing is written for it.
    if (m_DanshuangSaved.FindBByID(id) >= 0) {
        if (m_DanshuangDelete.FindBByID(id) < 0)
            m_DanshuangDelete.InsertB(m_DanshuangSaved.GetBByID(id));
    } else {
        RemovePair(m_DanshuangInsert, id);
    }
    RemovePair(m_DanshuangBanji, id);
    RemovePair(m_DanshuangAll, id);
    return true;
}

void CDanshuangkeData::Discard() {
    // The class table and the built sides are left as they are; the dialog rebuilds the class
    // table afterwards.
    m_DanshuangAll = m_DanshuangSaved;
    m_DanshuangInsert.RemoveAll();
    m_DanshuangDelete.RemoveAll();
}

QString CDanshuangkeData::SideText(const tagDANSHUANGKETS& side) const {
    const tagSUBJECTINFO subject = m_Subject.GetByID(side.SubjectID);
    // A subject missing from m_Subject leaves only the two blanks and the teacher's name.
    return (subject.ID.isEmpty() ? QString() : SubjectNameWithType(subject)) + QStringLiteral("  ") +
           m_Teacher.GetByID(side.TeacherID).Quancheng;
}

std::pair<QString, QString> CDanshuangkeData::PairTexts(const CDanshuangkeIndex& table, const QString& id) const {
    std::pair<QString, QString> texts;
    const int first = table.FindFirstTSByID(id);
    if (first < 0)
        return texts;
    for (int i = first, last = table.FindLastTSByID(id); i <= last; ++i) {
        const tagDANSHUANGKETS side = table.GetTSAtByID(i);
        (side.DS == 1 ? texts.first : texts.second) = SideText(side);
    }
    return texts;
}

PairCourseChange CDanshuangkeData::PendingChange() const {
    PairCourseChange change;
    // Deleted pairs are given by ID only; added pairs are given whole, with their sides.
    for (const tagDANSHUANGKEB& pair : m_DanshuangDelete.BByID().Items())
        change.pairsGone.insert(pair.ID);
    change.pairsAdded = m_DanshuangInsert;
    return change;
}

void CDanshuangkeData::WritePending(platform::db::Connection& db) {
    if (!HasPending())
        return;
    using platform::Variant;
    // Changes go into a copy of the stored table, so a database error thrown inside the
    // transaction leaves m_DanshuangSaved and the pending tables as they were.
    CDanshuangkeIndex saved = m_DanshuangSaved;
    {
        platform::db::Transaction transaction(db);
        for (const tagDANSHUANGKEB& pair : m_DanshuangDelete.BByID().Items()) {
            DeleteOddEvenPair(pair.ID, db, platform::db::Expect::StoredRecord);
            RemovePair(saved, pair.ID);
        }
        for (const tagDANSHUANGKEB& pair : m_DanshuangInsert.BByID().Items()) {
            db.Execute(QStringLiteral("INSERT INTO DanshuangkeB(ID,BanjiID,Jieshu) VALUES(?,?,?)"),
                       {Variant(pair.ID), Variant(pair.BanjiID), Variant(pair.Jieshu)});
            saved.InsertB(pair);
        }
        for (const tagDANSHUANGKETS& side : m_DanshuangInsert.TSByID().Items()) {
            db.Execute(QStringLiteral("INSERT INTO DanshuangkeTS(ID,TeacherID,SubjectID,DS) VALUES(?,?,?,?)"),
                       {Variant(side.ID), Variant(side.TeacherID), Variant(side.SubjectID), Variant(side.DS)});
            saved.InsertTS(side);
        }
        // A side takes its periods from its teacher's assignment in the pair's class: ordinary
        // lessons placed beyond what the assignment now leaves for them go, or a run would give
        // the class the pair's lessons on top of them.
        for (const tagDANSHUANGKETS& side : m_DanshuangInsert.TSByID().Items()) {
            const tagDANSHUANGKEB pair = m_DanshuangInsert.GetBByID(side.ID);
            const tagTEACHERSUBJECT assignment = m_TeacherSubject.Get(side.TeacherID, side.SubjectID, pair.BanjiID);
            // An empty TeacherID means no assignment matches the side, and then no lessons are
            // touched.
            if (!assignment.TeacherID.isEmpty())
                DeleteOrdinaryLessonsAbove(db, assignment);
        }
        transaction.Commit();
    }
    // Reached only after Commit returns; the copy then replaces the stored table and nothing stays
    // pending.
    m_DanshuangSaved = std::move(saved);
    m_DanshuangInsert.RemoveAll();
    m_DanshuangDelete.RemoveAll();
}
