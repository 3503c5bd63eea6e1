#!/usr/bin/python3
"""Writes the workbooks the cut-list program is tested on, into FOLDER:

  NAME.openpyxl.xlsx, NAME.xlsxwriter.xlsx   each UTF-8 golden list (GOLDEN/NAME.csv)
                                             as two independent writers save it
  edge-*.xlsx    lists written part by part: shared strings with rich text, phonetic
                 runs and _xHHHH_ escapes, inline strings, formulas with and without
                 a cached value, booleans and errors, cells without references, gaps,
                 a hidden first sheet; each beside edge-*.csv, the same list as CSV
  bad-*.xlsx     damaged and hostile files, each to be refused with status 2

    make-workbooks.py GOLDEN FOLDER
"""
import csv
import io
import os
import sys
import zipfile
import zlib

import openpyxl
import xlsxwriter

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"


def cell_value(text):
    """A CSV cell as a spreadsheet holds it: a number where the number's shortest text is
    the cell's ("6000", "3.5"), so the workbook and the list read alike; else text."""
    if text.isascii() and text.isdigit() and str(int(text)) == text and len(text) < 16:
        return int(text)
    try:
        number = float(text)
        if repr(number) == text:
            return number
    except ValueError:
        pass
    return text


def from_golden(golden, folder):
    for name in sorted(os.listdir(golden)):
        # Broken quoting is a CSV's own fault, which no workbook can hold.
        if not name.endswith(".csv") or ".out." in name or "gb18030" in name or "quoting" in name:
            continue
        data = open(os.path.join(golden, name), "rb").read()
        try:
            text = data.decode("utf-8-sig")
        except UnicodeDecodeError:
            continue
        rows = list(csv.reader(io.StringIO(text, newline="")))
        stem = os.path.join(folder, name[:-4])
        book = openpyxl.Workbook()
        sheet = book.active
        sheet.title = "清单"
        for r, row in enumerate(rows, start=1):
            for c, value in enumerate(row, start=1):
                if value != "":
                    sheet.cell(row=r, column=c, value=cell_value(value))
        book.save(stem + ".openpyxl.xlsx")
        book = xlsxwriter.Workbook(stem + ".xlsxwriter.xlsx", {"strings_to_numbers": False})
        sheet = book.add_worksheet("清单")
        for r, row in enumerate(rows):
            for c, value in enumerate(row):
                if value != "":
                    value = cell_value(value)
                    if isinstance(value, str):
                        sheet.write_string(r, c, value)
                    else:
                        sheet.write_number(r, c, value)
        book.close()


def workbook(path, sheets, shared=None, extra=None, method=zipfile.ZIP_DEFLATED):
    """A workbook written part by part: sheets is [(name, state, sheet xml)]."""
    with zipfile.ZipFile(path, "w", method) as z:
        z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://'
                   'schemas.openxmlformats.org/package/2006/content-types"/>')
        z.writestr("_rels/.rels", f'<Relationships xmlns="{PKG}"><Relationship Id="r1" '
                   f'Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        entries = "".join(f'<sheet name="{n}" sheetId="{i + 1}" {"state=%s" % chr(34) + s + chr(34) if s else ""}'
                          f' r:id="rId{i + 1}"/>' for i, (n, s, _) in enumerate(sheets))
        z.writestr("xl/workbook.xml", f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>'
                   f'{entries}</sheets></workbook>')
        rels = "".join(f'<Relationship Id="rId{i + 1}" Type="{REL}/worksheet" '
                       f'Target="worksheets/sheet{i + 1}.xml"/>' for i in range(len(sheets)))
        if shared is not None:
            rels += f'<Relationship Id="rS" Type="{REL}/sharedStrings" Target="/xl/strings.xml"/>'
            z.writestr("xl/strings.xml", f'<sst xmlns="{MAIN}">{shared}</sst>')
        z.writestr("xl/_rels/workbook.xml.rels", f'<Relationships xmlns="{PKG}">{rels}</Relationships>')
        for i, (_, _, xml) in enumerate(sheets):
            if f"xl/worksheets/sheet{i + 1}.xml" in (extra or {}):
                continue
            z.writestr(f"xl/worksheets/sheet{i + 1}.xml",
                       f'<x:worksheet xmlns:x="{MAIN}"><x:sheetData>{xml}</x:sheetData></x:worksheet>')
        for name, data in (extra or {}).items():
            z.writestr(name, data)


def edge_cases(folder):
    def save(name, csv_text, **parts):
        workbook(os.path.join(folder, f"edge-{name}.xlsx"), **parts)
        with open(os.path.join(folder, f"edge-{name}.csv"), "w", encoding="utf-8") as f:
            f.write(csv_text)

    shared = ('<si><t>类别</t></si><si><t>规格</t></si><si><t>长度(mm)</t></si><si><t>数量</t></si>'
              '<si><r><t>工字</t></r><r><rPr><b/></rPr><t>钢</t></r></si>'   # rich text
              '<si><t>槽钢</t><rPh sb="0" eb="2"><t>カコウ</t></rPh></si>'      # phonetic run
              '<si><t>[14b_x005F_x</t></si>'                                    # an escaped underscore
              '<si><t xml:space="preserve"> 备注 </t></si>'
              '<si><t>两行_x000A_说明</t></si>')
    header = '<row r="3"><c r="A3" t="s"><v>0</v></c><c r="B3" t="s"><v>1</v></c>' \
             '<c r="C3" t="s"><v>2</v></c><c r="D3" t="s"><v>3</v></c><c r="E3" t="s"><v>7</v></c></row>'
    # A title above the header, rows with gaps and cells without references, a formula
    # with its cached value, inline strings, a merged-looking empty row.
    rows = ('<row r="1"><c r="A1" t="inlineStr"><is><t>钢平台材料表</t></is></c></row>' + header +
            '<row r="4"><c r="A4" t="s"><v>4</v></c><c t="inlineStr"><is><r><t>I20</t></r><r><t>a</t></r></is></c>'
            '<c><f>3000*2</f><v>6000</v></c><c r="D4"><v>10</v></c><c t="s"><v>6</v></c></row>'
            '<row r="6"><c r="A6" t="s"><v>5</v></c><c r="B6" t="str"><f>"[14"&amp;"b"</f><v>[14b</v></c>'
            '<c r="D6"><v>3</v></c><c r="C6"><v>4.5E3</v></c><c r="E6" t="s"><v>8</v></c></row>'
            '<row r="7"/>'
            '<row r="9"><c r="B9" t="inlineStr"><is><t>δ10</t></is></c><c r="C9"><v>1500</v></c>'
            '<c r="D9"><v>2</v></c></row>')
    save("parts", "钢平台材料表\n\n类别,规格,长度(mm),数量, 备注 \n工字钢,I20a,6000,10,[14b_x\n\n"
         '槽钢,[14b,4500,3,"两行\n说明"\n\n,δ10,1500,2,\n',
         sheets=[("隐藏", "hidden", '<row r="1"><c r="A1" t="inlineStr"><is><t>x</t></is></c></row>'),
                 ("清单", None, rows)], shared=shared)
    # Booleans and errors in read columns are bad cells; in a note they pass.
    save("values", "规格,长度(m),数量,备注\nI20a,TRUE,2,#N/A\nI20a,#DIV/0!,2,\nI20a,1,2,FALSE\n",
         sheets=[("清单", None,
                  '<row r="1"><c r="A1" t="inlineStr"><is><t>规格</t></is></c><c r="B1" t="inlineStr">'
                  '<is><t>长度(m)</t></is></c><c r="C1" t="inlineStr"><is><t>数量</t></is></c>'
                  '<c r="D1" t="inlineStr"><is><t>备注</t></is></c></row>'
                  '<row r="2"><c r="A2" t="inlineStr"><is><t>I20a</t></is></c><c r="B2" t="b"><v>1</v></c>'
                  '<c r="C2"><v>2</v></c><c r="D2" t="e"><v>#N/A</v></c></row>'
                  '<row r="3"><c r="A3" t="inlineStr"><is><t>I20a</t></is></c><c r="B3" t="e"><v>#DIV/0!</v></c>'
                  '<c r="C3"><v>2</v></c></row>'
                  '<row r="4"><c r="A4" t="inlineStr"><is><t>I20a</t></is></c><c r="B4"><v>1</v></c>'
                  '<c r="C4"><v>2</v></c><c r="D4" t="b"><v>0</v></c></row>')])


def bad_workbooks(folder):
    def path(name):
        return os.path.join(folder, f"bad-{name}.xlsx")

    sheet = [("清单", None, '<row r="1"><c r="A1" t="inlineStr"><is><t>规格</t></is></c></row>')]
    open(path("not-zip"), "wb").write("类别,规格\n".encode())
    workbook(path("good"), sheet)
    good = open(path("good"), "rb").read()
    open(path("truncated"), "wb").write(good[: len(good) // 2])
    # A byte of the sheet's packed data changed: its CRC no longer matches.
    workbook(path("crc"), sheet, method=zipfile.ZIP_STORED)
    data = bytearray(open(path("crc"), "rb").read())
    at = data.find(b"<row r=")
    data[at + 1] ^= 0x20
    open(path("crc"), "wb").write(bytes(data))
    # An archive bomb: 200 MB of zeros packed into 200 kB.
    with zipfile.ZipFile(path("bomb"), "w", zipfile.ZIP_DEFLATED) as z:
        for name in ("[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels"):
            z.writestr(name, zipfile.ZipFile(path("good")).read(name))
        z.writestr("xl/worksheets/sheet1.xml", b"<" + b" " * (200 << 20))
    ole = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 504
    open(os.path.join(folder, "bad-old.xls"), "wb").write(ole + b"W\0o\0r\0k\0b\0o\0o\0k\0")
    open(path("password"), "wb").write(ole + "EncryptionInfo".encode("utf-16-le"))
    workbook(path("no-sheet"), [])
    workbook(path("doctype"), [("清单", None, "")],
             extra={"xl/worksheets/sheet1.xml": '<!DOCTYPE x [<!ENTITY a "aaaaaaaaaa">]>'
                    f'<worksheet xmlns="{MAIN}"><sheetData><row r="1"><c r="A1" t="inlineStr">'
                    '<is><t>&a;</t></is></c></row></sheetData></worksheet>'})
    workbook(path("past-xfd"), [("清单", None, '<row r="1"><c r="XFE1"><v>1</v></c></row>')])
    workbook(path("past-last-row"), [("清单", None, '<row r="1048577"><c r="A1048577"><v>1</v></c></row>')])
    workbook(path("entity"), [("清单", None, '<row r="1"><c r="A1" t="inlineStr"><is><t>&xxe;</t></is></c></row>')])


def main():
    golden, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    from_golden(golden, folder)
    edge_cases(folder)
    bad_workbooks(folder)


main()
