# Writes the openpyxl files of the reader's corpus (run with Debian's python3-openpyxl).
import datetime
import sys

import openpyxl
from openpyxl.styles import Font, PatternFill


def fill(ws):
    rows = [
        ["教师全称", "简称", "数字", "布尔", "日期", "多行", "空格", "公式"],
        ["张三", "张", 12, True, datetime.date(2025, 12, 14), "语文\n数学", "  前后  ", "=C2*2"],
        ["李 四", "", 3.5, False, datetime.datetime(2024, 2, 29, 8, 30), "a\nb\nc", "   ", "=C3>1"],
        ["王五", "1", -7, None, None, None, None, '=A2&"老师"'],
    ]
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row, start=1):
            if value is not None:
                ws.cell(row=r, column=c, value=value)
    ws["E2"].number_format = "yyyy-mm-dd"
    ws["E3"].number_format = "yyyy-mm-dd hh:mm"
    ws["A6"] = "合并的标题"
    ws["A6"].font = Font(bold=True, color="FF0000")
    ws["A6"].fill = PatternFill("solid", fgColor="FFFF00")
    ws.merge_cells("A6:C6")
    ws["B8"] = "@文本"
    ws["B8"].number_format = "@"


def main(folder):
    wb = openpyxl.Workbook()
    fill(wb.active)
    wb.active.title = "教师"
    wb.create_sheet("第二张")["A1"] = "不读"
    wb.save(folder + "/openpyxl.xlsx")

    from openpyxl.utils.datetime import CALENDAR_MAC_1904
    wb = openpyxl.Workbook()
    wb.epoch = CALENDAR_MAC_1904
    ws = wb.active
    ws["A1"] = datetime.date(2025, 12, 14)
    ws["A1"].number_format = "yyyy-mm-dd"
    ws["B1"] = 5
    wb.save(folder + "/openpyxl-1904.xlsx")


main(sys.argv[1])
