#!/usr/bin/env python3
"""Draws the game's splash logo: "NEON PARK" in neon tubes on a transparent backdrop,
with a parking sign, as content/pictures/SplashLogo.png. Plain Python (zlib only), so it
runs anywhere: python3 tools/make-splash/make_splash.py content/pictures/SplashLogo.png"""
import math
import struct
import sys
import zlib

W, H = 768, 384

# Letters as strokes on a 4 x 6 grid (x right, y down).
GLYPHS = {
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "P": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]],
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.6), (4, 3.6)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.4)], [(1.3, 2.6), (4, 6)]],
}


def word_segments(word, x0, y0, cell, gap):
    segs = []
    x = x0
    for ch in word:
        for line in GLYPHS[ch]:
            for (ax, ay), (bx, by) in zip(line, line[1:]):
                segs.append((x + ax * cell, y0 + ay * cell, x + bx * cell, y0 + by * cell))
        x += 4 * cell + gap
    return segs


def rounded_rect(cx, cy, w, h, r, steps=6):
    pts = []
    for qx, qy, a0 in ((w / 2 - r, -h / 2 + r, -90), (w / 2 - r, h / 2 - r, 0), (-w / 2 + r, h / 2 - r, 90),
                       (-w / 2 + r, -h / 2 + r, 180)):
        for i in range(steps + 1):
            a = math.radians(a0 + 90 * i / steps)
            pts.append((cx + qx + r * math.cos(a), cy + qy + r * math.sin(a)))
    pts.append(pts[0])
    return [(a[0], a[1], b[0], b[1]) for a, b in zip(pts, pts[1:])]


def distance_field(segs, reach):
    field = [[1e9] * W for _ in range(H)]
    for ax, ay, bx, by in segs:
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy or 1e-9
        x0, x1 = int(max(0, min(ax, bx) - reach)), int(min(W - 1, max(ax, bx) + reach))
        y0, y1 = int(max(0, min(ay, by) - reach)), int(min(H - 1, max(ay, by) + reach))
        for y in range(y0, y1 + 1):
            row = field[y]
            for x in range(x0, x1 + 1):
                t = ((x - ax) * dx + (y - ay) * dy) / ll
                t = 0.0 if t < 0 else (1.0 if t > 1 else t)
                px, py = ax + t * dx - x, ay + t * dy - y
                d = px * px + py * py
                if d < row[x]:
                    row[x] = d
    return field


def neon(d2, core, glow):
    d = math.sqrt(d2)
    if d <= core:
        return 1.0, 1.0  # white-hot tube centre
    return 0.0, math.exp(-(d - core) / glow)


def main(path):
    reach = 40
    layers = [
        (word_segments("NEON", 80, 60, 20, 28), (255, 70, 200)),
        (word_segments("PARK", 300, 215, 20, 28), (40, 225, 255)),
        (rounded_rect(190, 275, 110, 110, 22) + word_segments("P", 168, 241, 11, 0), (90, 140, 255)),
    ]
    fields = [(distance_field(segs, reach), colour) for segs, colour in layers]
    rows = []
    for y in range(H):
        row = bytearray([0])
        for x in range(W):
            # Light only: the picture is transparent where no tube glows, so it sits on any backdrop.
            r = g = b = 0.0
            for field, (cr, cg, cb) in fields:
                hot, glow = neon(field[y][x], 3.2, 9.0)
                if hot:
                    r, g, b = 255 * 0.6 + cr * 0.4, 255 * 0.6 + cg * 0.4, 255 * 0.6 + cb * 0.4
                else:
                    r, g, b = r + cr * glow, g + cg * glow, b + cb * glow
            a = min(1.0, max(r, g, b) / 255.0)
            if a > 0:
                r, g, b = r / a, g / a, b / a
            row += bytes((min(255, int(r)), min(255, int(g)), min(255, int(b)), int(a * 255)))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "content/pictures/SplashLogo.png")
