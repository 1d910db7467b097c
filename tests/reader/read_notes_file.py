#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A reader of notes.lst written only from docs/file-formats.md. It runs the program's writer
(the first argument) to make a file of three known notes and checks every field at its documented
offset."""
import os
import struct
import subprocess
import sys
import tempfile

HEADER, RECORD = 16, 7496


def text(rec, at, width):
    field = rec[at:at + width]
    assert field[width - 1] == 0, "text field at %d not terminated" % at
    return field[:field.index(0)].decode("cp1252")


def check(cond, what):
    if not cond:
        sys.exit("FAIL: " + what)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "notes.lst")
        subprocess.run([sys.argv[1], path], check=True)
        data = open(path, "rb").read()

    check(len(data) == HEADER + 3 * RECORD, "file size %d" % len(data))
    magic, version, flag, checkword = data[0:3], *struct.unpack_from("<i", data, 4), data[8], \
        struct.unpack_from("<I", data, 12)[0]
    check(magic == b"ZQ\0" and data[3] == 0, "magic")
    check(version == 1 and flag == 0, "version and flag")
    check(checkword == (version ^ flag ^ 0x4D564C33), "check word")

    for i in (1, 2, 3):
        r = data[HEADER + (i - 1) * RECORD: HEADER + i * RECORD]
        i32 = lambda at: struct.unpack_from("<i", r, at)[0]
        u32 = lambda at: struct.unpack_from("<I", r, at)[0]
        f64 = lambda at: struct.unpack_from("<d", r, at)[0]
        s = 35
        expected = {
            "id": (i32(0), i),
            "backColor": (u32(4), 0x010203 * i),
            "headerColor": (u32(8), 0xA0B0C0 + i),
            "textColor": (u32(12), i),
            "time": (f64(16), 0.25 * i),
            "date": (f64(24), 46369.0 + i),
            "kind": (r[32] + 2 * r[33] + 4 * r[34], i + 3),
            "scheduleSet": (r[s + 0], 1),
            "monthly": (r[s + 1], 1 if i == 1 else 0),
            "month flag": (r[s + 2 + i - 1], 1),
            "other month": (r[s + 2 + i], 0),
            "weekdays": (r[s + 13], 1 << i),
            "december": (r[s + 14], 1),
            "showModDate": (r[s + 337], 1),
            "modDate": (f64(s + 338), 46000.5 + i),
            "useSkin": (r[s + 346], 1),
            "skinIndex": (i32(s + 347), i),
            "remindOn": (r[s + 351], 1),
            "remindDate": (f64(s + 352), 46400.0 + i),
            "remindTime": (f64(s + 360), 0.125 * i),
            "alignSet": (r[s + 368], 1),
            "headerAlign": (r[s + 369], i),
            "textAlign": (r[s + 370], 4 - i),
            "spareText": (text(r, 547 + 512 * (i - 1), 512), "spare %d" % i),
            "left": (i32(2088), 10 * i),
            "top": (i32(2092), -20 * i),
            "width": (i32(2096), 300 + i),
            "height": (i32(2100), 200 + i),
            "onTop": (r[2104], 1),
            "playSound": (r[2105], 1),
            "soundFile": (text(r, 2106, 512), "/sounds/%d.wav" % i),
            "vip": (r[2618], 1 if i == 2 else 0),
            "header": (text(r, 2619, 257), "Header %d" % i),
            "text": (text(r, 2876, 4097), "Line one\r\nLine %d" % i),
            "spareFlag": (r[6973], 1),
            "spareFile": (text(r, 6974, 512), "/spare/%d" % i),
            "tucked": (r[7486], 1 if i == 3 else 0),
            "laterTicks": (i32(7488), 100 * i),
        }
        for name, (got, want) in expected.items():
            check(got == want, "note %d %s: %r, expected %r" % (i, name, got, want))
        reserved = list(range(s + 15, s + 337)) + list(range(s + 371, s + 512))
        padding = list(range(2083, 2088)) + [7487] + list(range(7492, 7496))
        check(all(r[b] == 0 for b in reserved + padding), "note %d: reserved or padding bytes not zero" % i)
    print("notes.lst matches the documented layout")


main()
