# Writes a workbook as openpyxl writes it with ISO dates (iso_dates=True): its date cells hold
# ISO 8601 texts (t="d"), a time of day alone as "08:30:00": python3 make_openpyxl_iso.py <file.xlsx>
import datetime, sys

import openpyxl

book = openpyxl.Workbook(iso_dates=True)
sheet = book.active
rows = [
    ["时间", "日期", "日期时间", "秒"],
    [datetime.time(8, 30), datetime.date(2025, 12, 14), datetime.datetime(2024, 2, 29, 8, 30), datetime.time(23, 59, 59, 500000)],
]
for r, row in enumerate(rows, start=1):
    for c, value in enumerate(row, start=1):
        sheet.cell(row=r, column=c, value=value)
book.save(sys.argv[1])
