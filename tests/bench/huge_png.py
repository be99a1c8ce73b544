#!/usr/bin/env python3
"""Writes a PNG that claims a huge picture and holds it as compressed zeros: a small file
that is whole and valid, for measuring what a hostile picture costs the game.
Usage: huge_png.py OUT.png [side, default 16384]"""
import struct
import sys
import zlib


def chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body +
            struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def main():
    out = sys.argv[1]
    side = int(sys.argv[2]) if len(sys.argv) > 2 else 16384
    z = zlib.compressobj(9)
    row = bytes(1 + side * 4)  # filter byte, then 8-bit RGBA zeros
    data = b"".join(z.compress(row) for _ in range(side)) + z.flush()
    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", data))
        f.write(chunk(b"IEND", b""))


main()
