#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A reader of notes.lst written only from docs/file-formats.md. It runs the program's writer
(the first argument) to make a file of three known notes and checks every field at its documented
offset; then it writes a file of its own, has the program load and save it, and checks that it
comes back byte for byte, but for the program's own line in spareText 3 of a note that had none."""
import re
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
        own = text(r, 1571, 512)
        if i == 3:
            check(own == "spare 3", "note 3: another writer's spareText 3 was not kept: %r" % own)
        else:
            check(re.fullmatch(r"MVL1 id=[0-9a-f]{32}( [a-z0-9-]+=[A-Za-z0-9._:/+%-]*)*", own) is not None,
                  "note %d: the program's own line %r" % (i, own))
    print("notes.lst matches the documented layout")
    resaved_keeps_every_byte_but_the_own_line(sys.argv[1])


def record(i, spares):
    """A note as another writer lays it out: every field at its documented offset."""
    r = bytearray(RECORD)
    struct.pack_into("<iIII", r, 0, i, 0x112233 * i, 0x445566, 0x778899)
    struct.pack_into("<dd", r, 16, 0.5, 46000.0 + i)
    r[32], r[33], r[34] = 1, 0, 0
    s = 35
    r[s], r[s + 1], r[s + 13] = 1, 1, 255
    r[s + 368], r[s + 369], r[s + 370] = 1, 2, 1
    for n, spare in enumerate(spares):
        r[547 + 512 * n:547 + 512 * n + len(spare)] = spare.encode("cp1252")
    struct.pack_into("<iiii", r, 2088, 40 * i, 30 * i, 300, 200)
    r[2104] = 1
    r[2619:2619 + 8] = ("Note %03d" % i).encode("cp1252")
    body = ("Body of note %d" % i).encode("cp1252")
    r[2876:2876 + len(body)] = body
    struct.pack_into("<i", r, 7488, -1)
    return bytes(r)


def resaved_keeps_every_byte_but_the_own_line(writer):
    version, flag = 1, 0
    header = b"ZQ\0\0" + struct.pack("<i", version) + bytes([flag, 0, 0, 0]) + \
        struct.pack("<I", version ^ flag ^ 0x4D564C33)
    written = [record(1, []), record(2, ["first of theirs", "second of theirs", "third of theirs"])]
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "notes.lst")
        with open(path, "wb") as f:
            f.write(header + b"".join(written))
        subprocess.run([writer, "--resave", path], check=True)
        data = open(path, "rb").read()
    check(len(data) == HEADER + 2 * RECORD and data[:HEADER] == header, "resaved file's size or header")
    own = slice(1571, 1571 + 512)
    for i, before in enumerate(written, 1):
        after = data[HEADER + (i - 1) * RECORD: HEADER + i * RECORD]
        check(after[:own.start] == before[:own.start] and after[own.stop:] == before[own.stop:],
              "resaved note %d differs outside spareText 3" % i)
    first = data[HEADER:HEADER + RECORD]
    check(re.fullmatch(r"MVL1 id=[0-9a-f]{32}", text(first, 1571, 512)) is not None,
          "resaved note 1 got no identity: %r" % text(first, 1571, 512))
    second = data[HEADER + RECORD:HEADER + 2 * RECORD]
    check(second == written[1], "resaved note 2 lost another writer's spare texts")
    print("a resaved file keeps every byte but the program's own line")


main()
