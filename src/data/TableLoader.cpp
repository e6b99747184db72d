/*
 * Runs a query and collects the first column of every row as text, returning the list only after
 * all rows are read.
 */
#include "data/TableLoader.h"

#include "data/FieldReaders.h"

namespace data {

QStringList ReadFirstColumn(platform::db::Connection& connection, const QString& sql,
                            const platform::db::Params& params) {
    QStringList values;
    for (platform::db::Recordset rows(connection, sql, params); !rows.IsEOF(); rows.MoveNext())
        values << VariantToString(rows.GetCollectAt(0));
    return values;
}

}  // namespace data
