/*
 * Fills the eight constraint indexes from the database. Each Load reads every row of one named
 * table through its record reader and hands the vector to the index's vector Load, which loads
 * both arrays of a subject index. The subject and teacher most-limit tables pass through
 * withMostByWubie first, so the per-part maxima are set only when the caller asks for Fill.
 */
#include "data/ConstraintIndex.h"

#include "data/RecordReaders.h"
#include "data/TableLoader.h"

namespace {

template <class Rec>
std::vector<Rec> withMostByWubie(std::vector<Rec> records, data::MostByWubieFill fill) {
    if (fill == data::MostByWubieFill::Fill) {
        for (Rec& r : records) {
            r.MostByWubie[0] = 0;  // morning reading has no daily maximum
            // The entry's index is the part of the day, 1 to 3 for morning, afternoon and evening.
            // For example, MorMostNum 3 gives MostByWubie[1] = 3.
            r.MostByWubie[1] = r.MorMostNum;
            r.MostByWubie[2] = r.AftMostNum;
            r.MostByWubie[3] = r.EveMostNum;
        }
    }
    return records;
}

}  // namespace

void CSubjectResTimesliceIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<tagSUBJECTRESTIMESLICE>(connection, QStringLiteral("SubjectResTimeslice"),
                                                data::ReadSubjectResTimeslice));
}

void CSubjectResMostIndex::Load(platform::db::Connection& connection, data::MostByWubieFill fill) {
    // The fill comes before Load, so array 0 and array 1 receive the same filled records.
    Load(withMostByWubie(
        data::ReadRows<tagSUBJECTRESMOST>(connection, QStringLiteral("SubjectResMost"), data::ReadSubjectResMost),
        fill));
}

void CSubjectTimesliceMostIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<tagSUBJECTTIMESLICEMOST>(connection, QStringLiteral("SubjectTimesliceMost"),
                                                 data::ReadSubjectTimesliceMost));
}

void CSubjectWubieMostIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<tagSUBJECTWUBIEMOST>(connection, QStringLiteral("SubjectWubieMost"),
                                             data::ReadSubjectWubieMost));
}

void CTeacherResTimesliceIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<tagTEACHERRESTIMESLICE>(connection, QStringLiteral("TeacherResTimeslice"),
                                                data::ReadTeacherResTimeslice));
}

void CTeacherResMostIndex::Load(platform::db::Connection& connection, data::MostByWubieFill fill) {
    // The same fill for teachers, applied before the single array is loaded.
    Load(withMostByWubie(
        data::ReadRows<tagTEACHERRESMOST>(connection, QStringLiteral("TeacherResMost"), data::ReadTeacherResMost),
        fill));
}

void CTeacherTimesliceMostIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<tagTEACHERTIMESLICEMOST>(connection, QStringLiteral("TeacherTimesliceMost"),
                                                 data::ReadTeacherTimesliceMost));
}

void CTeacherWubieMostIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<tagTEACHERWUBIEMOST>(connection, QStringLiteral("TeacherWubieMost"),
                                             data::ReadTeacherWubieMost));
}
