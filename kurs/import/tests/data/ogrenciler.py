#!/usr/bin/env python3
"""Writes the small student sheets the import reads as checked-in files, with
the standard library only, so they can be made again anywhere:

    python3 ogrenciler.py <folder>

ogrenciler.xls  BIFF8 in a compound file (the record writers of the
                spreadsheet readers' own test files)
ogrenciler.ods  an OpenDocument spreadsheet zipped by hand

Both hold a title row and three students: Turkish letters, a real date cell,
a date typed as text that is no date, a mobile number as a number.
"""
import datetime
import sys
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[4] / "platform" / "sheet" / "tests" / "data"))
import formul_xls as x  # noqa: E402

ROWS = [
    ("Çağla", "Öztürk", datetime.date(2004, 3, 15), 5321112233),
    ("İsmail", "Şahin", "32.13.2000", 5334445566),
    ("Ümit", "Ağaoğlu", datetime.date(1999, 12, 31), 5357778899),
]
TITLES = ["Adı", "Soyadı", "Doğum Tarihi", "Cep"]


def serial(day):
    return float((day - datetime.date(1899, 12, 30)).days)


def write_xls(path):
    strings = list(TITLES)
    cells = [x.label_sst(0, c, c) for c in range(4)]
    for r, (ad, soyad, dogum, cep) in enumerate(ROWS, start=1):
        for c, text in ((0, ad), (1, soyad)):
            strings.append(text)
            cells.append(x.label_sst(r, c, len(strings) - 1))
        if isinstance(dogum, str):
            strings.append(dogum)
            cells.append(x.label_sst(r, 2, len(strings) - 1))
        else:
            cells.append(x.number(r, 2, serial(dogum), x.XF_DATE))
        cells.append(x.number(r, 3, float(cep)))
    stream = x.workbook_stream([("Ogrenciler", cells, len(ROWS), 3)], strings)
    Path(path).write_bytes(x.compound_file(stream))


def ods_cell(value):
    if isinstance(value, datetime.date):
        return ('<table:table-cell office:value-type="date" office:date-value="%s">'
                '<text:p>%s</text:p></table:table-cell>' % (value.isoformat(), value.strftime("%d.%m.%Y")))
    if isinstance(value, int):
        return ('<table:table-cell office:value-type="float" office:value="%d">'
                '<text:p>%d</text:p></table:table-cell>' % (value, value))
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % value


def write_ods(path):
    rows = "".join("<table:table-row>%s</table:table-row>" % "".join(ods_cell(v) for v in row)
                   for row in [TITLES] + ROWS)
    content = ('<?xml version="1.0" encoding="UTF-8"?>'
               '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
               'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
               'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
               '<office:body><office:spreadsheet><table:table table:name="Ogrenciler">%s</table:table>'
               '</office:spreadsheet></office:body></office:document-content>' % rows)
    manifest = ('<?xml version="1.0" encoding="UTF-8"?>'
                '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" '
                'manifest:version="1.2">'
                '<manifest:file-entry manifest:full-path="/" '
                'manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
                '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
                '</manifest:manifest>')
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet",
                   compress_type=zipfile.ZIP_STORED)
        z.writestr("content.xml", content, compress_type=zipfile.ZIP_DEFLATED)
        z.writestr("META-INF/manifest.xml", manifest, compress_type=zipfile.ZIP_DEFLATED)


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    write_xls(Path(folder, "ogrenciler.xls"))
    write_ods(Path(folder, "ogrenciler.ods"))
