#include "substitute/DaikeTeachers.h"

#include "substitute/DaikeDates.h"

#include <cmath>

namespace substitute {

StoredNames::StoredNames(const QStringList& names) {
    for (const QString& name : names) {
        m_exact.insert(name);
        m_lookup.Add(name, name);
    }
}

NameLookup::Match StoredNames::Find(const QString& name) const {
    if (m_exact.contains(name))
        return {NameLookup::Outcome::Unique, name};
    return m_lookup.Find(name);
}

// A name that is none of the stored ones, blanks aside, never comes out as one of them: its
// form without blanks would have found that one.
QString StoredNames::Known(const QString& name) const {
    const NameLookup::Match match = Find(name);
    switch (match.outcome) {
    case NameLookup::Outcome::Unique: return match.id;
    case NameLookup::Outcome::None: return NameLookup::Key(name);
    case NameLookup::Outcome::Shared: break;
    }
    return name;
}

DaikeHeld FindHeld(const CDaikeIndex& held, const tagDAIKE& record, const StoredNames& teachers) {
    const int code = record.Timeslice.Code();
    QString substitute, absent;  // known once a record of the day and slot is met
    DaikeHeld found = DaikeHeld::None;
    for (const tagDAIKE& h : held.ByAbsent()) {
        if (h.Timeslice.Code() != code || !DateEqual(h.Riqi, record.Riqi))
            continue;
        if (substitute.isNull()) {
            substitute = teachers.Known(record.MTeacher);
            absent = teachers.Known(record.YTeacher);
        }
        const bool sameSubstitute = teachers.Known(h.MTeacher) == substitute;
        const bool sameAbsent = teachers.Known(h.YTeacher) == absent;
        if (sameSubstitute && sameAbsent)
            return DaikeHeld::Same;
        if (sameSubstitute)
            found = DaikeHeld::Substitute;
        else if (sameAbsent && found == DaikeHeld::None)
            found = DaikeHeld::Absent;
    }
    return found;
}

namespace {

constexpr double kHalfSecond = 0.5 / 86400.0;

// The day a record is dated on, when it is dated on a whole day, as the register compares dates
// (DateEqual): a record of any other date is no other record's of a whole day.
double DayKey(const tagDAIKE& r) {
    const double day = std::round(r.Riqi.m_dt);
    return std::fabs(r.Riqi.m_dt - day) < kHalfSecond ? day : r.Riqi.m_dt;
}

}  // namespace

HeldSlots::HeldSlots(const CDaikeIndex& held, const StoredNames& teachers) : m_teachers(teachers) {
    for (const tagDAIKE& r : held.ByAbsent())
        Add(r);
}

bool HeldSlots::Holds(const tagDAIKE& r) const {
    if (r.Riqi.GetStatus() != COleDateTime::valid)
        return false;
    const double day = DayKey(r);
    const int code = r.Timeslice.Code();
    return m_bySubstitute.count({m_teachers.Known(r.MTeacher), day, code}) > 0 ||
           m_byAbsent.count({m_teachers.Known(r.YTeacher), day, code}) > 0;
}

void HeldSlots::Add(const tagDAIKE& r) {
    if (r.Riqi.GetStatus() != COleDateTime::valid)
        return;
    const double day = DayKey(r);
    const int code = r.Timeslice.Code();
    m_bySubstitute.insert({m_teachers.Known(r.MTeacher), day, code});
    m_byAbsent.insert({m_teachers.Known(r.YTeacher), day, code});
}

}  // namespace substitute
