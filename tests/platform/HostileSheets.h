#pragma once

#include <QByteArray>

#include <string>
#include <vector>

// Workbooks of under a megabyte built to cost much: markup nested millions deep, elements of
// hundreds of thousands of attributes, one long number format named by many cell formats,
// numbers of millions of digits, parts unpacking to ~90 MB of tiny elements, error cells of
// millions of characters. The tests read them through the reader's counters; the benchmark
// times them.
struct HostileSheet {
    const char* name;  // a file name, its extension the format
    const char* why;
    QByteArray bytes;
    const char* says;  // a part of the refusal; empty when the file reads
};

std::vector<HostileSheet> HostileSheets();

// Workbooks of under a megabyte whose few bytes fill many cells: one cell repeated over rows and
// columns, one shared string named by millions of cells or holding a megabyte of text for
// thousands. Each cell costs what a cell of its own would.
// Each is built when asked for: the names cost nothing.
std::vector<HostileSheet> DenseSheets();
std::vector<std::string> DenseSheetNames();
HostileSheet DenseSheet(const std::string& name);  // an empty name when there is none

// Markup built to make an XML parser hold or do much: comments that end later than they seem to,
// parts in encodings other than UTF-8 and UTF-16, a document type of hundreds of thousands of
// declarations, elements of a hundred thousand attributes, thousands of distinct names, a comment
// longer than any tag.
std::vector<HostileSheet> MarkupHostileSheets();
