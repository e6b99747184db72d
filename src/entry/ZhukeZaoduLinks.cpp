/*
 * Keeps four link maps in step: the stored links, the working links, and the pending insertions
 * and deletions, each measured against the stored links. AddLink and DeleteLink edit the working
 * links and adjust the pending maps: re-adding a stored link cancels its queued deletion, and
 * deleting an unsaved link drops its queued insertion. SaveLinks writes what is pending in one
 * transaction and only after the commit makes its copy the stored links.
 */
#include "entry/ZhukeZaoduLinks.h"

#include "data/CourseLeftovers.h"
#include "data/StrandedPairs.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

int CZhukeZaoduLinks::AddLink(const typeZHUKE_ZAODU& link) {
    const int at = m_ZhukeZaoduAll.Insert(link);
    // For a stored link, cancelling its deletion is enough; the Contains check keeps a link from
    // being queued twice for insertion.
    if (m_ZhukeZaoduSaved.Contains(link))
        m_ZhukeZaoduDelete.Remove(link);
    else if (!m_ZhukeZaoduInsert.Contains(link))
        m_ZhukeZaoduInsert.Insert(link);
    return at;
}

void CZhukeZaoduLinks::DeleteLink(const typeZHUKE_ZAODU& link) {
    m_ZhukeZaoduAll.Remove(link);
    if (m_ZhukeZaoduSaved.Contains(link)) {
        if (!m_ZhukeZaoduDelete.Contains(link))
            m_ZhukeZaoduDelete.Insert(link);
    } else {
        m_ZhukeZaoduInsert.Remove(link);
    }
}

void CZhukeZaoduLinks::DiscardLinks() {
    m_ZhukeZaoduAll = m_ZhukeZaoduSaved;
    m_ZhukeZaoduInsert.RemoveAll();
    m_ZhukeZaoduDelete.RemoveAll();
}

PairCourseChange CZhukeZaoduLinks::PendingPairChange() const {
    PairCourseChange change;
    change.linksGone = m_ZhukeZaoduDelete.byZhukeID().Items();
    change.linksAdded = m_ZhukeZaoduInsert.byZhukeID().Items();
    return change;
}

bool CZhukeZaoduLinks::SaveLinks(platform::db::Connection& db, const std::optional<StrandedUnits>& stranded) {
    if (!HasPendingChanges())
        return false;
    // Written links go to a copy, so the stored and pending maps stay untouched if any write or
    // the commit throws.
    CZhukeZaoduMap saved = m_ZhukeZaoduSaved;
    platform::db::Transaction transaction(db);
    // Stranded units are judged before any pending link is written, on the course as it still
    // stands.
    const StrandedUnits strandedUnits = stranded ? *stranded : FindStranded(db, PendingPairChange()).units;
    for (const typeZHUKE_ZAODU& link : m_ZhukeZaoduDelete.byZhukeID().Items()) {
        DeleteMainSubjectLink(link.ZhukeID, link.ZaoduID, db);
        saved.Remove(link);
    }
    for (const typeZHUKE_ZAODU& link : m_ZhukeZaoduInsert.byZhukeID().Items()) {
        db.Execute(QStringLiteral("INSERT INTO Zhuke_Zaodu(ZhukeID,ZaoduID) VALUES(?,?)"), {link.ZhukeID, link.ZaoduID});
        saved.Insert(link);
    }
    DeleteStranded(strandedUnits, db);
    transaction.Commit();
    m_ZhukeZaoduSaved = saved;
    m_ZhukeZaoduInsert.RemoveAll();
    m_ZhukeZaoduDelete.RemoveAll();
    return true;
}
