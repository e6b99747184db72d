#pragma once

#include "data/StrandedPairs.h"
#include "data/UnitsNoRunPlaces.h"
#include "data/ZhukeZaoduMap.h"

#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

// The links of main subjects to morning-reading subjects as the link dialog edits them, without
// any window: the links as stored, the working links and the pending insertions and deletions.
// A link is the pair of both IDs; there are no updates.
class CZhukeZaoduLinks {
public:
    CZhukeZaoduMap m_ZhukeZaoduSaved;
    CZhukeZaoduMap m_ZhukeZaoduAll;
    CZhukeZaoduMap m_ZhukeZaoduInsert;
    CZhukeZaoduMap m_ZhukeZaoduDelete;

    bool HasPendingChanges() const { return m_ZhukeZaoduInsert.GetSize() > 0 || m_ZhukeZaoduDelete.GetSize() > 0; }

    // A new link joins the working links; returns its position in their morning-reading order.
    // Adding back a stored link that was deleted only drops its deletion.
    int AddLink(const typeZHUKE_ZAODU& link);
    // A link leaves the working links; a stored one is queued for deletion, an unsaved one
    // leaves no trace.
    void DeleteLink(const typeZHUKE_ZAODU& link);
    // Back to the stored links, nothing pending.
    void DiscardLinks();

    // What the pending links change, as the placement of pairs and groups is judged.
    PairCourseChange PendingPairChange() const;
    // Writes the pending deletions and then the pending insertions, each in descending order of
    // the main subject, and deletes the morning-reading pairs and groups the links no longer let
    // be placed (StrandedPairs.h), in one transaction. Returns false when nothing was pending.
    // Throws DbError; then nothing is written and every table keeps what it held. `stranded`:
    // the units a warning named, judged on the course it was asked of; judged here when none was
    // told.
    bool SaveLinks(platform::db::Connection& db, const std::optional<StrandedUnits>& stranded = std::nullopt);
};
