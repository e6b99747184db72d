#pragma once

#include "data/Records.h"

#include <vector>

// The substitutions of the register, kept twice: by absent teacher and by substitute, each then
// by date and slot. A teacher's records in either role are found by a halving search; lists,
// notices and sheets read them grouped and ordered without sorting again.
class CDaikeIndex {
public:
    void Insert(tagDAIKE record);
    // Takes many records at once beside those held, giving exactly the orders that inserting
    // them one after another would give; sorted and merged once when every date, held and new,
    // is a whole valid day (as loaded, shown and imported).
    void Load(std::vector<tagDAIKE> records);
    int Remove(const tagDAIKE& record);
    int Contains(const tagDAIKE& record) const;
    int Update(const tagDAIKE& record);

    // Position of the record with the same absent teacher (substitute), date and slot, or -1.
    int FindByAbsent(const tagDAIKE& record) const;
    int FindBySubstitute(const tagDAIKE& record) const;
    int FindFirstByAbsent(const QString& teacher) const;
    int FindLastByAbsent(const QString& teacher) const;
    int FindFirstBySubstitute(const QString& teacher) const;
    int FindLastBySubstitute(const QString& teacher) const;

    tagDAIKE GetAtByAbsent(int i) const;
    tagDAIKE GetAtBySubstitute(int i) const;
    void RemoveAll();

    int GetSize() const { return int(m_byAbsent.size()); }
    const std::vector<tagDAIKE>& ByAbsent() const { return m_byAbsent; }
    const std::vector<tagDAIKE>& BySubstitute() const { return m_bySubstitute; }

private:
    // Both finds must designate one record, equal in all four identity values; otherwise two
    // stored records would be taken for one and the orders would drift apart.
    bool findBoth(const tagDAIKE& record, int& i, int& j) const;
    // Whether a record's place can be found by halving: every record held, and this one, dated
    // on a whole valid day, so that both orders are strictly by name, date and slot. A record of
    // another date compares loosely and is placed and found by walking its teacher's records.
    bool halvable(const tagDAIKE& record) const;
    void count(const tagDAIKE& record, int step);

    std::vector<tagDAIKE> m_byAbsent;
    std::vector<tagDAIKE> m_bySubstitute;
    int m_loose = 0;  // records held whose date is not a whole valid day
};

// The identity of a substitution: absent teacher, substitute, slot and date.
bool SameDaikeIdentity(const tagDAIKE& a, const tagDAIKE& b);
