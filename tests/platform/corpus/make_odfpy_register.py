# Writes a substitution register of two records with odfpy, whose 原因 (=B2&"请假") and 周次
# (=INT((G2-DATE(2024;9;2))/7)+1) are formulas; odfpy computes nothing, so their cells hold the
# formula and its value type alone: python3 make_odfpy_register.py <file.ods>
import sys
from odf.opendocument import OpenDocumentSpreadsheet
from odf.table import Table, TableRow, TableCell
from odf.text import P
doc = OpenDocumentSpreadsheet()
table = Table(name="代课")
def text(t):
    cell = TableCell(valuetype="string")
    cell.addElement(P(text=t))
    return cell
def row(cells):
    r = TableRow()
    for c in cells: r.addElement(c)
    table.addElement(r)
row([text(h) for h in ["代课教师", "请假教师", "班级", "节次", "科目", "原因", "日期", "性质", "周次"]])
for r, (substitute, absent, banji, slot, subject, day, kind) in enumerate(
        [("赵六", "王五", "1班", 213, "语文", "2024-09-03", "01"), ("李四", "王五", "2班", 321, "数学", "2024-09-04", "02")], start=2):
    date = TableCell(valuetype="date", datevalue=day)
    date.addElement(P(text=day))
    number = TableCell(valuetype="float", value=slot)
    number.addElement(P(text=str(slot)))
    row([text(substitute), text(absent), text(banji), number, text(subject),
         TableCell(valuetype="string", formula=f'of:=[.B{r}]&"请假"'), date, text(kind),
         TableCell(valuetype="float", formula=f"of:=INT(([.G{r}]-DATE(2024;9;2))/7)+1")])
doc.spreadsheet.addElement(table)
doc.save(sys.argv[1])
