#!/usr/bin/env python3
"""Draws the smiley pictures and writes the two smiley tables under resources/smiley/.

- "Smiley.plist": smiley id (decimal text) -> name, our own two-character Chinese names, one
  per system smiley (0-29, 105-153, 1001-1105) and one per sticker (281-296, 1120-1135).
- "EmojiList.plist": the emoji in board order.
- the pictures: "smiley%03i.gif" for 0-29 and 105-153 (animated), "smiley%04i.png" for
  1001-1105 (still), "smiley%i.gif" for the stickers 281-296 and 1120-1135 (animated).

Every face is told apart by its colour, eyes, mouth and badge, all derived from its id, so no
two pictures are alike. Pure Python (zlib only): python3 tools/artwork/draw_smileys.py
"""
import math
import os
import plistlib
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "smiley")
SIZE = 48  # pixels: 24 points at scale 2

ANIMATED = list(range(0, 30)) + list(range(105, 154))
STILL = list(range(1001, 1106))
CAT = list(range(281, 297))
COS = list(range(1120, 1136))

PREFIXES = "小大开哭笑怒羞酷困晕惊馋萌乖呆"
SUFFIXES = "脸猫熊兔狗鸟鱼星月花叶云雨雪风"


def smiley_names():
    names = {}
    system = ANIMATED + STILL
    for index, smiley_id in enumerate(system):
        names[str(smiley_id)] = PREFIXES[index // len(SUFFIXES)] + SUFFIXES[index % len(SUFFIXES)]
    for index, smiley_id in enumerate(CAT):
        names[str(smiley_id)] = "猫咪%02d" % (index + 1)
    for index, smiley_id in enumerate(COS):
        names[str(smiley_id)] = "装扮%02d" % (index + 1)
    assert len(set(names.values())) == len(names), "every smiley has a name of its own"
    return names


EMOJI = [chr(c) for c in list(range(0x1F600, 0x1F638)) + list(range(0x1F440, 0x1F450))
         + [0x2764, 0x2B50, 0x2600, 0x2601, 0x26A1, 0x2744, 0x1F525, 0x1F4A7]]


def hsv(h, s, v):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return (int(r * 255), int(g * 255), int(b * 255))


def face(smiley_id, frame):
    """A palette-indexed SIZE x SIZE picture: 0 clear, 1 face, 2 features, 3 badge, 4 cheeks."""
    eyes = smiley_id % 4
    mouth = (smiley_id // 4) % 4
    badge = (smiley_id // 16) % 4
    c = SIZE / 2
    pixels = bytearray(SIZE * SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            px, py = x + 0.5 - c, y + 0.5 - c
            r = math.hypot(px, py)
            value = 0
            if r <= 21:
                value = 1
            if r <= 21 and abs(px) > 9 and 2 < py < 7:
                value = 4
            # eyes: dots, bars, rings or crosses; the second frame blinks the bars shut
            for ex in (-8, 8):
                dx, dy = px - ex, py + 5
                if eyes == 0 and math.hypot(dx, dy) <= 3:
                    value = 2
                elif eyes == 1 and abs(dx) <= 1.5 and abs(dy) <= (1 if frame else 4):
                    value = 2
                elif eyes == 2 and 1.8 <= math.hypot(dx, dy) <= 3.5:
                    value = 2
                elif eyes == 3 and (abs(dx - dy) <= 1.2 or abs(dx + dy) <= 1.2) and abs(dx) <= 3.5:
                    value = 2
            # mouths: smile, open, flat, frown; animation opens and closes them
            open_by = 2 * frame
            if mouth == 0 and 10 <= math.hypot(px, py + 2) <= 12.5 + open_by and py > 5:
                value = 2
            elif mouth == 1 and ((px / 7) ** 2 + ((py - 9) / (3 + open_by)) ** 2) <= 1:
                value = 2
            elif mouth == 2 and abs(py - 10) <= 1.3 + frame and abs(px) <= 8:
                value = 2
            elif mouth == 3 and 9 <= math.hypot(px, py - 20 + open_by) <= 11.5 and py < 14:
                value = 2
            # a small badge in one corner tells the sets and ranges apart at a glance
            bx, by = [(15, -15), (-15, -15), (15, 15), (-15, 15)][badge]
            if math.hypot(px - bx, py - by) <= 5:
                value = 3
            pixels[y * SIZE + x] = value
    return pixels


def palette(smiley_id):
    hue = ((smiley_id * 47) % 360) / 360.0
    return [(255, 255, 255), hsv(hue, 0.55, 0.98), (40, 30, 30), hsv((hue + 0.5) % 1.0, 0.8, 0.85),
            (250, 150, 160), (0, 0, 0), (0, 0, 0), (0, 0, 0)]


def lzw(indexes, min_code_size):
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {bytes([i]): i for i in range(clear)}
    next_code, width = end + 1, min_code_size + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    run = b""
    for value in indexes:
        candidate = run + bytes([value])
        if candidate in table:
            run = candidate
            continue
        emit(table[run])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear)
            table = {bytes([i]): i for i in range(clear)}
            next_code, width = end + 1, min_code_size + 1
        run = bytes([value])
    emit(table[run])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, frames, colours, delay_cs):
    data = b"GIF89a" + struct.pack("<HHBBB", SIZE, SIZE, 0xF2, 0, 0)
    data += b"".join(bytes(c) for c in colours)
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for frame in frames:
        data += b"\x21\xF9\x04\x09" + struct.pack("<H", delay_cs) + b"\x00\x00"  # index 0 clear
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
        encoded = lzw(frame, 3)
        data += b"\x03"
        for start in range(0, len(encoded), 255):
            block = encoded[start:start + 255]
            data += bytes([len(block)]) + block
        data += b"\x00"
    data += b"\x3B"
    with open(path, "wb") as f:
        f.write(data)


def write_png(path, pixels, colours):
    raw = bytearray()
    for y in range(SIZE):
        raw.append(0)
        for x in range(SIZE):
            index = pixels[y * SIZE + x]
            raw.extend(colours[index] + ((0,) if index == 0 else (255,)))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, "Smiley.plist"), "wb") as f:
        plistlib.dump(smiley_names(), f, sort_keys=True)
    with open(os.path.join(ROOT, "EmojiList.plist"), "wb") as f:
        plistlib.dump(EMOJI, f)
    for smiley_id in ANIMATED:
        write_gif(os.path.join(ROOT, "smiley%03i.gif" % smiley_id), [face(smiley_id, 0), face(smiley_id, 1)],
                  palette(smiley_id), 40)
    for smiley_id in STILL:
        write_png(os.path.join(ROOT, "smiley%04i.png" % smiley_id), face(smiley_id, 0), palette(smiley_id))
    for smiley_id in CAT + COS:
        write_gif(os.path.join(ROOT, "smiley%i.gif" % smiley_id),
                  [face(smiley_id, 0), face(smiley_id, 1), face(smiley_id, 0)], palette(smiley_id), 25)


if __name__ == "__main__":
    main()
