#!/usr/bin/env python3
"""Draws the 32 x 32 sample picture of a dog's head on white (resources/sample-dog.png)."""
import struct
import sys
import zlib

ART = [
    "................................",
    "................................",
    "................................",
    "......EEE..............EEE......",
    ".....EEEEE............EEEEE.....",
    "....EEEEEEE..BBBBBB..EEEEEEE....",
    "....EEEEEEEBBBBBBBBBBEEEEEEE....",
    "...EEEEEEEBBBBBBBBBBBBEEEEEEE...",
    "...EEEEEEBBBBBBBBBBBBBBEEEEEE...",
    "...EEEEEEBBBBBBBBBBBBBBEEEEEE...",
    "...EEEEEBBBBBBBBBBBBBBBBEEEEE...",
    "...EEEEEBBBWWKBBBBBBWWKBBEEEE...",
    "...EEEEEBBBWKKBBBBBBWKKBBEEEE...",
    "...EEEEEBBBBBBBBBBBBBBBBBEEEE...",
    "....EEEEBBBBBBBLLLLBBBBBBEEE....",
    "....EEEEBBBBBBLLLLLLBBBBBEEE....",
    ".....EEEBBBBBLLLLLLLLBBBBEE.....",
    ".....EEEBBBBLLLLLLLLLLBBBEE.....",
    "......EEBBBLLLKKKKKLLLLBBE......",
    "......EEBBBLLLKKKKKLLLLBB.......",
    ".......EBBBLLLLKKKLLLLLBB.......",
    "........BBBLLLLLKLLLLLLBB.......",
    "........BBBLLLKKLKKLLLLBB.......",
    "........BBBBLLLLLLLLLLBBB.......",
    ".........BBBLLLLPPLLLLBB........",
    ".........BBBBLLLPPLLLBBB........",
    "..........BBBBLLLLLLBBB.........",
    "...........BBBBBBBBBBB..........",
    "............BBBBBBBBB...........",
    "..............BBBBB.............",
    "................................",
    "................................",
]
COLOURS = {
    ".": (255, 255, 255),  # background
    "B": (176, 112, 56),   # fur
    "E": (110, 64, 30),    # ears
    "L": (240, 222, 196),  # muzzle
    "W": (250, 250, 250),  # eye shine
    "K": (24, 20, 20),     # eyes and nose
    "P": (232, 96, 120),   # tongue
}


def png(rows):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


assert len(ART) == 32 and all(len(line) == 32 for line in ART)
rows = [[COLOURS[ch] for ch in line] for line in ART]
out = sys.argv[1] if len(sys.argv) > 1 else "resources/sample-dog.png"
with open(out, "wb") as f:
    f.write(png(rows))
