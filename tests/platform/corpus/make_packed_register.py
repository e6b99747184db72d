# Writes, in the shape of the program's 可导入数据 export, a substitution register of 8,000 rows
# whose rows repeat one another more than any school's: one substitute, 张三, standing in for the
# other teachers in turn, a hundred lessons each, at the lessons of a school week of 5 days of 8
# periods from Monday 2 September 2024, sorted as the export sorts them. Calc saves it as .ods
# packed over a hundred times: python3 make_packed_register.py <file.xlsx>
import datetime, sys

import openpyxl
from openpyxl.styles import Alignment

teachers = ["张三", "李四", "王五", "赵六", "孙七", "周八", "吴九", "郑十"]
slots = [day * 100 + code for day in range(1, 6) for code in (1, 11, 12, 13, 14, 21, 22, 23)]
first = datetime.date(2024, 9, 2)
records = []
for i in range(8000):
    block = i // 100
    slot = slots[i % len(slots)]
    day = first + datetime.timedelta(days=7 * ((i % 100) // len(slots)) + slot // 100 - 1)
    records.append(("张三", day, slot, teachers[(2 * block + 1) % 8], ["高一(1)班", "高一(2)班"][block % 2], "语文", "产假", "01",
                    (day - first).days // 7 + 1))
records.sort()
book = openpyxl.Workbook()
sheet = book.active
centre = Alignment(horizontal="center")
for column, header in enumerate(["代课教师", "被代教师", "班级", "课节", "科目", "原因", "代课日期", "代课性质", "周次"], 1):
    sheet.cell(1, column, header).alignment = centre
for row, (m, day, slot, y, banji, subject, reason, nature, week) in enumerate(records, 2):
    for column, value in enumerate((m, y, banji, slot, subject, reason, day, nature, week), 1):
        cell = sheet.cell(row, column, value)
        if column in (1, 2, 7, 8, 9):
            cell.alignment = centre
        if column == 7:
            cell.number_format = "yyyy-mm-dd"
        if column == 8:
            cell.number_format = "@"
sheet.freeze_panes = "A2"
book.save(sys.argv[1])
