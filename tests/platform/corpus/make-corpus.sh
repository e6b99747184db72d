#!/usr/bin/env bash
# Remakes the files of the reader's corpus with the programs that write them. The files are
# committed; the tests never run these programs. Needs python3-openpyxl, libxlsxwriter-dev,
# libreoffice-calc (or libreoffice-calc-nogui), python3-uno, python3-odf, zip and unzip (Debian 12).
set -euo pipefail
cd "$(dirname "$0")"
/usr/bin/python3 make_openpyxl.py .
gcc make_libxlsxwriter.c -lxlsxwriter -o /tmp/make_libxlsxwriter && /tmp/make_libxlsxwriter .
work=$(mktemp -d)
lo() { soffice -env:UserInstallation=file://$work/profile --headless --convert-to "$1" "$2" --outdir "$work" >/dev/null; }
cp libreoffice-source.fods "$work/libreoffice.fods"
for kind in ods xlsx xls; do lo "$kind" "$work/libreoffice.fods"; cp "$work/libreoffice.$kind" .; done
# The same .xlsx zipped again by Info-ZIP in its zip64 form, as some writers do whatever the size.
corpus=$PWD
mkdir "$work/unzipped" && (cd "$work/unzipped" && unzip -q "$corpus/libreoffice.xlsx" && rm -f "$corpus/infozip-zip64.xlsx" &&
  zip -q -fz -X -r "$corpus/infozip-zip64.xlsx" '[Content_Types].xml' _rels docProps xl)
cp openpyxl-1904.xlsx "$work/libreoffice-1904.xlsx"
lo ods "$work/libreoffice-1904.xlsx"; lo xls "$work/libreoffice-1904.xlsx"
cp "$work/libreoffice-1904.ods" "$work/libreoffice-1904.xls" .
lo xlsx "$work/libreoffice-1904.ods"; cp "$work/libreoffice-1904.xlsx" .
# Spaces as Calc writes them (a trailing one, runs in formatted text) and a formatted, empty first column.
cp libreoffice-spaces-source.fods "$work/libreoffice-spaces.fods"
for kind in ods xlsx xls; do lo "$kind" "$work/libreoffice-spaces.fods"; cp "$work/libreoffice-spaces.$kind" .; done
# A title row formatted across every column of older versions above a substitution table at B2.
cp libreoffice-title-source.fods "$work/libreoffice-title.fods"
for kind in ods xlsx xls; do lo "$kind" "$work/libreoffice-title.fods"; cp "$work/libreoffice-title.$kind" .; done
# The same with a title typed into the coloured row.
cp libreoffice-titled-source.fods "$work/libreoffice-titled.fods"
for kind in ods xlsx xls; do lo "$kind" "$work/libreoffice-titled.fods"; cp "$work/libreoffice-titled.$kind" .; done
# A column formatted whole beside a substitution table at B2.
cp libreoffice-column-source.fods "$work/libreoffice-column.fods"
for kind in ods xlsx xls; do lo "$kind" "$work/libreoffice-column.fods"; cp "$work/libreoffice-column.$kind" .; done
# Rows that hold nothing but a format or an empty text: a drop-down list of leave types on
# H2:H200 under a two-record substitution table, the same table with ="" in K5, and a teacher
# list with a drop-down list of groups on C2:C200 and ="" in B6.
for name in dropdown emptytext teachers; do
  cp libreoffice-$name-source.fods "$work/libreoffice-$name.fods"
  for kind in ods xlsx xls; do lo "$kind" "$work/libreoffice-$name.fods"; cp "$work/libreoffice-$name.$kind" .; done
done
# Saved with the password 密码.
for kind in xlsx xls ods; do /usr/bin/python3 make_encrypted.py libreoffice-spaces.ods libreoffice-password.$kind; done
# The teacher list with the workbook's structure protected, without and with a password for the
# structure, which Calc saves as .xls encrypted under the format's default password; and the same
# list with a password to open.
/usr/bin/python3 make_encrypted.py libreoffice-teachers.ods libreoffice-teachers-structure.xls structure
/usr/bin/python3 make_encrypted.py libreoffice-teachers.ods libreoffice-teachers-structure-password.xls structure 结构
/usr/bin/python3 make_encrypted.py libreoffice-teachers.ods libreoffice-teachers-password.xls
# A substitution register whose 原因 and 周次 are formulas, in openpyxl's shape (no results), and
# the same opened and saved by Calc, which computes them.
/usr/bin/python3 make_formulas_source.py libreoffice-formulas-source.xlsx
cp libreoffice-formulas-source.xlsx "$work/libreoffice-formulas.xlsx"
lo ods "$work/libreoffice-formulas.xlsx"; lo xls "$work/libreoffice-formulas.xlsx"
cp "$work/libreoffice-formulas.ods" "$work/libreoffice-formulas.xls" .
lo xlsx "$work/libreoffice-formulas.ods"; cp "$work/libreoffice-formulas.xlsx" .
# A substitution register of 2,499 records whose 原因 and 周次 are formulas, computed and saved
# by Calc as .ods (its content passes many of the reader's buffers), and a short one written by
# odfpy (python3-odf), which writes the formulas alone.
/usr/bin/python3 make_calc_register.py "$work/libreoffice-register.fods"
lo ods "$work/libreoffice-register.fods"; cp "$work/libreoffice-register.ods" .
/usr/bin/python3 make_odfpy_register.py odfpy-register.ods
rm -rf "$work"

# ---- Dates as openpyxl writes them with ISO dates, and a register Calc packs beyond a hundred times.
# openpyxl's ISO date cells, a time of day alone among them.
/usr/bin/python3 make_openpyxl_iso.py openpyxl-iso.xlsx
# A register in the export's shape whose rows repeat one another more than any school's, saved by Calc.
work=$(mktemp -d)
/usr/bin/python3 make_packed_register.py "$work/libreoffice-packed-register.xlsx"
soffice -env:UserInstallation=file://$work/profile --headless --convert-to ods "$work/libreoffice-packed-register.xlsx" --outdir "$work" >/dev/null
cp "$work/libreoffice-packed-register.ods" .
rm -rf "$work"
