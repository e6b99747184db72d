/*
 * Describes SubjectInfo to the generic entry tables: an ID width of 3, plus a Type column that is
 * read as "type". It also gives the subject save its cascade tables and its plan of type changes,
 * made from the saved, updated and deleted subject indexes.
 */
#include "entry/SubjectInfoTables.h"

entry::EntryEntity<tagSUBJECTINFO> SubjectEntity() {
    entry::EntryEntity<tagSUBJECTINFO> entity;
    entity.table = QStringLiteral("SubjectInfo");
    entity.idWidth = 3;
    entity.columns.push_back({QStringLiteral("Type"), QStringLiteral("type"),
                              [](const tagSUBJECTINFO& r) { return platform::Variant(r.Type); },
                              [](tagSUBJECTINFO& r, const platform::Variant& v) { r.Type = VariantToInt(v); }});
    // The cascade of a deletion is found through the subject's ID; the record is kept whole as
    // the working table held it.
    entity.deletionKeepsRecord = true;
    return entity;
}

void CSubjectCascadeData::LoadCascadeTables(platform::db::Connection& db) {
    m_Hebanke.Load(db);
    m_Danshuangke.Load(db);
    m_TeacherSubject.Load(db);
}

void CSubjectCascadeData::PlanSave(platform::db::Connection& db, const CSubjectIndex& saved,
                                   const CSubjectIndex& updates, const CSubjectIndex& deletions) {
    // The IDs of the pending deletions are passed on, so the plan judges what those deletions
    // strand together with the type changes. The updates are laid over the saved subjects first,
    // so the plan compares stored types with edited ones.
    std::set<QString> deleted;
    for (const tagSUBJECTINFO& rec : deletions.IDArray())
        deleted.insert(rec.ID);
    m_TypePlan = entry::PlanSubjectTypeChanges(db, saved, entry::SubjectsAfterUpdates(saved, updates), deleted);
}
