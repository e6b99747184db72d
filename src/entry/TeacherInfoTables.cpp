/*
 * Describes TeacherInfo to the generic entry tables: Num as an integer column, and JiaoyanID and
 * GradeID as text columns whose table name and read name are the same. It also turns a teacher's
 * group and grade IDs into the full names loaded for the dialog.
 */
#include "entry/TeacherInfoTables.h"

namespace {

// Builds a column from a pointer to member: the getter wraps the member's value and the setter
// stores the value converted with VariantToString.
template <class Field>
entry::EntryColumn<tagTEACHERINFO> textColumn(const char* name, Field field) {
    return {QString::fromLatin1(name), QString::fromLatin1(name),
            [field](const tagTEACHERINFO& r) { return platform::Variant(r.*field); },
            [field](tagTEACHERINFO& r, const platform::Variant& v) { r.*field = VariantToString(v); }};
}

}  // namespace

entry::EntryEntity<tagTEACHERINFO> TeacherEntity() {
    entry::EntryEntity<tagTEACHERINFO> entity;
    entity.table = QStringLiteral("TeacherInfo");
    entity.idWidth = 3;
    entity.columns.push_back({QStringLiteral("Num"), QStringLiteral("Num"),
                              [](const tagTEACHERINFO& r) { return platform::Variant(r.Num); },
                              [](tagTEACHERINFO& r, const platform::Variant& v) { r.Num = VariantToInt(v); }});
    entity.columns.push_back(textColumn("JiaoyanID", &tagTEACHERINFO::JiaoyanID));
    entity.columns.push_back(textColumn("GradeID", &tagTEACHERINFO::GradeID));
    entity.deletionKeepsRecord = true;
    return entity;
}

// An empty ID returns an empty name without searching the loaded index.
QString CTeacherCascadeData::JiaoyanzuName(const QString& jiaoyanID) const {
    return jiaoyanID.isEmpty() ? QString() : m_JiaoyanzuInfo.GetByID(jiaoyanID).Quancheng;
}

QString CTeacherCascadeData::GradeName(const QString& gradeID) const {
    return gradeID.isEmpty() ? QString() : m_GradeInfo.GetByID(gradeID).Quancheng;
}
