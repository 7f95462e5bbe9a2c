#!/usr/bin/env python3
"""Draws the thumbnail grid's pictures: the folder picture of folder tiles and
the glyphs of the view-mode button. Run it from any folder; it writes the PNG
files beside itself. Plain Python, no imaging library needed."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill for _ in range(w)] for _ in range(h)]

    def rect(self, x0, y0, x1, y1, colour):
        """Fills columns x0..x1 and rows y0..y1, both inclusive."""
        for y in range(max(0, y0), min(self.h - 1, y1) + 1):
            for x in range(max(0, x0), min(self.w - 1, x1) + 1):
                self.px[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0, colour)
        self.rect(x0, y1, x1, y1, colour)
        self.rect(x0, y0, x0, y1, colour)
        self.rect(x1, y0, x1, y1, colour)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        for y in range(y0, y1 + 1):
            t = (y - y0) / max(1, y1 - y0)
            c = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
            self.rect(x0, y, x1, y, c)

    def save(self, name):
        raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(png)


def folder_picture():
    """120 x 120, opaque: a manila folder whose open front leaves the area
    where a folder tile puts its first four images (columns 7-112, rows 12-110)."""
    c = Canvas(120, 120, (226, 230, 235, 255))
    edge = (160, 112, 30, 255)
    c.rect(3, 3, 46, 12, (214, 160, 52, 255))          # tab
    c.frame(3, 3, 46, 12, edge)
    c.vgradient(3, 9, 116, 116, (236, 184, 72, 255), (214, 158, 48, 255))  # back
    c.frame(3, 9, 116, 116, edge)
    c.rect(6, 11, 113, 111, (252, 248, 236, 255))      # the page the images sit on
    c.frame(6, 11, 113, 111, (205, 195, 170, 255))
    c.vgradient(4, 104, 115, 115, (246, 204, 96, 255), (226, 172, 58, 255))  # front lip
    c.rect(4, 104, 115, 104, edge)
    return c


def glyph_list():
    c = Canvas(16, 16)
    ink = (40, 70, 120, 255)
    for y in (3, 7, 11):
        c.rect(2, y, 3, y + 1, ink)
        c.rect(5, y, 13, y + 1, ink)
    return c


def glyph_thumbnails():
    c = Canvas(16, 16)
    for x, y in ((1, 1), (9, 1), (1, 9), (9, 9)):
        c.rect(x, y, x + 5, y + 5, (90, 140, 200, 255))
        c.frame(x, y, x + 5, y + 5, (40, 70, 120, 255))
    return c


def glyph_focal():
    c = Canvas(16, 16)
    c.rect(1, 1, 14, 14, (90, 140, 200, 255))
    c.frame(1, 1, 14, 14, (40, 70, 120, 255))
    white = (255, 255, 255, 255)
    for x0, y0, dx, dy in ((4, 4, 1, 1), (11, 4, -1, 1), (4, 11, 1, -1), (11, 11, -1, -1)):
        c.rect(min(x0, x0 + 2 * dx), y0, max(x0, x0 + 2 * dx), y0, white)
        c.rect(x0, min(y0, y0 + 2 * dy), x0, max(y0, y0 + 2 * dy), white)
    c.rect(7, 7, 8, 8, white)
    return c


if __name__ == "__main__":
    folder_picture().save("folder.png")
    glyph_list().save("viewmode_list.png")
    glyph_thumbnails().save("viewmode_thumbnails.png")
    glyph_focal().save("viewmode_focal.png")
