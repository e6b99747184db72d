#pragma once

#include <QString>

// What a class- or grade-by-subject import leaves out for its labels and numbers, so that its
// summary tells a partial import as one.
namespace selection {

struct LeftOutCells {
    int unknownRows = 0;     // rows holding values whose label names no grade or class
    int unknownColumns = 0;  // columns holding values whose header names no subject they may hold
    int unreadable = 0;      // cells whose periods read as no number
};

// The lines of the summary: each "\r\n有…,未导入", for the counts above 0. `rowsName` is what a
// row label names ("年级", "班级"); `unreadableLine` the line for unreadable periods, "%1" the count.
QString LeftOutLines(const LeftOutCells& counts, const QString& rowsName, const QString& unreadableLine);

}  // namespace selection
