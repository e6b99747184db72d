/*
 * Keeps every substitution in two vectors, one ordered by absent teacher and one by substitute,
 * and changes both together. Insert and Load decide each record's place. When every held record
 * and the new one fall on whole valid days, the place is found with a partition point on name,
 * date and slot. Otherwise the code walks the teacher's records. m_loose counts the records that
 * force walking. Remove, Contains and Update go through findBoth, which needs the record found in
 * both orders with the same four identity values. The FindFirst and FindLast calls use a halving
 * search on name and then step to the end of that teacher's run.
 */
#include "substitute/CDaikeIndex.h"

#include "substitute/DaikeDates.h"

#include <algorithm>
#include <iterator>
#include <cmath>

using substitute::DateEqual;
using substitute::DateLater;

namespace {

using Key = QString tagDAIKE::*;

// A day is whole when the date is valid and m_dt has no fractional part. For example, 45000.0 is
// whole and 45000.5 (noon) is not. Null and invalid dates never count as whole.
bool onWholeDay(const tagDAIKE& r) {
    return r.Riqi.GetStatus() == COleDateTime::valid && r.Riqi.m_dt == std::floor(r.Riqi.m_dt);
}

// The order of records dated on whole days: by name, date and slot.
bool before(const tagDAIKE& a, const tagDAIKE& b, Key key) {
    const int names = QString::compare(a.*key, b.*key);
    if (names != 0)
        return names < 0;
    if (a.Riqi.m_dt != b.Riqi.m_dt)
        return a.Riqi.m_dt < b.Riqi.m_dt;
    // Records with equal name, date and slot code are not before each other either way, so
    // clashing records are equivalent in this order.
    return a.Timeslice.Code() < b.Timeslice.Code();
}

// The first record not before `rec`: where walking the order below would stop when every
// record is dated on a whole day.
int firstNotBefore(const std::vector<tagDAIKE>& order, const tagDAIKE& rec, Key key) {
    // Needs the order to be partitioned by before(r, rec), which holds while it is sorted by
    // before. The result sits in front of any equal records, so a new record goes ahead of its
    // equals.
    return int(std::partition_point(order.begin(), order.end(), [&](const tagDAIKE& r) { return before(r, rec, key); }) -
               order.begin());
}

int insertPosition(const std::vector<tagDAIKE>& order, const tagDAIKE& rec, Key key, bool halvable) {
    if (halvable)
        return firstNotBefore(order, rec, key);
    // Walks the whole order. Names that compare lower are skipped, and the first higher name stops
    // the walk, so names stay ascending even when dates are loose.
    const int code = rec.Timeslice.Code();
    int k = 0;
    for (; k < int(order.size()); ++k) {
        const tagDAIKE& r = order[k];
        const int names = QString::compare(r.*key, rec.*key);
        if (names < 0)
            continue;
        if (names > 0)
            break;
        if (DateEqual(r.Riqi, rec.Riqi)) {
            // An equal slot code stops the walk, so the new record lands in front of equal ones,
            // as firstNotBefore places it.
            if (r.Timeslice.Code() < code)
                continue;
            break;
        }
        if (DateLater(r.Riqi, rec.Riqi))
            break;
        // earlier, or a date that is not valid: passed over
    }
    return k;
}

// A plain binary search on the name alone. It returns some index inside that name's run, not
// necessarily the first one. It returns -1 when the name is absent or the order is empty (high
// starts at -1).
int halving(const std::vector<tagDAIKE>& order, const QString& name, Key key) {
    int low = 0, high = int(order.size()) - 1;
    while (low <= high) {
        const int probe = (low + high) / 2;
        const int c = QString::compare(order[probe].*key, name);
        if (c == 0)
            return probe;
        if (c > 0)
            high = probe - 1;
        else
            low = probe + 1;
    }
    return -1;
}

int findRecord(const std::vector<tagDAIKE>& order, const tagDAIKE& rec, Key key, bool halvable) {
    if (halvable) {
        // Among records of the same name, date and slot (two that clash, as an old course may
        // hold) the one of the same identity.
        const int first = firstNotBefore(order, rec, key);
        // Remembers the first record with the same name, date and slot, in case none shares the
        // identity. It stays -1 when the record at the partition point already compares higher.
        int found = -1;
        // Since order[k] is not before rec from the partition point on, !before(rec, order[k])
        // means the two compare equal on name, date and slot.
        for (int k = first; k < int(order.size()) && !before(rec, order[k], key); ++k) {
            if (SameDaikeIdentity(order[k], rec))
                return k;
            if (found < 0)
                found = k;
        }
        return found;
    }
    // The loose case: halving lands somewhere in the teacher's run. The run is then scanned
    // forward from the probe and afterwards backward for the same date and slot. Identity is not
    // checked here; findBoth checks it.
    const int probe = halving(order, rec.*key, key);
    if (probe < 0)
        return -1;
    const int code = rec.Timeslice.Code();
    auto hit = [&](int k) { return DateEqual(order[k].Riqi, rec.Riqi) && order[k].Timeslice.Code() == code; };
    for (int k = probe; k < int(order.size()) && order[k].*key == rec.*key; ++k)
        if (hit(k))
            return k;
    for (int k = probe - 1; k >= 0 && order[k].*key == rec.*key; --k)
        if (hit(k))
            return k;
    return -1;
}

// Example: with names [A, B, B, B, C], halving for B probes index 2. A step of -1 walks to index
// 1, the first B, and a step of +1 walks to index 3, the last B.
int runEnd(const std::vector<tagDAIKE>& order, const QString& name, Key key, int step) {
    int k = halving(order, name, key);
    if (k < 0)
        return -1;
    while (k + step >= 0 && k + step < int(order.size()) && order[k + step].*key == name)
        k += step;
    return k;
}

}  // namespace

bool SameDaikeIdentity(const tagDAIKE& a, const tagDAIKE& b) {
    return a.YTeacher == b.YTeacher && a.MTeacher == b.MTeacher && a.Timeslice.Code() == b.Timeslice.Code() &&
           DateEqual(a.Riqi, b.Riqi);
}

// Both the held records (m_loose == 0) and this record must be on whole days. Otherwise a loose
// date could sit anywhere in a teacher's run.
bool CDaikeIndex::halvable(const tagDAIKE& record) const { return m_loose == 0 && onWholeDay(record); }

// A step of +1 on insert and -1 on removal keeps m_loose equal to the number of held records not
// on whole days.
void CDaikeIndex::count(const tagDAIKE& record, int step) {
    if (!onWholeDay(record))
        m_loose += step;
}

void CDaikeIndex::Insert(tagDAIKE record) {
    // One decision is made for both vectors, before count, so the new record's own date decides
    // and the two orders are placed alike.
    const bool halve = halvable(record);
    m_byAbsent.insert(m_byAbsent.begin() + insertPosition(m_byAbsent, record, &tagDAIKE::YTeacher, halve), record);
    m_bySubstitute.insert(
        m_bySubstitute.begin() + insertPosition(m_bySubstitute, record, &tagDAIKE::MTeacher, halve), record);
    count(record, 1);
}

void CDaikeIndex::Load(std::vector<tagDAIKE> records) {
    // Dates that are not whole days or not valid compare loosely: only inserting one by one
    // gives their order.
    if (m_loose > 0 || !std::all_of(records.begin(), records.end(), onWholeDay)) {
        for (tagDAIKE& r : records)
            Insert(std::move(r));
        return;
    }
    // With whole days the insertion order is by name, date and slot, a new record in front of
    // the equal ones before it: the reversed input sorted stably, merged in front of the held
    // records it equals.
    std::reverse(records.begin(), records.end());
    const auto merged = [&records](const std::vector<tagDAIKE>& held, Key key) {
        const auto less = [key](const tagDAIKE& a, const tagDAIKE& b) { return before(a, b, key); };
        // Copied for each call, because records feeds both orders.
        std::vector<tagDAIKE> added = records;
        std::stable_sort(added.begin(), added.end(), less);
        if (held.empty())
            return added;
        std::vector<tagDAIKE> order;
        order.reserve(held.size() + added.size());
        // std::merge takes elements from the first range first on ties, so the added records land
        // in front of the held records they equal, as Insert would place them.
        std::merge(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()), held.begin(), held.end(),
                   std::back_inserter(order), less);
        return order;
    };
    m_byAbsent = merged(m_byAbsent, &tagDAIKE::YTeacher);
    m_bySubstitute = merged(m_bySubstitute, &tagDAIKE::MTeacher);
}

bool CDaikeIndex::findBoth(const tagDAIKE& record, int& i, int& j) const {
    i = FindByAbsent(record);
    j = FindBySubstitute(record);
    // A record counts as present only when both positions point at a record with the same
    // identity. Otherwise the two vectors could lose different records.
    return i >= 0 && j >= 0 && SameDaikeIdentity(m_byAbsent[i], record) && SameDaikeIdentity(m_bySubstitute[j], record);
}

int CDaikeIndex::Remove(const tagDAIKE& record) {
    int i, j;
    if (!findBoth(record, i, j))
        return 0;
    // The stored record's date decides the m_loose change, since that record is the one leaving.
    count(m_byAbsent[i], -1);
    m_byAbsent.erase(m_byAbsent.begin() + i);
    m_bySubstitute.erase(m_bySubstitute.begin() + j);
    return 1;
}

int CDaikeIndex::Contains(const tagDAIKE& record) const {
    int i, j;
    return findBoth(record, i, j) ? 1 : 0;
}

int CDaikeIndex::Update(const tagDAIKE& record) {
    int i, j;
    if (!findBoth(record, i, j))
        return 0;
    // The record has the same identity, and so the same name, date and slot, as the stored one.
    // Replacing it in place keeps both orders sorted. Only m_loose has to follow the new date.
    count(m_byAbsent[i], -1);
    count(record, 1);
    m_byAbsent[i] = record;
    m_bySubstitute[j] = record;
    return 1;
}

int CDaikeIndex::FindByAbsent(const tagDAIKE& record) const {
    return findRecord(m_byAbsent, record, &tagDAIKE::YTeacher, halvable(record));
}
int CDaikeIndex::FindBySubstitute(const tagDAIKE& record) const {
    return findRecord(m_bySubstitute, record, &tagDAIKE::MTeacher, halvable(record));
}
// Each returns -1 when the teacher has no records in that role.
int CDaikeIndex::FindFirstByAbsent(const QString& t) const { return runEnd(m_byAbsent, t, &tagDAIKE::YTeacher, -1); }
int CDaikeIndex::FindLastByAbsent(const QString& t) const { return runEnd(m_byAbsent, t, &tagDAIKE::YTeacher, 1); }
int CDaikeIndex::FindFirstBySubstitute(const QString& t) const {
    return runEnd(m_bySubstitute, t, &tagDAIKE::MTeacher, -1);
}
int CDaikeIndex::FindLastBySubstitute(const QString& t) const { return runEnd(m_bySubstitute, t, &tagDAIKE::MTeacher, 1); }

tagDAIKE CDaikeIndex::GetAtByAbsent(int i) const {
    // An out-of-range position gives a default-constructed record rather than failing.
    return i >= 0 && i < int(m_byAbsent.size()) ? m_byAbsent[i] : tagDAIKE{};
}
tagDAIKE CDaikeIndex::GetAtBySubstitute(int i) const {
    return i >= 0 && i < int(m_bySubstitute.size()) ? m_bySubstitute[i] : tagDAIKE{};
}

void CDaikeIndex::RemoveAll() {
    m_byAbsent.clear();
    m_bySubstitute.clear();
    // With nothing held, m_loose returns to zero, so halving can be used again.
    m_loose = 0;
}
