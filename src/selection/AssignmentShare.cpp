/*
 * Collects, for one teacher, subject and class assignment, the names of the 合班课 and 单双周课 groups
 * that include it and the periods those groups take. BelowGroupShareText turns the result into the
 * message that refuses a period count below that figure.
 */
#include "selection/AssignmentShare.h"

#include "data/TakenPeriods.h"

namespace selection {

GroupShare GroupShareOf(const tagTEACHERSUBJECT& a, const CHebankeIndex& hebanke, const CDanshuangkeIndex& danshuangke,
                        const CInfoIndex& banji) {
    GroupShare share;
    const int firstHead = hebanke.FindFirstTSByTeacherIDAndSubjectID(a.TeacherID, a.SubjectID);
    for (int h = firstHead, last = hebanke.FindLastTSByTeacherIDAndSubjectID(a.TeacherID, a.SubjectID);
         firstHead >= 0 && h <= last; ++h) {
        const tagHEBANKETS head = hebanke.GetTSAtByTeacherID(h);
        // Only heads whose member list holds this class are named.
        if (hebanke.FindB(head.ID, a.BanjiID) < 0)
            continue;
        QStringList memberIDs;
        for (int m = hebanke.FindFirstBByID(head.ID), lastMember = hebanke.FindLastBByID(head.ID); m >= 0 && m <= lastMember;
             ++m)
            memberIDs << hebanke.GetBAtByID(m).BanjiID;
        // IDs are sorted before their full names are looked up, so members are listed in ID order.
        memberIDs.sort();
        QStringList members;
        for (const QString& id : memberIDs)
            members << banji.GetByID(id).Quancheng;
        share.names << QStringLiteral("合班课%1(%2)%3节").arg(head.ID, members.join(QStringLiteral(",")))
                           .arg(head.Jieshu);
    }
    const int firstPair = danshuangke.FindFirstBByBanjiID(a.BanjiID);
    // Pairs are found by class, then each side is matched to this teacher and subject; one pair
    // adds a name per matching side.
    for (int p = firstPair, last = danshuangke.FindLastBByBanjiID(a.BanjiID); firstPair >= 0 && p <= last; ++p) {
        const tagDANSHUANGKEB pair = danshuangke.GetBAtByBanjiID(p);
        for (int s = danshuangke.FindFirstTSByID(pair.ID), lastSide = danshuangke.FindLastTSByID(pair.ID);
             s >= 0 && s <= lastSide; ++s) {
            const tagDANSHUANGKETS side = danshuangke.GetTSAtByID(s);
            if (side.TeacherID != a.TeacherID || side.SubjectID != a.SubjectID)
                continue;
            share.names << QStringLiteral("单双周课%1(%2)%3节")
                               .arg(pair.ID, side.DS == 2 ? QStringLiteral("双周") : QStringLiteral("单周"))
                               .arg(pair.Jieshu);
        }
    }
    // The period figure comes from PeriodsTakenByGroups, not from the names gathered above.
    share.periods = PeriodsTakenByGroups(hebanke, danshuangke, a.TeacherID, a.SubjectID, a.BanjiID);
    return share;
}

QString BelowGroupShareText(const QString& teacher, const QString& banji, const QString& subject, const GroupShare& share) {
    // Example: periods 4 ends the message with 节数不能少于4节。
    return QStringLiteral("%1在%2的%3已有%4,节数不能少于%5节。")
        .arg(teacher, banji, subject, share.names.join(QStringLiteral(",")))
        .arg(share.periods);
}

}  // namespace selection
