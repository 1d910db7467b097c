"""Writes notes.lst files for the end-to-end tests, laid out from docs/file-formats.md."""
import datetime
import struct

HEADER_SIZE, RECORD_SIZE = 16, 7496
NOW, DATE_TIME, TIME_ONLY, DATE_ONLY, EVERY_STARTUP, EVERY_WITH_TIME, EVERY_WITHOUT_TIME = range(7)
EPOCH = datetime.datetime(1899, 12, 30)


def date_time(value):
    """A datetime as the files store it: days since 30 December 1899."""
    delta = value - EPOCH
    return delta.days + delta.seconds / 86400.0


def from_date_time(value):
    return EPOCH + datetime.timedelta(days=value)


def header():
    version, flag = 1, 0
    return b"ZQ\0\0" + struct.pack("<i", version) + bytes([flag, 0, 0, 0]) + \
        struct.pack("<I", version ^ flag ^ 0x4D564C33)


def record(head, text="", kind=NOW, when=None, left=100, top=100, width=300, height=200, on_top=1,
           back=0xC8FAFA, header_color=0xDE4545, text_color=0x961B1B, vip=0, use_skin=0, skin=0,
           header_align=2, text_align=1, show_mod_date=0, mod_date=None, tucked=0):
    r = bytearray(RECORD_SIZE)
    when = when or datetime.datetime(2000, 1, 1)
    struct.pack_into("<iIII", r, 0, 0, back, header_color, text_color)
    struct.pack_into("<dd", r, 16, date_time(when), date_time(when))
    r[32], r[33], r[34] = kind & 1, (kind >> 1) & 1, (kind >> 2) & 1
    s = 35
    r[s + 0] = 1
    r[s + 1] = 1           # every month
    r[s + 13] = 255        # every day
    r[s + 337] = show_mod_date
    struct.pack_into("<d", r, s + 338, date_time(mod_date or when))
    r[s + 346] = use_skin
    struct.pack_into("<i", r, s + 347, skin)
    r[s + 368], r[s + 369], r[s + 370] = 1, header_align, text_align
    struct.pack_into("<iiii", r, 2088, left, top, width, height)
    r[2104] = on_top
    r[2618] = vip
    encoded = head.encode("cp1252")
    r[2619:2619 + len(encoded)] = encoded
    body = text.replace("\n", "\r\n").encode("cp1252")
    r[2876:2876 + len(body)] = body
    r[7486] = tucked
    struct.pack_into("<i", r, 7488, -1)
    return bytes(r)


def notes_file(*records):
    return header() + b"".join(records)
