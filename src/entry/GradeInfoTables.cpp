/*
 * Describes the GradeInfo table for the generic entry tables and supplies the class statements
 * that a grade save adds. GradeEntity appends the class count and day count columns, keeps whole
 * records for pending deletions and writes insertions before updates. The cascade data holds
 * loaded copies of the combined classes, pairs and assignments, and DeleteBanji hands those copies
 * to the class cascade. The save rules call DeleteGradeDependants, InsertGradeClasses or
 * ChangeGradeClasses after each grade row's own statement, all inside the save's transaction.
 */
#include "entry/GradeInfoTables.h"

#include "entry/ClassDeletion.h"

#include <algorithm>

entry::EntryEntity<tagGRADEINFO> GradeEntity() {
    entry::EntryEntity<tagGRADEINFO> entity;
    entity.table = QStringLiteral("GradeInfo");
    entity.idWidth = 3;
    entity.columns.push_back({QStringLiteral("Banjishu"), QStringLiteral("Banjishu"),
                              [](const tagGRADEINFO& r) { return platform::Variant(r.Banjishu); },
                              [](tagGRADEINFO& r, const platform::Variant& v) { r.Banjishu = VariantToInt(v); }});
    entity.columns.push_back({QStringLiteral("Tianshu"), QStringLiteral("Tianshu"),
                              [](const tagGRADEINFO& r) { return platform::Variant(r.Tianshu); },
                              [](tagGRADEINFO& r, const platform::Variant& v) { r.Tianshu = VariantToInt(v); }});
    entity.deletionKeepsRecord = true;
    entity.saveOrder = {entry::SaveStep::Deletions, entry::SaveStep::Insertions, entry::SaveStep::Updates};
    return entity;
}

void CGradeCascadeData::LoadCascadeTables(platform::db::Connection& db) {
    m_Hebanke.Load(db);
    m_Danshuangke.Load(db);
    m_TeacherSubject.Load(db);
}

void CGradeCascadeData::DeleteBanji(platform::db::Connection& db, const QString& banjiID) const {
    entry::DeleteBanjiCascade(banjiID, m_TeacherSubject, m_Danshuangke, m_Hebanke, db);
}

QString CGradeCascadeData::ClassFullName(const tagGRADEINFO& grade, int number) {
    return grade.Quancheng + QString::asprintf("(%d)", number) + QStringLiteral("班");
}

QString CGradeCascadeData::ClassShortName(const tagGRADEINFO& grade, int number) {
    return grade.Jiancheng + QString::asprintf("(%d)", number);
}

void CGradeCascadeData::insertClass(platform::db::Connection& db, const tagGRADEINFO& grade, int number) const {
    const QString id = BanjiIDOfGrade(grade.ID, number);
    // A class row that is somehow there already keeps its names: a class never appears twice.
    db.Execute(QStringLiteral("INSERT INTO BanjiInfo (ID, Quancheng, Jiancheng) SELECT ?, ?, ? "
                              "WHERE NOT EXISTS (SELECT 1 FROM BanjiInfo WHERE ID=?)"),
               {id, ClassFullName(grade, number), ClassShortName(grade, number), id});
}

void CGradeCascadeData::DeleteGradeDependants(platform::db::Connection& db, const tagGRADEINFO& rec,
                                              const CGradeIndex& saved) const {
    // Without an ID no row can belong to the grade, so nothing is touched.
    if (rec.ID.isEmpty())
        return;
    // Each of these tables names the grade only by GradeID, so one DELETE per table clears it.
    for (const char* table : {"SubjectResTimeslice", "SubjectResMost", "SubjectTimesliceMost", "SubjectWubieMost",
                              "GradeSubject"})
        db.Execute(QStringLiteral("DELETE FROM %1 WHERE GradeID=?").arg(QLatin1String(table)), {rec.ID});
    // The count may have been changed before the grade was deleted; the stored classes go too.
    const int classes = std::max(rec.Banjishu, saved.GetByID(rec.ID).Banjishu);
    // Example: a stored count of 5 and a pending count of 3 delete classes 1 to 5.
    for (int k = 1; k <= classes; ++k)
        DeleteBanji(db, BanjiIDOfGrade(rec.ID, k));
}

void CGradeCascadeData::InsertGradeClasses(platform::db::Connection& db, const tagGRADEINFO& rec) const {
    if (rec.ID.isEmpty())
        return;
    for (int k = 1; k <= rec.Banjishu; ++k)
        insertClass(db, rec, k);
}

bool CGradeCascadeData::ChangeGradeClasses(platform::db::Connection& db, const tagGRADEINFO& rec,
                                           const CGradeIndex& saved) const {
    if (rec.ID.isEmpty())
        return true;
    const int at = saved.FindByID(rec.ID);
    // A grade missing from the stored table counts as having had no classes, so every class up to
    // the new count is created.
    const int before = at >= 0 ? saved.GetAt(at).Banjishu : 0;
    if (rec.Banjishu < before) {
        // The question comes before any class is deleted; a no abandons the save, and the
        // uncommitted transaction keeps nothing.
        if (m_ConfirmLoweredCount && !m_ConfirmLoweredCount(rec))
            return false;
        // Example: stored 5, new 2 deletes classes 3, 4 and 5; a negative count is clamped to 0,
        // so every stored class goes.
        for (int k = std::max(rec.Banjishu, 0) + 1; k <= before; ++k)
            DeleteBanji(db, BanjiIDOfGrade(rec.ID, k));
    } else {
        // The new classes take the grade's current names; the existing ones keep theirs.
        for (int k = before + 1; k <= rec.Banjishu; ++k)
            insertClass(db, rec, k);
    }
    return true;
}
