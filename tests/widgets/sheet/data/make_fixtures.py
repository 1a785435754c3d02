#!/usr/bin/python3
"""Makes the small workbook fixtures of the spreadsheet tests.

Run from this folder with Debian's python3 (python3-xlwt, python3-openpyxl) and
LibreOffice (libreoffice-calc-nogui) installed. The results are committed; the
build never runs this script.
"""
import datetime
import os
import shutil
import subprocess
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
XLSX_DATA = os.path.join(HERE, '..', '..', 'platform', 'xlsx', 'data')

PEOPLE_HEADER = ['姓名', '编号', '电话', '出生日期', '在职', '备注']
PEOPLE = [
    ['张三', 1001, 13800138000, datetime.date(1990, 5, 17), True, ''],
    ['李四', 1002.5, -42, datetime.datetime(2021, 3, 4, 5, 6, 7), False, 'Café'],
    None,  # an empty row between data rows
    ['王五', 0, 0.125, datetime.date(2000, 1, 1), True, 'x' * 3],
]
LONG_CJK = '长' * 5000
MIXED = 'ABC' * 3000 + '中文'


def long_strings():
    return ['entry %04d %s' % (i, 'abcdefghij' * 3) for i in range(300)]


# --- LibreOffice, through a flat ODS document -------------------------------
def fods_cell(value):
    if value is None or value == '':
        return '<table:table-cell/>'
    if isinstance(value, bool):
        v = 'true' if value else 'false'
        return ('<table:table-cell office:value-type="boolean" office:boolean-value="%s">'
                '<text:p>%s</text:p></table:table-cell>' % (v, v.upper()))
    if isinstance(value, datetime.datetime):
        return ('<table:table-cell table:style-name="ce2" office:value-type="date" '
                'office:date-value="%s"><text:p>x</text:p></table:table-cell>' % value.isoformat())
    if isinstance(value, datetime.date):
        return ('<table:table-cell table:style-name="ce1" office:value-type="date" '
                'office:date-value="%s"><text:p>x</text:p></table:table-cell>' % value.isoformat())
    if isinstance(value, (int, float)):
        return ('<table:table-cell office:value-type="float" office:value="%r">'
                '<text:p>%r</text:p></table:table-cell>' % (value, value))
    text = str(value).replace('&', '&amp;').replace('<', '&lt;')
    return ('<table:table-cell office:value-type="string"><text:p>%s</text:p>'
            '</table:table-cell>' % text)


def fods_table(name, rows):
    out = ['<table:table table:name="%s">' % name]
    for row in rows:
        out.append('<table:table-row>')
        out.extend(fods_cell(v) for v in (row or []))
        out.append('</table:table-row>')
    out.append('</table:table>')
    return ''.join(out)


def make_libreoffice():
    body = fods_table('人员', [PEOPLE_HEADER] + PEOPLE)
    body += fods_table('Second', [['second sheet', 7], [None, 'B2']])
    body += fods_table('Long', [[s] for s in long_strings()] + [[LONG_CJK], [MIXED]])
    doc = '''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:date-style style:name="N1"><number:year number:style="long"/><number:text>-</number:text>
<number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/></number:date-style>
<number:date-style style:name="N2"><number:year number:style="long"/><number:text>-</number:text>
<number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/>
<number:text> </number:text><number:hours number:style="long"/><number:text>:</number:text>
<number:minutes number:style="long"/><number:text>:</number:text><number:seconds number:style="long"/></number:date-style>
<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
<style:style style:name="ce2" style:family="table-cell" style:data-style-name="N2"/>
</office:automatic-styles>
<office:body><office:spreadsheet>%s</office:spreadsheet></office:body></office:document>
''' % body
    tmp = tempfile.mkdtemp()
    try:
        src = os.path.join(tmp, 'libreoffice_people.fods')
        with open(src, 'w', encoding='utf-8') as f:
            f.write(doc)
        for fmt, dest in (('xls', HERE), ('xlsx', XLSX_DATA)):
            subprocess.run(['soffice', '--headless', '-env:UserInstallation=file://' + tmp + '/profile',
                            '--convert-to', fmt, '--outdir', tmp, src], check=True,
                           stdout=subprocess.DEVNULL)
            shutil.copy(os.path.join(tmp, 'libreoffice_people.' + fmt), dest)
    finally:
        shutil.rmtree(tmp)


# --- xlwt (BIFF8) -------------------------------------------------------------
def make_xlwt():
    import xlwt
    wb = xlwt.Workbook(encoding='utf-8')
    date_style = xlwt.easyxf(num_format_str='yyyy-mm-dd')
    dt_style = xlwt.easyxf(num_format_str='yyyy-mm-dd hh:mm:ss')
    ws = wb.add_sheet('人员')
    for c, v in enumerate(PEOPLE_HEADER):
        ws.write(0, c, v)
    for r, row in enumerate(PEOPLE, start=1):
        for c, v in enumerate(row or []):
            if isinstance(v, datetime.datetime):
                ws.write(r, c, v, dt_style)
            elif isinstance(v, datetime.date):
                ws.write(r, c, v, date_style)
            elif v != '':
                ws.write(r, c, v)
    ws.write(6, 0, xlwt.Formula('"ab"&"c"'))
    ws2 = wb.add_sheet('Long')
    for r, s in enumerate(long_strings()):
        ws2.write(r, 0, s)
    ws2.write(300, 0, LONG_CJK)
    wb.save(os.path.join(HERE, 'xlwt_people.xls'))


# --- openpyxl -----------------------------------------------------------------
def make_openpyxl():
    import openpyxl
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = 'Data'
    ws.append(PEOPLE_HEADER)
    for row in PEOPLE:
        ws.append(row or [])
    ws['H2'] = 'far'
    wb.create_sheet('Other')['A1'] = 'other'
    wb.save(os.path.join(XLSX_DATA, 'openpyxl_people.xlsx'))


# --- hand-written package (inline strings, 1904 dates, second sheet active) ----
def make_handmade():
    ct = '''<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>'''
    rels = '''<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/book/main.xml"/>
</Relationships>'''
    book = '''<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr date1904="1"/>
<bookViews><workbookView activeTab="1"/></bookViews>
<sheets><sheet name="First" sheetId="1" r:id="s1"/><sheet name="Active" sheetId="2" r:id="s2"/></sheets>
</workbook>'''
    book_rels = '''<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="s1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="sheets/one.xml"/>
<Relationship Id="s2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="../book/sheets/two.xml"/>
<Relationship Id="ss" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
<Relationship Id="st" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>'''
    strings = '''<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">
<si><t>plain</t></si>
<si><r><t>ri</t></r><r><rPr><b/></rPr><t xml:space="preserve">ch </t></r><rPh sb="0" eb="1"><t>IGNORED</t></rPh></si>
</sst>'''
    styles = '''<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="170" formatCode="dd/mm/yyyy\\ hh:mm"/></numFmts>
<fonts count="2"><font><sz val="11"/></font><font><b/><color rgb="FF0000FF"/></font></fonts>
<cellStyleXfs count="1"><xf numFmtId="14" fontId="0"/></cellStyleXfs>
<cellXfs count="3"><xf numFmtId="0" fontId="0"/><xf numFmtId="170" fontId="0"/><xf numFmtId="49" fontId="1"/></cellXfs>
</styleSheet>'''
    one = '''<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>first sheet</t></is></c></row></sheetData>
</worksheet>'''
    two = '''<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<dimension ref="A1:Z99"/>
<sheetData>
<row r="2"><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c t="inlineStr"><is><t>内联</t></is></c></row>
<row><c s="1"><v>0</v></c><c s="1"><v>43000.75</v></c><c t="b"><v>0</v></c><c t="e"><v>#DIV/0!</v></c></row>
<row r="5"><c r="C5" t="str"><f>A1&amp;"x"</f><v>calc</v></c><c r="D5" s="2" t="s"><v>0</v></c><c r="E5" s="1"/></row>
</sheetData>
</worksheet>'''
    path = os.path.join(XLSX_DATA, 'handmade_inline.xlsx')
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', ct)
        z.writestr('_rels/.rels', rels)
        z.writestr('book/main.xml', book)
        z.writestr('book/_rels/main.xml.rels', book_rels)
        z.writestr('book/strings.xml', strings)
        z.writestr('book/styles.xml', styles)
        z.writestr('book/sheets/one.xml', one)
        z.writestr('book/sheets/two.xml', two)


if __name__ == '__main__':
    os.makedirs(XLSX_DATA, exist_ok=True)
    make_handmade()
    make_openpyxl()
    make_xlwt()
    make_libreoffice()
