#pragma once

#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/HebankeIndex.h"
#include "data/SchoolRecord.h"
#include "data/SelectionIndex.h"
#include "data/StrandedPairs.h"
#include "data/ZhukeZaoduMap.h"

#include <array>
#include <vector>

namespace platform::db {
class Connection;
}

// One side of the odd/even pair being built; set while BanjiID is not empty.
struct DANSHUANGSETTING {
    QString BanjiID;
    QString TeacherID;
    QString SubjectID;
    int DS = 0;  // 0 not set, 1 odd week, 2 even week
    int Jieshu = 0;
};

// Removes a whole pair, also one that lost its side rows.
void RemovePair(CDanshuangkeIndex& table, const QString& id);

// The tables of the odd/even-week dialog without any widget: the lookups, the assignments, the
// combined classes, the pairs as stored, as the user sees them and of the selected class, the
// pending pairs and the two sides being built, with their rules.
class CDanshuangkeData {
public:
    CSubjectIndex m_Subject;
    CInfoIndex m_Banji;
    CTeacherIndex m_Teacher;
    CTeacherSubjectIndex m_TeacherSubject;
    CHebankeIndex m_Heban;
    CZhukeZaoduMap m_ZhukeZaodu;  // the main subject of each morning-reading subject
    CDanshuangkeIndex m_DanshuangSaved;
    CDanshuangkeIndex m_DanshuangAll;
    CDanshuangkeIndex m_DanshuangDelete;
    CDanshuangkeIndex m_DanshuangInsert;
    CDanshuangkeIndex m_DanshuangBanji;  // the selected class's working pairs with their sides
    CSchoolRecord m_School;  // the school's week, whose periods a pair's phase needs
    std::array<DANSHUANGSETTING, 2> m_Setting;  // 0 the odd side, 1 the even side

    // Reads every table; a database error is thrown with the tables read so far filled.
    void Load(platform::db::Connection& db);

    // The class's subjects, once each, as positions in the subject ID order (descending ID).
    std::vector<int> SubjectsOfBanji(const QString& banji) const;
    // Teachers of the subject in the class with periods left after combined classes, pairs and
    // the sides being built, as positions in the teacher ID order (descending ID).
    std::vector<int> TeachersLeft(const QString& banji, const QString& subject) const;
    // The periods left to offer for one side: the assignment less its combined classes, the
    // working pairs and the sides built.
    int PeriodsLeft(const QString& banji, const QString& subject, const QString& teacher) const;
    void BuildBanjiPairs(const QString& banji);
    // Keeps the sides only while one belongs to the class.
    void KeepSidesOf(const QString& banji);

    // Sets the odd (0) or even (1) side; a count above what the teacher's assignment has left
    // after combined classes, pairs and the other side is refused. The refusal text, empty when
    // the side was set.
    QString SetSide(int which, const QString& banji, const QString& subject, const QString& teacher, int jieshu);
    void ResetSide(int which) { m_Setting[size_t(which)] = DANSHUANGSETTING{}; }
    bool SideSet(int which) const { return !m_Setting[size_t(which)].BanjiID.isEmpty(); }
    // The refusal of the two sides as a pair, empty when they may be paired: the subject types,
    // and for two morning readings their main subjects and the class's main pair among the
    // working pairs, without which the scheduler never places the pair.
    QString PairRefusal() const;
    // "000" to "999": the lowest ID of no working and no stored pair; empty when all are taken.
    QString NewPairID() const;
    // Turns the two sides into a pair: its ID, or empty when nothing was added.
    QString AddPair();
    // The refusal of deleting a pair, empty when it may go: a main pair stays while a pair of
    // morning readings of its class has no other main pair, since those readings would never
    // be placed again.
    QString DeletionRefusal(const QString& id) const;
    bool DeletePair(const QString& id);
    void Discard();
    bool HasPending() const { return m_DanshuangDelete.GetBSize() + m_DanshuangInsert.GetBSize() > 0; }
    bool HasDeletions() const { return m_DanshuangDelete.GetBSize() > 0; }

    // Subject with its type suffix, two blanks, teacher.
    QString SideText(const tagDANSHUANGKETS& side) const;
    // The odd and the even side texts of a pair in the table.
    std::pair<QString, QString> PairTexts(const CDanshuangkeIndex& table, const QString& id) const;

    // What the pending pairs change in the course: the deleted pairs gone, the new ones in.
    PairCourseChange PendingChange() const;

    // Writes the pending deletions (each pair's rows and lessons) and then the insertions, pair
    // rows before side rows, with the placed ordinary lessons of each side's assignment beyond
    // what its groups and pair sides now leave it, in one transaction. On success the stored pairs follow and
    // nothing stays pending; a database error rolls back, changes nothing here and is rethrown.
    void WritePending(platform::db::Connection& db);
};
