#!/usr/bin/env python3
"""Writes the small .xls test files of the spreadsheet readers: formula cells
with their stored results (numbers, texts, truth values, errors, a date) and
truth-value cells, on two sheets, in BIFF8 inside a compound file. Only the
standard library is used, so the files can be made again anywhere:

    python3 formul_xls.py <folder>

formul.xls        the cells the readers must read (its stream in full sectors)
formul_eksik.xls  a formula whose text result is missing (a small stream, in
                  the mini stream)
"""
import struct
import sys
from pathlib import Path

FORMAT_DATE = 164
XF_GENERAL = 1
XF_DATE = 2


def record(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data


def unicode_string(text, length_bytes=2):
    """XLUnicodeString (or the short form): compressed when Latin-1 will do."""
    try:
        chars, flags = text.encode("latin-1"), 0
    except UnicodeEncodeError:
        chars, flags = text.encode("utf-16-le"), 1
    size = struct.pack("<H" if length_bytes == 2 else "<B", len(text))
    return size + bytes([flags]) + chars


def bof(kind):
    return record(0x0809, struct.pack("<HHHHII", 0x0600, kind, 0x0DBB, 0x07CC, 0, 0x06))


def xf(font, number_format, style):
    kind = 0xFFF4 if style else 0x0000  # a style XF has no parent
    return record(0x00E0, struct.pack("<HHHBBBBIIH", font, number_format, kind, 0x20, 0, 0, 0, 0, 0, 0x20C0))


def cell_header(row, column, xf_index):
    return struct.pack("<HHH", row, column, xf_index)


def number(row, column, value, xf_index=XF_GENERAL):
    return record(0x0203, cell_header(row, column, xf_index) + struct.pack("<d", value))


def label_sst(row, column, index):
    return record(0x00FD, cell_header(row, column, XF_GENERAL) + struct.pack("<I", index))


def boolerr(row, column, value, error=False):
    return record(0x0205, cell_header(row, column, XF_GENERAL) + bytes([value, 1 if error else 0]))


# Formula tokens of "=B2*2": a relative reference, a whole number, a product.
TOKENS = bytes([0x24]) + struct.pack("<HH", 1, 0xC001) + bytes([0x1E]) + struct.pack("<H", 2) + bytes([0x05])


def formula(row, column, result, xf_index=XF_GENERAL):
    """result: a float, or (kind, byte) for a text (0), truth value (1), error (2), empty text (3)."""
    if isinstance(result, float):
        value = struct.pack("<d", result)
    else:
        kind, byte = result
        value = bytes([kind, 0, byte, 0, 0, 0, 0xFF, 0xFF])
    data = cell_header(row, column, xf_index) + value + struct.pack("<HIH", 0, 0, len(TOKENS)) + TOKENS
    return record(0x0006, data)


def string_result(text, split_at=None):
    """The STRING record after a text formula; split_at carries the rest in a
    CONTINUE record, which starts with its own flags byte (here 16-bit)."""
    if split_at is None:
        return record(0x0207, unicode_string(text))
    head, rest = text[:split_at], text[split_at:]
    first = struct.pack("<H", len(text)) + bytes([0]) + head.encode("latin-1")
    return record(0x0207, first) + record(0x003C, bytes([1]) + rest.encode("utf-16-le"))


def dimensions(last_row, last_column):
    return record(0x0200, struct.pack("<IIHHH", 0, last_row + 1, 0, last_column + 1, 0))


def workbook_stream(sheets, strings):
    """sheets: [(name, cell records, last row, last column)], rows and columns from 0."""
    sst = struct.pack("<II", len(strings), len(strings)) + b"".join(unicode_string(s) for s in strings)
    head = (bof(0x0005) + record(0x0042, struct.pack("<H", 1200)) + record(0x0022, struct.pack("<H", 0)) +
            record(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + unicode_string("Arial", 1)) +
            record(0x041E, struct.pack("<H", FORMAT_DATE) + unicode_string("dd.mm.yyyy")) +
            xf(0, 0, True) + xf(0, 0, False) + xf(0, FORMAT_DATE, False))
    tail = record(0x00FC, sst) + record(0x000A)
    bounds_size = sum(len(record(0x0085, b"\0" * 6 + unicode_string(name, 1))) for name, *_ in sheets)
    offset = len(head) + bounds_size + len(tail)
    bounds, bodies = b"", b""
    for name, cells, last_row, last_column in sheets:
        body = bof(0x0010) + dimensions(last_row, last_column) + b"".join(cells) + record(0x000A)
        bounds += record(0x0085, struct.pack("<IBB", offset, 0, 0) + unicode_string(name, 1))
        bodies += body
        offset += len(body)
    return head + bounds + tail + bodies


# --- the compound file around the stream: 512-byte sectors, a stream under
# 4096 bytes in the mini stream of 64-byte sectors.
SECTOR, MINI, CUTOFF = 512, 64, 4096
FREE, END, FAT_SECTOR, NONE = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF


def padded(data, size):
    return data + b"\0" * (-len(data) % size)


def chain(first, count):
    return [first + i + 1 for i in range(count - 1)] + [END] if count else []


def directory_entry(name, kind, child, start, size):
    encoded = (name + "\0").encode("utf-16-le") if name else b""
    return (encoded.ljust(64, b"\0")[:64] + struct.pack("<HBBIII", len(encoded), kind, 1 if name else 0, NONE, NONE, child) +
            b"\0" * 16 + struct.pack("<I", 0) + b"\0" * 16 + struct.pack("<IQ", start, size))


def compound_file(stream):
    small = len(stream) < CUTOFF
    mini_sectors = -(-len(stream) // MINI) if small else 0
    mini_fat_sectors = 1 if small else 0
    data = padded(stream, MINI if small else SECTOR)
    data_sectors = len(padded(data, SECTOR)) // SECTOR
    first_data = 2 + mini_fat_sectors  # after the FAT and the directory
    fat = [FAT_SECTOR, END] + chain(2, mini_fat_sectors) + chain(first_data, data_sectors)
    assert len(fat) <= SECTOR // 4, "one FAT sector is enough for the test files"
    fat_bytes = struct.pack("<%dI" % len(fat), *fat) + struct.pack("<I", FREE) * (SECTOR // 4 - len(fat))
    if small:
        root = directory_entry("Root Entry", 5, 1, first_data, len(data))
        book = directory_entry("Workbook", 2, NONE, 0, len(stream))
        mini_fat = chain(0, mini_sectors)
        mini_bytes = struct.pack("<%dI" % len(mini_fat), *mini_fat) + struct.pack("<I", FREE) * (SECTOR // 4 - len(mini_fat))
    else:
        root = directory_entry("Root Entry", 5, 1, END, 0)
        book = directory_entry("Workbook", 2, NONE, first_data, len(stream))
        mini_bytes = b""
    empty = directory_entry("", 0, NONE, 0, 0)
    header = (bytes.fromhex("d0cf11e0a1b11ae1") + b"\0" * 16 +
              struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6 +
              struct.pack("<IIIIIIIII", 0, 1, 1, 0, CUTOFF, 2 if small else END, mini_fat_sectors, END, 0) +
              struct.pack("<I", 0) + struct.pack("<I", FREE) * 108)
    return header + fat_bytes + root + book + empty + empty + mini_bytes + padded(data, SECTOR)


def main(folder):
    strings = ["Ad", "Tutar", "Durum", "Ayşe", "Ali", "İkinci"]
    first = [
        label_sst(0, 0, 0), label_sst(0, 1, 1), label_sst(0, 2, 2),
        label_sst(1, 0, 3), number(1, 1, 1200.5), boolerr(1, 2, 1),
        label_sst(2, 0, 4), formula(2, 1, 2401.0), boolerr(2, 2, 0),
        formula(3, 0, (0, 0)), string_result("Ayşe Çelik"), formula(3, 1, (1, 1)), formula(3, 2, (2, 0x07)),
        formula(4, 0, (3, 0)), formula(4, 1, 46372.0, XF_DATE), boolerr(4, 2, 0x2A, error=True),
        formula(5, 0, (0, 0)), string_result("Toplam satırı", split_at=6), formula(5, 1, -12.25),
        formula(5, 2, (1, 0)),
    ]
    # Rows of plain numbers take the stream past the mini stream's 4096 bytes.
    second = [label_sst(0, 0, 5), formula(1, 1, 7.0)] + [number(r, 0, r + 1.0) for r in range(2, 252)]
    sheets = [("Hesap", first, 5, 2), ("Notlar", second, 251, 1)]
    Path(folder, "formul.xls").write_bytes(compound_file(workbook_stream(sheets, strings)))
    # A text formula whose STRING record never came.
    damaged = [label_sst(0, 0, 0), formula(1, 1, (0, 0)), number(2, 0, 5.0)]
    Path(folder, "formul_eksik.xls").write_bytes(
        compound_file(workbook_stream([("Hesap", damaged, 2, 1)], strings)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
