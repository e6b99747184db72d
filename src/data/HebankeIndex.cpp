#include "data/HebankeIndex.h"

#include "data/RecordReaders.h"
#include "data/TableLoader.h"

// Twins are found as the row equal on every field within the key's run of the other order, so
// that both orders keep holding the same rows also when a group ID repeats.

void CHebankeIndex::removeGroup(int headAt, int firstMember, int lastMember) {
    if (firstMember >= 0) {
        // From the last row down, so that the positions still to come stay valid.
        for (int i = lastMember; i >= firstMember; --i) {
            const B member = m_BByID[i];
            m_BByBanjiID.RemoveTwin(bBanjiKeyProbe(member.BanjiID, member.ID), member);
            m_BByID.RemoveAt(i);
        }
    }
    const TS head = m_TSByID[headAt];
    m_TSByTeacherID.RemoveTwin(tsTeacherKeyProbe(head.TeacherID, head.SubjectID, head.ID), head);
    m_TSByID.RemoveAt(headAt);
}

int CHebankeIndex::RemoveByID(const QString& id) {
    const int at = FindTSByID(id);
    if (at < 0)
        return 0;
    const int first = FindFirstBByID(id);
    if (first < 0)
        return 0;
    removeGroup(at, first, FindLastBByID(id));
    return 1;
}

int CHebankeIndex::SubtractJieshu(const QString& id, int n) {
    const int at = FindTSByID(id);
    if (at < 0)
        return 0;
    const TS head = m_TSByID[at];
    if (head.Jieshu > n) {
        TS lowered = head;
        lowered.Jieshu -= n;
        m_TSByTeacherID.SetAt(
            m_TSByTeacherID.FindTwin(tsTeacherKeyProbe(head.TeacherID, head.SubjectID, head.ID), head), lowered);
        m_TSByID.SetAt(at, lowered);
        return 1;
    }
    removeGroup(at, FindFirstBByID(id), FindLastBByID(id));
    return 1;
}

void CHebankeIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<TS>(connection, QStringLiteral("HebankeTS"), data::ReadHebankeTS),
         data::ReadRows<B>(connection, QStringLiteral("HebankeB"), data::ReadHebankeB));
}
