#!/usr/bin/env python3
"""Writes a palette BMP of at most 16 colours (4 or 8 bits a pixel, uncompressed, as ImageMagick's
BMP3 writer makes it) again as an RLE4 BMP, which ImageMagick does not write: runs of three or more
alike as runs, the pixels between as absolute runs, an end of line after each row and the
end-of-bitmap code after the last.
    scripts/rle4-bmp.py IN.bmp OUT.bmp
"""
import itertools
import struct
import sys


def rows_of(data):
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    used, = struct.unpack_from("<I", data, 46)
    if compression != 0 or bits not in (4, 8) or height < 0:
        sys.exit("want an uncompressed bottom-up BMP of 4 or 8 bits")
    colours = used or 1 << bits
    if colours > 16:
        sys.exit("want at most 16 colours")
    palette = data[14 + 40:14 + 40 + 4 * colours]
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for stored in range(height):
        row = data[offset + stored * stride:offset + (stored + 1) * stride]
        if bits == 8:
            rows.append(list(row[:width]))
        else:
            rows.append([n for b in row for n in (b >> 4, b & 15)][:width])
    return width, height, palette, colours, rows


def encode_row(row):
    out = bytearray()
    plain = []

    def flush():
        while plain:
            part, plain[:] = plain[:254], plain[254:]
            if len(part) < 3:
                for index in part:
                    out.extend((1, index << 4 | index))
                continue
            out.extend((0, len(part)))
            packed = bytearray(a << 4 | b for a, b in itertools.zip_longest(part[::2], part[1::2], fillvalue=0))
            if len(packed) % 2:
                packed.append(0)
            out.extend(packed)

    for index, group in itertools.groupby(row):
        count = len(list(group))
        if count < 3:
            plain.extend([index] * count)
            continue
        flush()
        while count:
            n = min(count, 255)
            out.extend((n, index << 4 | index))
            count -= n
    flush()
    return out


def main():
    source, target = sys.argv[1:3]
    with open(source, "rb") as f:
        width, height, palette, colours, rows = rows_of(f.read())
    pixels = bytearray()
    for row in rows:
        pixels += encode_row(row)
        pixels += b"\0\0"
    pixels += b"\0\1"
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 2, len(pixels), 2835, 2835, colours, 0)
    offset = 14 + len(info) + len(palette)
    header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    with open(target, "wb") as f:
        f.write(header + info + palette + pixels)


if __name__ == "__main__":
    main()
