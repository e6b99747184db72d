/*
 * Fills each entity index from its own database table. Each Load reads every row through
 * data::ReadRows with the matching record reader and passes the vector to EntityIndex's bulk Load,
 * which builds both the ID and the name arrays from that row order.
 */
#include "data/EntityIndex.h"

#include "data/RecordReaders.h"
#include "data/TableLoader.h"

void CInfoIndex::Load(platform::db::Connection& connection, Table table) {
    // Any Table value other than BanjiInfo and JiaoyanzuInfo reads QingjiaXingzhi.
    const QString name = table == Table::BanjiInfo        ? QStringLiteral("BanjiInfo")
                         : table == Table::JiaoyanzuInfo ? QStringLiteral("JiaoyanzuInfo")
                                                         : QStringLiteral("QingjiaXingzhi");
    Load(data::ReadRows<tagINFO>(connection, name, data::ReadInfo));
}

void CGradeIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<tagGRADEINFO>(connection, QStringLiteral("GradeInfo"), data::ReadGradeInfo));
}

void CSubjectIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<tagSUBJECTINFO>(connection, QStringLiteral("SubjectInfo"), data::ReadSubjectInfo));
}

void CTeacherIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<tagTEACHERINFO>(connection, QStringLiteral("TeacherInfo"), data::ReadTeacherInfo));
}
