#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace data {

// Reads every row of one course table ("SELECT * FROM" the table, fields by column name) into
// records, in the order the database returns them; the tables then take them in one bulk load.
template <class Rec, class Reader>
std::vector<Rec> ReadRows(platform::db::Connection& connection, const QString& table, const Reader& read) {
    platform::db::Recordset rows(connection, QStringLiteral("SELECT * FROM ") + table);
    std::vector<Rec> out;
    out.reserve(size_t(rows.RecordCount()));
    for (; !rows.IsEOF(); rows.MoveNext())
        out.push_back(read(rows));
    return out;
}

// The first column of every row a query selects, as text, read whole before the caller acts on
// it (a caller that deletes what it read must not delete under an open cursor).
QStringList ReadFirstColumn(platform::db::Connection& connection, const QString& sql,
                            const platform::db::Params& params = {});

}  // namespace data
