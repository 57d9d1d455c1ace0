#!/usr/bin/env python3
"""Writes the demo promotion feed in content/promo-demo/: three lists written with Python's
plistlib (a standard property-list writer, so & < > come out escaped) and the pictures of
three made-up games, drawn here with a plain PNG writer. The lists name the feed at
http://127.0.0.1:8765/; scripts/promo-demo.sh serves the folder there (or rewrites that
address for another port)."""
import plistlib
import struct
import zlib
from pathlib import Path

BASE = "http://127.0.0.1:8765"
OUT = Path(__file__).resolve().parents[2] / "content" / "promo-demo"

GAMES = [  # application id, title, colours (top, bottom, accent)
    ("com.neonlane.tinytow", "TINY TOW", (18, 30, 70), (70, 20, 90), (255, 190, 40)),
    ("com.neonlane.driftcity", "DRIFT CITY", (10, 60, 60), (10, 20, 40), (60, 230, 200)),
    ("com.neonlane.busstop", "BUS STOP", (80, 20, 30), (30, 10, 40), (255, 110, 90)),
]

# 5x7 capitals, rows top to bottom.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    " ": ["00000"] * 7,
}


class Canvas:
    def __init__(self, w, h, top, bottom):
        self.w, self.h = w, h
        self.rows = []
        for y in range(h):
            t = y / max(1, h - 1)
            c = bytes(int(a + (b - a) * t) for a, b in zip(top, bottom))
            self.rows.append(bytearray(c * w))

    def box(self, x0, y0, x1, y1, colour):
        c = bytes(colour)
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            a, b = max(0, int(x0)), min(self.w, int(x1))
            if b > a:
                self.rows[y][a * 3:b * 3] = c * (b - a)

    def text(self, s, cx, cy, cell, colour):
        width = (len(s) * 6 - 1) * cell
        x = cx - width / 2
        y = cy - 7 * cell / 2
        for ch in s:
            for r, bits in enumerate(FONT[ch]):
                for k, bit in enumerate(bits):
                    if bit == "1":
                        self.box(x + k * cell, y + r * cell, x + (k + 1) * cell, y + (r + 1) * cell, colour)
            x += 6 * cell

    def car(self, cx, cy, size, colour):
        s = size
        self.box(cx - s, cy - s * 0.25, cx + s, cy + s * 0.25, colour)               # body
        self.box(cx - s * 0.55, cy - s * 0.6, cx + s * 0.45, cy - s * 0.25, colour)   # cabin
        dark = (20, 20, 28)
        for wx in (-0.6, 0.6):                                                      # wheels
            self.box(cx + s * wx - s * 0.2, cy + s * 0.15, cx + s * wx + s * 0.2, cy + s * 0.5, dark)

    def png(self, path):
        raw = b"".join(b"\0" + bytes(r) for r in self.rows)
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        path.write_bytes(data)


def banner(game, path):
    _, title, top, bottom, accent = game
    c = Canvas(640, 100, top, bottom)
    c.box(0, 92, 640, 100, accent)
    c.car(80, 52, 44, accent)
    c.text(title, 340, 44, 6, (255, 255, 255))
    c.text("PLAY NOW", 560, 80, 2, accent)
    c.png(path)


def interstitial(game, w, h, path):
    _, title, top, bottom, accent = game
    c = Canvas(w, h, top, bottom)
    short = min(w, h)
    for i in range(int(h * 0.34), int(h * 0.78), short // 6):  # road stripes under the title
        c.box(w / 2 - short * 0.02, i, w / 2 + short * 0.02, i + short // 12, (255, 255, 255))
    c.car(w / 2, h * 0.55, short * 0.22, accent)
    c.text(title, w / 2, h * 0.2, max(4, short // 60), (255, 255, 255))
    c.box(w / 2 - short * 0.3, h * 0.8, w / 2 + short * 0.3, h * 0.8 + short * 0.12, accent)
    c.text("PLAY FREE", w / 2, h * 0.8 + short * 0.06, max(2, short // 110), (20, 20, 28))
    c.png(path)


def write_list(name, entries):
    (OUT / name).write_bytes(plistlib.dumps(entries, sort_keys=False))


def main():
    (OUT / "pictures").mkdir(parents=True, exist_ok=True)
    bannerList = {"NumberOfGames": len(GAMES), "BannerRefreshTime": 8}
    interstitialList = {"NumberOfGames": len(GAMES), "IntCrossPromoFirst": "true", "Repeat": "true"}
    for i, game in enumerate(GAMES):
        banner(game, OUT / "pictures" / f"banner{i}.png")
        interstitial(game, 1280, 720, OUT / "pictures" / f"land{i}.png")
        interstitial(game, 720, 1280, OUT / "pictures" / f"port{i}.png")
        bannerList[f"Game{i}"] = game[0]
        bannerList[f"PortBannerImage{i}"] = f"{BASE}/pictures/banner{i}.png?game={game[0]}&kind=banner"
        bannerList[f"landBannerImage{i}"] = f"{BASE}/pictures/banner{i}.png?game={game[0]}&kind=banner"
        interstitialList[f"Game{i}"] = game[0]
        interstitialList[f"PortIntImage{i}"] = f"{BASE}/pictures/port{i}.png"
        interstitialList[f"landIntImage{i}"] = f"{BASE}/pictures/land{i}.png"
    write_list("main.plist", {"InterstitialLinks": f"{BASE}/interstitial.plist", "BannerLinks": f"{BASE}/banner.plist"})
    write_list("banner.plist", bannerList)
    write_list("interstitial.plist", interstitialList)


if __name__ == "__main__":
    main()
