# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes and reads notes.lst files for the end-to-end tests, laid out from docs/file-formats.md.
The record offsets live here only."""
import datetime
import struct

HEADER_SIZE, RECORD_SIZE = 16, 7496
# Offsets inside a record.
BACK_COLOR = 4
ALARM_TIME, ALARM_DATE = 16, 24
KIND_BITS = 32
SCHEDULE = 35
UTF8_FLAG = SCHEDULE + 15
SHOW_MOD_DATE, MOD_DATE = SCHEDULE + 337, SCHEDULE + 338
USE_SKIN, SKIN_INDEX = SCHEDULE + 346, SCHEDULE + 347
ALIGN_SET, HEADER_ALIGN, TEXT_ALIGN = SCHEDULE + 368, SCHEDULE + 369, SCHEDULE + 370
PROGRAM_FIELDS = 1571            # the third spare text: the program's own line, the identity in it
PLACE = 2088                     # left, top, width, height
SIZE = PLACE + 8                 # width, height
ON_TOP = 2104
VIP = 2618
HEADER, HEADER_WIDTH = 2619, 257
TEXT, TEXT_WIDTH = 2876, 4097
TUCKED = 7486
LATER_TICKS = 7488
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
    struct.pack_into("<dd", r, ALARM_TIME, date_time(when), date_time(when))
    r[KIND_BITS], r[KIND_BITS + 1], r[KIND_BITS + 2] = kind & 1, (kind >> 1) & 1, (kind >> 2) & 1
    r[SCHEDULE + 0] = 1
    r[SCHEDULE + 1] = 1           # every month
    r[SCHEDULE + 13] = 255        # every day
    r[SHOW_MOD_DATE] = show_mod_date
    struct.pack_into("<d", r, MOD_DATE, date_time(mod_date or when))
    r[USE_SKIN] = use_skin
    struct.pack_into("<i", r, SKIN_INDEX, skin)
    r[ALIGN_SET], r[HEADER_ALIGN], r[TEXT_ALIGN] = 1, header_align, text_align
    struct.pack_into("<iiii", r, PLACE, left, top, width, height)
    r[ON_TOP] = on_top
    r[VIP] = vip
    encoded = head.encode("cp1252")
    r[HEADER:HEADER + len(encoded)] = encoded
    body = text.replace("\n", "\r\n").encode("cp1252")
    r[TEXT:TEXT + len(body)] = body
    r[TUCKED] = tucked
    struct.pack_into("<i", r, LATER_TICKS, -1)
    return bytes(r)


def notes_file(*records):
    return header() + b"".join(records)


def records(path):
    """The records of a notes.lst, after checking that the file is whole."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:3] == b"ZQ\0", "bad magic"
    assert (len(data) - HEADER_SIZE) % RECORD_SIZE == 0, "cut notes file of %d bytes" % len(data)
    return [data[at:at + RECORD_SIZE] for at in range(HEADER_SIZE, len(data), RECORD_SIZE)]


def text_field(rec, offset, width):
    field = rec[offset:offset + width]
    return field[:field.index(0)].decode("cp1252")


def note_headers(path):
    return [text_field(r, HEADER, HEADER_WIDTH) for r in records(path)]


def note_texts(path):
    return [text_field(r, TEXT, TEXT_WIDTH) for r in records(path)]


def first_ints(path, offset, count=1):
    """`count` little-endian 32-bit integers of the first note, from `offset`."""
    return struct.unpack_from("<%di" % count, records(path)[0], offset)


def first_alarm(path):
    """The first note's alarm kind and moment (the date of one field, the time of day of the other)."""
    rec = records(path)[0]
    time_of_day, date = struct.unpack_from("<dd", rec, ALARM_TIME)
    kind = sum(rec[KIND_BITS + bit] << bit for bit in range(3))
    return kind, from_date_time(int(date) + round((time_of_day % 1) * 86400) / 86400)
