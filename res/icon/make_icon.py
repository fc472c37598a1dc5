#!/usr/bin/env python3
"""Draws the program's icon (resource 128): grey rain on white and the walker, a black
upright bar, with the band it has swept clear behind it. Writes the SVG, PNGs of 16, 32
and 48 pixels and a .ico holding the three, from one list of shapes on a 48-unit grid.
Standard library only; run it again after changing a shape and commit what it writes:

    python3 res/icon/make_icon.py
"""
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
GRID = 48
SIZES = (16, 32, 48)

PAPER = (255, 255, 255)
FRAME = (96, 96, 96)
RAIN = (128, 128, 128)
WALKER = (0, 0, 0)

# Rain drops as (x, y, width, height) in grid units; none in the walker's swept band.
DROPS = [
    (7, 7), (15, 12), (23, 5), (32, 9), (39, 6),
    (9, 19), (18, 24), (37, 18), (5, 31), (40, 29), (36, 38), (11, 14), (28, 3),
]
DROP_SIZE = (2, 5)
WALKER_RECT = (27, 16, 7, 28)  # 1.7 m tall, a quarter of that wide, on the ground
CORNER = 6                      # background corner radius, grid units


def snapped(x, y, w, h, size, min_w=1, min_h=1):
    scale = size / GRID
    left = round(x * scale)
    top = round(y * scale)
    return left, top, max(min_w, round(w * scale)), max(min_h, round(h * scale))


def draw(size):
    """RGBA rows of the icon at size x size pixels."""
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
    scale = size / GRID
    radius = CORNER * scale
    border = max(1, round(size / 32))

    def inside_rounded(px, py, inset):
        lo, hi = inset, size - inset
        r = max(0.0, radius - inset)
        cx = min(max(px, lo + r), hi - r)
        cy = min(max(py, lo + r), hi - r)
        return lo <= px <= hi and lo <= py <= hi and (px - cx) ** 2 + (py - cy) ** 2 <= r * r

    samples = 4
    for row in range(size):
        for col in range(size):
            outer = inner = 0
            for sy in range(samples):
                for sx in range(samples):
                    px = col + (sx + 0.5) / samples
                    py = row + (sy + 0.5) / samples
                    if inside_rounded(px, py, 0.0):
                        outer += 1
                        if inside_rounded(px, py, border):
                            inner += 1
            total = samples * samples
            if outer == 0:
                continue
            # Paper inside, frame in the ring, alpha from the outer coverage.
            paper_share = inner / outer
            colour = tuple(round(PAPER[i] * paper_share + FRAME[i] * (1 - paper_share)) for i in range(3))
            pixels[row][col] = colour + (round(255 * outer / total),)

    def fill(rect, colour):
        left, top, w, h = rect
        for row in range(max(top, border), min(top + h, size - border)):
            for col in range(max(left, border), min(left + w, size - border)):
                pixels[row][col] = colour + (255,)

    for x, y in DROPS:
        fill(snapped(x, y, *DROP_SIZE, size, 1, 2), RAIN)
    fill(snapped(*WALKER_RECT, size, 2, 4), WALKER)
    return pixels


def png(pixels):
    size = len(pixels)
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ico(images):
    """An icon file whose entries are PNG images."""
    count = len(images)
    offset = 6 + 16 * count
    directory = b""
    data = b""
    for size, blob in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset + len(data))
        data += blob
    return struct.pack("<HHH", 0, 1, count) + directory + data


def svg():
    def hexcolour(c):
        return "#%02x%02x%02x" % c

    drops = "\n".join(
        f'  <rect x="{x}" y="{y}" width="{DROP_SIZE[0]}" height="{DROP_SIZE[1]}" fill="{hexcolour(RAIN)}"/>'
        for x, y in DROPS
    )
    x, y, w, h = WALKER_RECT
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{GRID}" height="{GRID}" viewBox="0 0 {GRID} {GRID}">
  <title>Showerwalk</title>
  <rect x="0.75" y="0.75" width="{GRID - 1.5}" height="{GRID - 1.5}" rx="{CORNER - 0.75}" fill="{hexcolour(PAPER)}" stroke="{hexcolour(FRAME)}" stroke-width="1.5"/>
{drops}
  <rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{hexcolour(WALKER)}"/>
</svg>
"""


def main():
    images = []
    for size in SIZES:
        blob = png(draw(size))
        (HERE / f"showerwalk-{size}.png").write_bytes(blob)
        images.append((size, blob))
    (HERE / "showerwalk.ico").write_bytes(ico(images))
    (HERE / "showerwalk.svg").write_text(svg(), encoding="utf-8")


if __name__ == "__main__":
    main()
