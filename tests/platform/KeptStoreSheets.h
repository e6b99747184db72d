#pragma once

#include <QByteArray>

// Workbooks that make a reader keep much on the way to the cells, each of a store other than the
// cells: relationships, shared-string indexes named before the table, legacy strings that no
// cell uses, zip directory entries. Built at any count: small ones for the tests (with lowered
// bounds), large ones for the benchmark.

// An .xlsx whose workbook lists `count` relationships to its one sheet, each by its own Id,
// and `other` of kinds the reader does not follow, before the one the workbook names.
QByteArray ManyRelationships(int count, int other = 0);

// An .xlsx of `cells` cells naming shared strings 0, 1, 2, … against a table of one string.
QByteArray IndexesBeforeTheTable(int cells);

// An .xls whose shared table holds `unused` strings of one character that no cell names beside
// the one its cell does (at most some 1.7 million: the file keeps to the header's sectors).
QByteArray UnusedLegacyStrings(int unused);

// A valid .xlsx whose zip directory lists `extra` more entries (of one member's data, as a
// directory may), in the zip64 form when they pass what the classic end record counts.
QByteArray ManyDirectoryEntries(int extra);
