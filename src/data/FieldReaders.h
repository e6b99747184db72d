#pragma once

#include "platform/variant/OleDateTime.h"
#include "platform/variant/Variant.h"

#include <QString>

// The converters every loader and every spreadsheet import uses to turn a field or cell value
// into a record field. Each takes its value by value and owns it.
int VariantToInt(platform::Variant value);
QString VariantToString(platform::Variant value);
// A number cell of a spreadsheet, as every import reads one: VariantToInt, except that digits,
// signs and blanks typed in their full-width forms ("１２", "－３", "\u3000５") read as the
// half-width ones, so what a Chinese input method typed counts as the number it shows. A text
// is read past its leading blanks of every kind (platform::IsBlank).
int CellToInt(platform::Variant value);
// Whether CellToInt reads a number in the cell: a number, a date or a truth value, or a text
// whose blanks and sign are followed by a digit ("12节" reads 12). An empty cell, or a text such
// as "十二" or "", holds none: an import that needs a number tells such a row apart from one
// that gave 0.
bool CellReadsAsNumber(const platform::Variant& value);
platform::OleDateTime VariantToDateTime(platform::Variant value);

// The grade of a class: the first three characters of its ID.
QString GradeOfClass(const QString& banjiID);
