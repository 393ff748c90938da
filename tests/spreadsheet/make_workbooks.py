#!/usr/bin/python3
"""Writes the workbooks the spreadsheet tests read into the folder given:
as real writers make them (openpyxl, odfpy) and, where a writer cannot
make a case (cached formula values, inline and rich strings, hostile
files), with the XML written out here."""
import datetime
import io
import os
import sys
import zipfile

import openpyxl
from odf.opendocument import OpenDocumentSpreadsheet
from odf.table import CoveredTableCell, Table, TableCell, TableRow
from odf.text import LineBreak, P, S
from odf.office import Annotation

out = sys.argv[1]


def path(name):
    return os.path.join(out, name)


# The same table three ways, for folders that must come out the same.
TABLE = [["sku", "text", "price"], ["00123", "Blue mug", "4.50"], ["00124", "Red cup", "12.00"],
         ["00125", "Teapot, large", "30.00"]]


def write_table_csv():
    with open(path("table.csv"), "w", newline="") as f:
        for row in TABLE:
            f.write(",".join('"%s"' % c if "," in c else c for c in row) + "\r\n")


def write_table_xlsx():
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Products"
    sheet.append(TABLE[0])
    for sku, text, price in TABLE[1:]:
        sheet.append([int(sku), text, float(price)])
        sheet.cell(row=sheet.max_row, column=1).number_format = "00000"
        sheet.cell(row=sheet.max_row, column=3).number_format = "0.00"
    book.save(path("table.xlsx"))


def ods_cell(value=None, shown=None, kind="string", **attributes):
    extra = {}
    if kind == "float":
        extra = {"valuetype": "float", "value": value}
    elif kind == "percentage":
        extra = {"valuetype": "percentage", "value": value}
    elif kind == "date":
        extra = {"valuetype": "date", "datevalue": value}
    elif kind == "boolean":
        extra = {"valuetype": "boolean", "booleanvalue": value}
    elif kind == "string" and shown is not None:
        extra = {"valuetype": "string"}
    cell = TableCell(**extra, **attributes)
    if shown is not None:
        cell.addElement(P(text=shown))
    return cell


def write_table_ods():
    doc = OpenDocumentSpreadsheet()
    table = Table(name="Products")
    row = TableRow()
    for name in TABLE[0]:
        row.addElement(ods_cell(shown=name))
    table.addElement(row)
    for sku, text, price in TABLE[1:]:
        row = TableRow()
        row.addElement(ods_cell(str(int(sku)), sku, "float"))
        row.addElement(ods_cell(shown=text))
        row.addElement(ods_cell(price, price, "float"))
        table.addElement(row)
    doc.spreadsheet.addElement(table)
    doc.save(path("table.ods"))


def write_cells_xlsx():
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Cells"
    rows = [
        ("kind", "shown"),
        ("text", "Hello"),
        ("integer", 42),
        ("general", 12.5),
        ("fixed", 3.14159, "0.00"),
        ("grouped", 1234567.891, "#,##0.00"),
        ("percent", 0.125, "0%"),
        ("leading zeros", 123, "00000"),
        ("text zeros", "00123"),
        ("date", datetime.datetime(2026, 12, 14), "yyyy-mm-dd"),
        ("us date", datetime.datetime(2026, 12, 14), "m/d/yy"),
        ("date and time", datetime.datetime(2026, 12, 14, 10, 30), "m/d/yy h:mm"),
        ("boolean", True),
        ("phone", 5551234567, "(000) 000-0000"),
        ("currency", 1234.5, '"$"#,##0.00'),
        ("negative", -7.25, "0.0"),
        ("merged", "Fruit"),
        ("merged below", None),
    ]
    for row in rows:
        sheet.append(list(row[:2]))
        if len(row) > 2:
            sheet.cell(row=sheet.max_row, column=2).number_format = row[2]
    sheet.merge_cells("B17:C18")
    hidden = book.create_sheet("Hidden")
    hidden.sheet_state = "hidden"
    hidden.append(["code"])
    hidden.append(["H-1"])
    third = book.create_sheet("2024")
    third.append(["code"])
    third.append(["Y-2024"])
    book.save(path("cells.xlsx"))


CONTENT_TYPES = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
                 'content-types"><Default Extension="xml" ContentType="application/xml"/></Types>')
ROOT_RELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/'
             '2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
             'relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
WORKBOOK = ('<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/'
            '2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
            '<sheet name="Hand" sheetId="1" r:id="rId1"/></sheets></workbook>')
WORKBOOK_RELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/'
                 'package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/'
                 'officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/>'
                 '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
                 'sharedStrings" Target="sharedStrings.xml"/></Relationships>')
SHARED = ('<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/'
          'main"><si><t>kind</t></si><si><t>shown</t></si><si><r><rPr><b/></rPr><t>Bold</t></r><r><t xml:space='
          '"preserve"> and plain</t></r></si><si><t>\u6771\u4eac</t><rPh sb="0" eb="2"><t>\u30c8\u30a6\u30ad\u30e7'
          '\u30a6</t></rPh></si></sst>')
SHEET_HEAD = ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/'
              'spreadsheetml/2006/main"><sheetData>')
HAND_ROWS = ('<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>'
             '<row r="2"><c r="A2" t="inlineStr"><is><t>inline</t></is></c><c r="B2" t="inlineStr"><is><t>Inline '
             'text</t></is></c></row>'
             '<row r="3"><c r="A3" t="inlineStr"><is><t>rich</t></is></c><c r="B3" t="s"><v>2</v></c></row>'
             '<row r="4"><c r="A4" t="inlineStr"><is><t>formula</t></is></c><c r="B4"><f>6*7</f><v>42</v></c></row>'
             '<row r="5"><c r="A5" t="inlineStr"><is><t>formula text</t></is></c><c r="B5" t="str"><f>"a"&amp;"b"'
             '</f><v>ab</v></c></row>'
             '<row r="6"><c r="A6" t="inlineStr"><is><t>error</t></is></c><c r="B6" t="e"><f>1/0</f><v>#DIV/0!</v>'
             '</c></row>'
             '<row r="7"><c r="A7" t="inlineStr"><is><t>false</t></is></c><c r="B7" t="b"><v>0</v></c></row>'
             '<row r="9"><c t="inlineStr"><is><t>no references</t></is></c><c t="inlineStr"><is><t>gap before</t>'
             '</is></c></row>'
             '<row r="10"><c r="A10" t="inlineStr"><is><t>phonetic</t></is></c><c r="B10" t="s"><v>3</v></c></row>'
             '<row r="11"><c r="A11" t="inlineStr"><is><t>empty</t></is></c><c r="B11"/></row>')


def write_xlsx(name, sheet, shared=SHARED, workbook=WORKBOOK, extra=None):
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", CONTENT_TYPES)
        z.writestr("_rels/.rels", ROOT_RELS)
        if workbook is not None:
            z.writestr("xl/workbook.xml", workbook)
        z.writestr("xl/_rels/workbook.xml.rels", WORKBOOK_RELS)
        z.writestr("xl/sharedStrings.xml", shared)
        if sheet is not None:
            z.writestr("xl/worksheets/sheet1.xml", sheet)
        for part, data in (extra or {}).items():
            z.writestr(part, data)


def write_hand_xlsx():
    write_xlsx("hand.xlsx", SHEET_HEAD + HAND_ROWS + "</sheetData></worksheet>")


def write_cells_ods():
    doc = OpenDocumentSpreadsheet()
    table = Table(name="Cells")

    def add(*cells, **attributes):
        row = TableRow(**attributes)
        for cell in cells:
            row.addElement(cell)
        table.addElement(row)

    add(ods_cell(shown="kind"), ods_cell(shown="shown"))
    add(ods_cell(shown="text"), ods_cell(shown="Hello"))
    add(ods_cell(shown="fixed"), ods_cell("3.14159", "3.14", "float"))
    add(ods_cell(shown="percent"), ods_cell("0.125", "13%", "percentage"))
    add(ods_cell(shown="leading zeros"), ods_cell("123", "00123", "float"))
    add(ods_cell(shown="date"), ods_cell("2026-12-14", "12/14/26", "date"))
    add(ods_cell(shown="date and time"), ods_cell("2026-12-14T10:30:00", "12/14/26 10:30", "date"))
    add(ods_cell(shown="boolean"), ods_cell("true", "TRUE", "boolean"))
    add(ods_cell(shown="no shown text"), ods_cell("7.5", None, "float"))
    spaced = ods_cell(kind="string", shown=None)
    spaced.setAttribute("valuetype", "string")
    p = P(text="two")
    p.addElement(S(c=3))
    p.addText("spaces")
    p.addElement(LineBreak())
    p.addText("and a break")
    spaced.addElement(p)
    add(ods_cell(shown="spaces"), spaced)
    noted = ods_cell(shown="Shown")
    note = Annotation()
    note.addElement(P(text="a comment, not shown"))
    noted.addElement(note)
    add(ods_cell(shown="annotation"), noted)
    add(ods_cell(shown="repeated"), ods_cell(shown="twice"), numberrowsrepeated="2")
    add(ods_cell(shown="columns"), ods_cell(numbercolumnsrepeated="3"), ods_cell(shown="after gap"))
    add(ods_cell(shown="merged"), ods_cell(shown="Fruit", numberrowsspanned="2", numbercolumnsspanned="2"),
        CoveredTableCell())
    add(ods_cell(shown="merged below"), CoveredTableCell(numbercolumnsrepeated="2"))
    # The padding writers put after the last row.
    add(ods_cell(numbercolumnsrepeated="1024"), numberrowsrepeated="1048560")
    doc.spreadsheet.addElement(table)
    second = Table(name="Second")
    row = TableRow()
    row.addElement(ods_cell(shown="code"))
    second.addElement(row)
    row = TableRow()
    row.addElement(ods_cell(shown="S-2"))
    second.addElement(row)
    doc.spreadsheet.addElement(second)
    doc.save(path("cells.ods"))


def write_hostile():
    # Names of workbooks that are no files: never opened, never waited on.
    os.makedirs(path("folder.xlsx"))
    os.mkfifo(path("pipe.ods"))
    with open(path("not-a-zip.xlsx"), "w") as f:
        f.write("sku,text\n1,a\n")
    write_xlsx("no-workbook.xlsx", None, workbook=None)
    write_xlsx("no-sheet-part.xlsx", None)
    write_xlsx("broken.xlsx", SHEET_HEAD + '<row r="1"><c r="A1" t="inlineStr"><is><t>a</t></c></row>')
    bomb = ('<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;">]>'
            '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1">'
            '<c r="A1" t="inlineStr"><is><t>&lol2;</t></is></c></row></sheetData></worksheet>')
    write_xlsx("xml-bomb.xlsx", bomb)
    write_xlsx("bad-shared.xlsx", SHEET_HEAD + '<row r="1"><c r="C1" t="s"><v>99</v></c></row></sheetData></worksheet>')
    # A password-protected workbook, as Excel writes it: an OLE compound file.
    with open(path("encrypted.xlsx"), "wb") as f:
        f.write(b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + bytes(504))
    with zipfile.ZipFile(path("encrypted.ods"), "w") as z:
        z.writestr("mimetype", "application/vnd.oasis.opendocument.spreadsheet")
        z.writestr("META-INF/manifest.xml",
                   '<?xml version="1.0"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:'
                   'manifest:1.0"><manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/'
                   'xml"><manifest:encryption-data manifest:checksum-type="SHA1/1K" manifest:checksum="x"/>'
                   '</manifest:file-entry></manifest:manifest>')
        z.writestr("content.xml", bytes(range(256)))
    with zipfile.ZipFile(path("text.ods"), "w") as z:
        z.writestr("mimetype", "application/vnd.oasis.opendocument.text")
        z.writestr("content.xml", "<x/>")
    # A sheet that unpacks to more than any workbook holds, from a small file.
    def blanks(part):
        part.write(SHEET_HEAD.encode())
        for _ in range(1025):
            part.write(b" " * (1 << 20))
    write_streamed_xlsx("zip-bomb.xlsx", blanks)


def write_streamed_xlsx(name, write_sheet):
    """An .xlsx whose sheet `write_sheet` writes into its part as it goes."""
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED, compresslevel=1) as z:
        z.writestr("[Content_Types].xml", CONTENT_TYPES)
        z.writestr("_rels/.rels", ROOT_RELS)
        z.writestr("xl/workbook.xml", WORKBOOK)
        z.writestr("xl/_rels/workbook.xml.rels", WORKBOOK_RELS)
        z.writestr("xl/sharedStrings.xml", SHARED)
        with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as part:
            write_sheet(part)


def write_large(rows):
    """A sheet of many rows, written as the XML streams, for the benchmark."""
    def numbered(part):
        part.write(SHEET_HEAD.encode())
        part.write(b'<row r="1"><c r="A1" t="inlineStr"><is><t>sku</t></is></c><c r="B1" t="inlineStr"><is>'
                   b'<t>text</t></is></c></row>')
        for r in range(2, rows + 2):
            part.write(('<row r="%d"><c r="A%d"><v>%d</v></c><c r="B%d" t="inlineStr"><is><t>Label %d</t></is>'
                        '</c></row>' % (r, r, r, r, r)).encode())
        part.write(b"</sheetData></worksheet>")
    write_streamed_xlsx("large.xlsx", numbered)


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[2] == "large":
        write_large(int(sys.argv[3]))
        sys.exit(0)
    write_table_csv()
    write_table_xlsx()
    write_table_ods()
    write_cells_xlsx()
    write_hand_xlsx()
    write_cells_ods()
    write_hostile()
