/*
 * Builds the summary lines of a LeftOutCells count in a fixed order: rows, then columns, then
 * unreadable cells. A count of 0 adds no line.
 */
#include "selection/LeftOutCells.h"

namespace selection {

QString LeftOutLines(const LeftOutCells& counts, const QString& rowsName, const QString& unreadableLine) {
    QString lines;
    if (counts.unknownRows > 0)
        lines += QStringLiteral("\r\n有%1行的%2无法识别,未导入").arg(counts.unknownRows).arg(rowsName);
    if (counts.unknownColumns > 0)
        lines += QStringLiteral("\r\n有%1列的科目无法识别,未导入").arg(counts.unknownColumns);
    // The caller's line keeps its own %1, which is filled with the count here.
    if (counts.unreadable > 0)
        lines += QStringLiteral("\r\n") + unreadableLine.arg(counts.unreadable);
    return lines;
}

}  // namespace selection
