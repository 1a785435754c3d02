#!/usr/bin/python3
"""Makes the small workbook fixtures of the spreadsheet tests.

Run from this folder with Debian's python3 (python3-xlwt, python3-openpyxl,
python3-xlsxwriter, python3-uno) and LibreOffice (libreoffice-calc-nogui)
installed, naming the fixtures to make (all of them without arguments):
    ./make_fixtures.py date1904 times
The results are committed; the build never runs this script.
"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
XLSX_DATA = os.path.join(HERE, '..', '..', '..', 'platform', 'xlsx', 'data')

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
class Formula:
    """A formula cell of a flat ODS document, with the value LibreOffice computes."""

    def __init__(self, formula):
        self.formula = formula


def fods_cell(value):
    if value is None or value == '':
        return '<table:table-cell/>'
    if isinstance(value, Formula):
        return ('<table:table-cell table:formula="of:%s"/>'
                % value.formula.replace('&', '&amp;').replace('"', '&quot;').replace('<', '&lt;'))
    if isinstance(value, datetime.time):
        return ('<table:table-cell table:style-name="ce3" office:value-type="time" '
                'office:time-value="PT%02dH%02dM%02dS"><text:p>x</text:p></table:table-cell>'
                % (value.hour, value.minute, value.second))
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


def fods_table(name, rows, hidden=False):
    out = ['<table:table table:name="%s"%s>' % (name, ' table:style-name="taHidden"' if hidden else '')]
    for row in rows:
        out.append('<table:table-row>')
        out.extend(fods_cell(v) for v in (row or []))
        out.append('</table:table-row>')
    out.append('</table:table>')
    return ''.join(out)


def fods_document(body, settings='', prologue=''):
    return '''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
%s
<office:automatic-styles>
<style:style style:name="taHidden" style:family="table"><style:table-properties table:display="false"/></style:style>
<number:time-style style:name="N3"><number:hours number:style="long"/><number:text>:</number:text>
<number:minutes number:style="long"/><number:text>:</number:text><number:seconds number:style="long"/></number:time-style>
<style:style style:name="ce3" style:family="table-cell" style:data-style-name="N3"/>
<number:date-style style:name="N1"><number:year number:style="long"/><number:text>-</number:text>
<number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/></number:date-style>
<number:date-style style:name="N2"><number:year number:style="long"/><number:text>-</number:text>
<number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/>
<number:text> </number:text><number:hours number:style="long"/><number:text>:</number:text>
<number:minutes number:style="long"/><number:text>:</number:text><number:seconds number:style="long"/></number:date-style>
<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
<style:style style:name="ce2" style:family="table-cell" style:data-style-name="N2"/>
</office:automatic-styles>
<office:body><office:spreadsheet>%s%s</office:spreadsheet></office:body></office:document>
''' % (settings, prologue, body)


def active_table_settings(name):
    return ('''<office:settings><config:config-item-set config:name="ooo:view-settings">
<config:config-item-map-indexed config:name="Views"><config:config-item-map-entry>
<config:config-item config:name="ViewId" config:type="string">view1</config:config-item>
<config:config-item config:name="ActiveTable" config:type="string">%s</config:config-item>
</config:config-item-map-entry></config:config-item-map-indexed></config:config-item-set>
</office:settings>''' % name)


def convert_fods(doc, stem, targets):
    """Converts a flat ODS document with LibreOffice; targets: (format, folder) pairs."""
    tmp = tempfile.mkdtemp()
    try:
        src = os.path.join(tmp, stem + '.fods')
        with open(src, 'w', encoding='utf-8') as f:
            f.write(doc)
        for fmt, dest in targets:
            subprocess.run(['soffice', '--headless', '-env:UserInstallation=file://' + tmp + '/profile',
                            '--convert-to', fmt, '--outdir', tmp, src], check=True,
                           stdout=subprocess.DEVNULL)
            shutil.copy(os.path.join(tmp, stem + '.' + fmt), dest)
    finally:
        shutil.rmtree(tmp)


def make_libreoffice():
    body = fods_table('人员', [PEOPLE_HEADER] + PEOPLE)
    body += fods_table('Second', [['second sheet', 7], [None, 'B2']])
    body += fods_table('Long', [[s] for s in long_strings()] + [[LONG_CJK], [MIXED]])
    convert_fods(fods_document(body), 'libreoffice_people', (('xls', HERE), ('xlsx', XLSX_DATA)))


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


# --- 1904 date system (DATEMODE set) ------------------------------------------
DATES_HEADER = ['date', 'date-time', 'time', 'number']
DATES_ROW = [datetime.date(2024, 1, 15), datetime.datetime(2024, 1, 15, 8, 30),
             datetime.time(8, 30), 42]


def make_date1904():
    import xlwt
    wb = xlwt.Workbook()
    wb.dates_1904 = True
    styles = [xlwt.easyxf(num_format_str=f) for f in ('yyyy-mm-dd', 'yyyy-mm-dd hh:mm:ss', 'hh:mm:ss')]
    ws = wb.add_sheet('Dates')
    for c, v in enumerate(DATES_HEADER):
        ws.write(0, c, v)
    for c, v in enumerate(DATES_ROW):
        ws.write(1, c, v, styles[c] if c < len(styles) else xlwt.Style.default_style)
    wb.save(os.path.join(HERE, 'xlwt_date1904.xls'))
    prologue = ('<table:calculation-settings><table:null-date table:date-value="1904-01-01"/>'
                '</table:calculation-settings>')
    convert_fods(fods_document(fods_table('Dates', [DATES_HEADER, DATES_ROW]), prologue=prologue),
                 'libreoffice_date1904', (('xls', HERE), ('xlsx', XLSX_DATA)))


# --- cells holding only a time -------------------------------------------------
TIME_FORMATS = ['hh:mm:ss', 'h:mm AM/PM', 18, 19, 20, 21, 45, 46, 47]


def make_times():
    import xlsxwriter
    wb = xlsxwriter.Workbook(os.path.join(XLSX_DATA, 'xlsxwriter_times.xlsx'))
    ws = wb.add_worksheet('Times')
    ws.write_row(0, 0, ['format', 'value'])
    for r, fmt in enumerate(TIME_FORMATS, start=1):
        ws.write_string(r, 0, str(fmt))
        ws.write_number(r, 1, (8 * 3600 + 30 * 60) / 86400.0, wb.add_format({'num_format': fmt}))
    wb.close()


# --- _xHHHH_ escapes ------------------------------------------------------------
ESCAPED = ['cr\rhere', 'bell\x07', 'literal _x000D_ text', 'tab\tand\nnewline', '_x005F_']


def make_escapes():
    import xlsxwriter
    for name, options in (('xlsxwriter_escapes.xlsx', {}),
                          ('xlsxwriter_escapes_inline.xlsx', {'constant_memory': True})):
        wb = xlsxwriter.Workbook(os.path.join(XLSX_DATA, name), options)
        ws = wb.add_worksheet('Escapes')
        ws.write_string(0, 0, 'text')
        for r, text in enumerate(ESCAPED, start=1):
            ws.write_string(r, 0, text)
        wb.close()


# --- a formatted empty cell at the last column ---------------------------------
def make_far_format():
    import openpyxl
    from openpyxl.styles import Font
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = 'Wide'
    ws.append(['a', 'b', 'c', 'd', 'e'])
    for r in range(1, 1000):
        ws.append([r, r * 2, r * 3, r * 4, 'row %d' % r])
    ws['XFD1'].font = Font(bold=True)  # a style, no value
    wb.save(os.path.join(XLSX_DATA, 'openpyxl_far_format.xlsx'))


# --- one workbook as XLS and as XLSX ---------------------------------------------
# A hidden first sheet, the second active, nothing in row 1, an error, dates,
# a time and numbers whose text depends on the reader.
SAME_HEADER = ['name', 'date', 'time', 'large', 'error', 'sum', 'million']


def make_same():
    import openpyxl
    import xlwt
    rows = [None, SAME_HEADER,
            ['a', datetime.date(2024, 1, 15), datetime.time(8, 30), 1e15,
             Formula('=1/0'), Formula('=0.1+0.2'), 1000000],
            ['b', datetime.datetime(2024, 1, 15, 8, 30, 15), datetime.time(23, 59, 59),
             9007199254740992, Formula('=NA()'), -4e15, 0.5]]
    # LibreOffice writes numbers into XLSX with 15 significant digits: 2^53
    # would not be the same number in its two files.
    lo_rows = [r if r is None or r[3] != 9007199254740992 else r[:3] + [-2e15] + r[4:] for r in rows]
    # (LibreOffice converting headless keeps neither a hidden sheet nor the
    # active one: the xlwt and openpyxl pair below shows those.)
    body = fods_table('Data', lo_rows) + fods_table('Other', [['other sheet']])
    convert_fods(fods_document(body), 'libreoffice_same', (('xls', HERE), ('xlsx', XLSX_DATA)))

    # The same with xlwt and openpyxl; they store the cached formula results we give.
    wb = xlwt.Workbook()
    hidden = wb.add_sheet('Hidden')
    hidden.write(0, 0, 'hidden sheet')
    hidden.visibility = 1
    ws = wb.add_sheet('Data')
    wb.add_sheet('Other').write(0, 0, 'other sheet')
    wb.active_sheet = 1
    ws.set_selected(True)
    hidden.set_selected(False)
    fmts = {datetime.datetime: xlwt.easyxf(num_format_str='yyyy-mm-dd hh:mm:ss'),
            datetime.date: xlwt.easyxf(num_format_str='yyyy-mm-dd'),
            datetime.time: xlwt.easyxf(num_format_str='hh:mm:ss')}
    for r, row in enumerate(rows):
        for c, v in enumerate(row or []):
            if isinstance(v, Formula):
                if v.formula == '=0.1+0.2':
                    ws.write(r, c, 0.1 + 0.2)
                else:  # an error cell (BOOLERR), as a spreadsheet stores a failed formula's value
                    ws.row(r).set_cell_error(c, {'=1/0': 0x07, '=NA()': 0x2A}[v.formula])
            elif type(v) in fmts:
                ws.write(r, c, v, fmts[type(v)])
            else:
                ws.write(r, c, v)
    wb.save(os.path.join(HERE, 'xlwt_same.xls'))

    wb = openpyxl.Workbook()
    hidden = wb.active
    hidden.title = 'Hidden'
    hidden['A1'] = 'hidden sheet'
    hidden.sheet_state = 'hidden'
    ws = wb.create_sheet('Data')
    wb.create_sheet('Other')['A1'] = 'other sheet'
    wb.active = 1
    for r, row in enumerate(rows, start=1):
        for c, v in enumerate(row or [], start=1):
            if isinstance(v, Formula):
                v = {'=1/0': '#DIV/0!', '=NA()': '#N/A'}.get(v.formula, 0.1 + 0.2)
            cell = ws.cell(row=r, column=c, value=v)
            if isinstance(v, str) and v.startswith('#'):
                cell.data_type = 'e'
            elif isinstance(v, datetime.datetime):
                cell.number_format = 'yyyy-mm-dd hh:mm:ss'
            elif isinstance(v, datetime.date):
                cell.number_format = 'yyyy-mm-dd'
    wb.save(os.path.join(XLSX_DATA, 'openpyxl_same.xlsx'))


# --- a workbook with a password to open -------------------------------------------
def libreoffice_session(work):
    """Starts a headless LibreOffice to drive through UNO; returns (process, desktop)."""
    import uno
    pipe = 'fixtures%d' % os.getpid()
    proc = subprocess.Popen(['soffice', '--headless', '--invisible', '--norestore',
                             '-env:UserInstallation=file://' + work + '/profile',
                             '--accept=pipe,name=%s;urp;' % pipe],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        'com.sun.star.bridge.UnoUrlResolver', local)
    for _ in range(240):
        try:
            ctx = resolver.resolve('uno:pipe,name=%s;urp;StarOffice.ComponentContext' % pipe)
            return proc, ctx.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', ctx)
        except Exception:
            time.sleep(0.5)
    proc.kill()
    raise RuntimeError('LibreOffice did not answer')


def with_libreoffice(source, arrange, targets):
    """Opens source (None: a new workbook) in LibreOffice, lets arrange(doc)
    change it, and stores it to each (path, filter name[, password])."""
    import uno
    from com.sun.star.beans import PropertyValue

    def prop(name, value):
        p = PropertyValue()
        p.Name = name
        p.Value = value
        return p

    work = tempfile.mkdtemp()
    proc, desktop = libreoffice_session(work)
    try:
        url = uno.systemPathToFileUrl(source) if source else 'private:factory/scalc'
        doc = desktop.loadComponentFromURL(url, '_blank', 0, (prop('Hidden', True),))
        arrange(doc)
        for target in targets:
            args = [prop('FilterName', target[1])]
            if len(target) > 2:
                args.append(prop('Password', target[2]))
            doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(target[0])), tuple(args))
        doc.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass  # the connection drops as LibreOffice quits
        proc.wait(timeout=120)
    finally:
        if proc.poll() is None:
            proc.kill()
        shutil.rmtree(work)


def make_encrypted():
    def fill(doc):
        sheet = doc.Sheets.getByIndex(0)
        sheet.getCellByPosition(0, 0).setString('secret')
        sheet.getCellByPosition(1, 0).setValue(42)
        sheet.getCellByPosition(0, 1).setString('row two')
        sheet.getCellByPosition(1, 1).setValue(2.5)

    # RC4 CryptoAPI encryption behind a FILEPASS record.
    with_libreoffice(None, fill, ((os.path.join(HERE, 'libreoffice_encrypted.xls'), 'MS Excel 97',
                                   'secret'),))


MAKERS = {
    'handmade': make_handmade,
    'openpyxl': make_openpyxl,
    'xlwt': make_xlwt,
    'libreoffice': make_libreoffice,
    'date1904': make_date1904,
    'times': make_times,
    'escapes': make_escapes,
    'far_format': make_far_format,
    'same': make_same,
    'encrypted': make_encrypted,
}

if __name__ == '__main__':
    os.makedirs(XLSX_DATA, exist_ok=True)
    for name in sys.argv[1:] or list(MAKERS):
        MAKERS[name]()
