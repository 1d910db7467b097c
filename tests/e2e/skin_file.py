# SPDX-License-Identifier: GPL-3.0-or-later
"""A reader of skin files (.vds) written from docs/file-formats.md alone."""
import struct

CHECK_START = 0x534B4E56


class SkinFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        (n,) = struct.unpack_from("<i", data, 0)
        assert 0 <= n <= 16777216 and len(data) >= n + 4, "bad length"
        body = data[4:4 + n]
        self.tag = body[:4].decode("latin-1")
        (self.kind, self.layout, self.version, self.width, self.height, _, _,
         self.transparent) = struct.unpack_from("<iiiiiiiI", body, 4)
        at = 36
        self.strings = []
        for _ in range(6):
            (count,) = struct.unpack_from("<i", body, at)
            self.strings.append(body[at + 4:at + 4 + 2 * count].decode("utf-16-le"))
            at += 4 + 2 * count
        self.pixels = body[at:at + 4 * self.width * self.height]
        assert at + 4 * self.width * self.height == n - 4, "picture does not fit"
        check = CHECK_START
        for i in range((n - 4) // 4):
            check ^= struct.unpack_from("<I", body, 4 * i)[0]
        assert check == struct.unpack_from("<I", body, n - 4)[0], "check value differs"

    def rgb(self, x, y):
        """The sheet pixel (red, green, blue); stored as 0x00BBGGRR."""
        at = 4 * (y * self.width + x)
        return self.pixels[at], self.pixels[at + 1], self.pixels[at + 2]
