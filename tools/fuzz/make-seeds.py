#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets: DNS replies, and workbooks
whose zip entries are stored, so that mutations reach the XML."""
import io
import os
import struct
import sys
import zipfile

here = os.path.dirname(os.path.abspath(__file__))


def name(dotted):
    return b"".join(bytes([len(l)]) + l for l in dotted.split(b".") if l) + b"\0"


def query(domain):
    return b"\x11\xdf\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00" + name(domain) + b"\x00\x0f\x00\x01"


def reply(domain, answers):
    q = bytearray(query(domain))
    q[2:4] = b"\x81\x80"
    q[6:8] = struct.pack(">H", len(answers))
    return bytes(q) + b"".join(answers)


def answer(owner, kind, rdata):
    return owner + struct.pack(">HHIH", kind, 1, 3600, len(rdata)) + rdata


def mx(pref, exchanger):
    return struct.pack(">H", pref) + exchanger


ptr = b"\xc0\x0c"
replies = {
    "three": reply(b"example.com", [answer(ptr, 15, mx(10, name(b"mx1.example.com"))),
                                    answer(ptr, 15, mx(5, name(b"mx2.example.com"))),
                                    answer(ptr, 15, mx(5, b"\x03mx3\xc0\x0c"))]),
    "alias": reply(b"www.example.com", [answer(ptr, 5, name(b"example.com")),
                                        answer(name(b"example.com"), 15, mx(1, name(b"mx.example.com")))]),
    "none": reply(b"nothing.test", []),
    "long": reply(b"example.com", [answer(name(b"example.com"), 15,
                                          mx(20, name(b"x" * 60 + b"." + b"y" * 60 + b"." + b"z" * 60 + b".far.example.com"))),
                                   answer(name(b"example.com"), 15, mx(10, name(b"mx.deep.example.com")))]),
}
for key, data in replies.items():
    with open(os.path.join(here, "corpus/reply_walk", key), "wb") as out:
        out.write(data)

MAIN = b"http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = b"http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = b"http://schemas.openxmlformats.org/package/2006/relationships"


def rels(items):
    return (b'<?xml version="1.0"?><Relationships xmlns="' + PKG + b'">' +
            b"".join(b'<Relationship Id="%s" Type="%s/%s" Target="%s"/>' % (i, REL, t, g) for i, t, g in items) +
            b"</Relationships>")


def package(sheet, strings=None):
    parts = {
        "_rels/.rels": rels([(b"rId1", b"officeDocument", b"xl/workbook.xml")]),
        "xl/workbook.xml": b'<workbook xmlns="' + MAIN + b'" xmlns:r="' + REL +
                           b'"><sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": rels([(b"rId1", b"worksheet", b"worksheets/sheet1.xml")] +
                                           ([(b"rId2", b"sharedStrings", b"sharedStrings.xml")] if strings else [])),
        "xl/worksheets/sheet1.xml": b'<worksheet xmlns="' + MAIN + b'"><sheetData>' + sheet +
                                    b"</sheetData></worksheet>",
    }
    if strings:
        parts["xl/sharedStrings.xml"] = b'<sst xmlns="' + MAIN + b'">' + strings + b"</sst>"
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_STORED) as z:
        for k, v in parts.items():
            z.writestr(k, v)
    return buf.getvalue()


workbooks = {
    "shared.xlsx": package(b'<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>3.5</v></c></row>'
                           b'<row r="2"><c r="A2" t="b"><v>1</v></c></row><row r="3"><c r="A3" t="s"><v>1</v></c></row>',
                           b"<si><t>a@example.com</t></si><si><r><t>b@</t></r><r><t>x.org</t></r><rPh><t>p</t></rPh></si>"),
    "inline.xlsx": package(b'<row r="1"><c r="A1" t="inlineStr"><is><t>first@example.com</t></is></c></row>'
                           b'<row><c t="inlineStr"><is><t>second@example.com</t></is></c></row>'),
}
for key, data in workbooks.items():
    with open(os.path.join(here, "corpus/workbook", key), "wb") as out:
        out.write(b"\0" + data)
fixtures = os.path.join(here, "../../tests/fixtures/workbooks")
for key, prefix in (("leads.xls", b"\1"), ("empty-first-sheet.xls", b"\1"), ("leads.csv", b"\2")):
    with open(os.path.join(fixtures, key), "rb") as f, open(os.path.join(here, "corpus/workbook", key), "wb") as out:
        out.write(prefix + f.read())
