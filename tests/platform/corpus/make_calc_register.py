# Writes the source of a substitution register of 2,499 records whose 原因 (=B2&"请假") and 周次
# (=INT((G2-$G$2)/7)+1) are formulas, as flat ODF without their results, for Calc to compute and
# save: python3 make_calc_register.py <file.fods>
# Each record is a slot of its own: the school week has 5 days of 8 periods (one morning reading,
# four in the morning, three in the afternoon), one week after another from Monday 2 September 2024.
import datetime, sys
teachers = ["张三", "李四", "王五", "赵六"]
slots = [day * 100 + code for day in range(1, 6) for code in (1, 11, 12, 13, 14, 21, 22, 23)]
first = datetime.date(2024, 9, 2)
def text(t): return f'<table:table-cell office:value-type="string"><text:p>{t}</text:p></table:table-cell>'
def number(n): return f'<table:table-cell office:value-type="float" office:value="{n}"><text:p>{n}</text:p></table:table-cell>'
def formula(f): return f'<table:table-cell table:formula="of:={f}"/>'
rows = ['<table:table-row>' + ''.join(text(h) for h in ["代课教师", "请假教师", "班级", "节次", "科目", "原因", "日期", "性质", "周次"]) + '</table:table-row>']
for i in range(2499):
    r = i + 2
    slot = slots[i % len(slots)]
    day = first + datetime.timedelta(days=7 * (i // len(slots)) + slot // 100 - 1)
    rows.append('<table:table-row>' + text(teachers[i % 4]) + text(teachers[(i + 1) % 4]) +
                text(f"{i % 2 + 1}班") + number(slot) + text(["语文", "数学"][i % 2]) +
                formula(f'[.B{r}]&amp;&quot;请假&quot;') +
                f'<table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="{day.isoformat()}"><text:p>{day.isoformat()}</text:p></table:table-cell>' +
                text(["01", "02"][i % 2]) + formula(f'INT(([.G{r}]-[.$G$2])/7)+1') + '</table:table-row>')
doc = f'''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:date-style style:name="N1"><number:year number:style="long"/><number:text>-</number:text><number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/></number:date-style>
<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="代课">
{chr(10).join(rows)}
</table:table></office:spreadsheet></office:body></office:document>
'''
open(sys.argv[1], "w", encoding="utf-8").write(doc)
