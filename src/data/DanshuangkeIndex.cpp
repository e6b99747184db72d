#include "data/DanshuangkeIndex.h"

#include "data/RecordReaders.h"
#include "data/TableLoader.h"

// Twins are found as the row equal on every field within the key's run of the other order, so
// that both orders keep holding the same rows also when a pair ID repeats.

void CDanshuangkeIndex::removePair(int pairAt) {
    const B pair = m_BByID[pairAt];
    m_BByBanjiID.RemoveTwin(bBanjiKeyProbe(pair.BanjiID, pair.ID), pair);
    m_BByID.RemoveAt(pairAt);
    const int first = FindFirstTSByID(pair.ID);
    if (first < 0)
        return;
    // From the last side down, so that the positions still to come stay valid.
    for (int j = FindLastTSByID(pair.ID); j >= first; --j) {
        const TS side = m_TSByID[j];
        m_TSByTeacherID.RemoveTwin(tsTeacherKeyProbe(side.TeacherID, side.SubjectID, side.ID), side);
        m_TSByID.RemoveAt(j);
    }
}

int CDanshuangkeIndex::RemoveByID(const QString& id) {
    const int at = FindBByID(id);
    if (at < 0 || FindFirstTSByID(id) < 0)
        return 0;
    removePair(at);
    return 1;
}

int CDanshuangkeIndex::SubtractJieshu(const QString& id, int n) {
    const int at = FindBByID(id);
    if (at < 0)
        return -1;
    const B pair = m_BByID[at];
    if (pair.Jieshu - n <= 0) {
        // A used-up pair leaves the table even when its sides are missing: the placement
        // phases rely on meeting only what is still due.
        removePair(at);
        return 0;
    }
    B lowered = pair;
    lowered.Jieshu -= n;
    m_BByBanjiID.SetAt(m_BByBanjiID.FindTwin(bBanjiKeyProbe(pair.BanjiID, pair.ID), pair), lowered);
    m_BByID.SetAt(at, lowered);
    return lowered.Jieshu;
}

void CDanshuangkeIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<B>(connection, QStringLiteral("DanshuangkeB"), data::ReadDanshuangkeB),
         data::ReadRows<TS>(connection, QStringLiteral("DanshuangkeTS"), data::ReadDanshuangkeTS));
}
