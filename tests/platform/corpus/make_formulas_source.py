# Writes a substitution register in the shape openpyxl writes (texts inline, formulas with empty
# results, the workbook marked to compute them on opening), whose 原因 and 周次 are formulas:
#   python3 make_formulas_source.py <file>
import zipfile, sys
ns='xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
rel='http://schemas.openxmlformats.org/officeDocument/2006/relationships'
def istr(ref, t): return f'<c r="{ref}" t="inlineStr"><is><t>{t}</t></is></c>'
heads=["代课教师","被代教师","班级","课节","科目","原因","代课日期","代课性质","周次"]
cols="ABCDEFGHI"
rows='<row r="1">'+''.join(istr(f"{cols[i]}1",h) for i,h in enumerate(heads))+'</row>'
rows+=('<row r="2">'+istr("A2","赵六")+istr("B2","王五")+istr("C2","1班")+'<c r="D2" t="n"><v>213</v></c>'+istr("E2","语文")+
       '<c r="F2"><f>A2&amp;"请假"</f><v></v></c><c r="G2" s="1" t="n"><v>45356</v></c>'+istr("H2","01")+'<c r="I2"><f>WEEKNUM(G2)-9</f><v></v></c></row>')
sheet=f'<?xml version="1.0" encoding="UTF-8"?>\n<worksheet {ns}><sheetData>{rows}</sheetData></worksheet>'
styles=f'<?xml version="1.0" encoding="UTF-8"?>\n<styleSheet {ns}><numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy-mm-dd"/></numFmts><fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts><fills count="1"><fill><patternFill/></fill></fills><borders count="1"><border/></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs></styleSheet>'
wb=f'<?xml version="1.0" encoding="UTF-8"?>\n<workbook {ns} xmlns:r="{rel}"><sheets><sheet name="代课" sheetId="1" r:id="rId1"/></sheets><calcPr calcId="124519" fullCalcOnLoad="1"/></workbook>'
ct='<?xml version="1.0" encoding="UTF-8"?>\n<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/></Types>'
rootrels=f'<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="{rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>'
wbrels=f'<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="{rel}/worksheet" Target="/xl/worksheets/sheet1.xml"/><Relationship Id="rId2" Type="{rel}/styles" Target="styles.xml"/></Relationships>'
with zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml',ct); z.writestr('_rels/.rels',rootrels); z.writestr('xl/workbook.xml',wb)
    z.writestr('xl/_rels/workbook.xml.rels',wbrels); z.writestr('xl/styles.xml',styles); z.writestr('xl/worksheets/sheet1.xml',sheet)
