#!/usr/bin/env python3
"""Draws the application's own simple artwork (the floating sign-in button and its frames, the
built-in avatars, bar backgrounds) as "@2x" PNG files under resources/.

Every image is a stack of shapes given by signed distance functions, drawn with one pixel of
antialiasing. Pure Python (zlib only), so it runs anywhere: python3 tools/artwork/draw_images.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
SCALE = 2  # pixels per point


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def hex_color(text, alpha=1.0):
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def render(width_pt, height_pt, layers):
    """layers: list of (sdf(x, y) in points, colour (r, g, b, a))."""
    w, h = int(width_pt * SCALE), int(height_pt * SCALE)
    pixels = []
    for py in range(h):
        for px in range(w):
            x, y = (px + 0.5) / SCALE, (py + 0.5) / SCALE
            r = g = b = a = 0.0
            for sdf, (cr, cg, cb, ca) in layers:
                d = sdf(x, y) * SCALE
                cover = min(1.0, max(0.0, 0.5 - d)) * ca
                if cover <= 0:
                    continue
                out_a = cover + a * (1 - cover)
                r = (cr * cover + r * a * (1 - cover)) / out_a
                g = (cg * cover + g * a * (1 - cover)) / out_a
                b = (cb * cover + b * a * (1 - cover)) / out_a
                a = out_a
            pixels.append((int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a * 255 + 0.5)))
    return w, h, pixels


def save(name, width_pt, height_pt, layers):
    base, ext = os.path.splitext(name)
    w, h, pixels = render(width_pt, height_pt, layers)
    write_png(os.path.join(ROOT, base + "@2x" + ext), w, h, pixels)


# Shapes (signed distance: negative inside).
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(x, y):
        dx, dy = abs(x - cx) - hw, abs(y - cy) - hh
        return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - radius
    return sdf


def segment(ax, ay, bx, by, width):
    def sdf(x, y):
        vx, vy, wx, wy = bx - ax, by - ay, x - ax, y - ay
        t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
        return math.hypot(wx - vx * t, wy - vy * t) - width / 2
    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


# The floating sign-in button, 66 x 66 points: an orange disc with a white calendar and a tick.
ORANGE = hex_color("f8b22c")
WHITE = hex_color("ffffff")


def sign_in_layers(scale=1.0, glow=0.0, alpha=1.0):
    c = 33
    disc = circle(c, c, 26 * scale)
    calendar = subtract(rounded_rect(c - 11 * scale, c - 9 * scale, c + 11 * scale, c + 11 * scale, 2.5 * scale),
                        rounded_rect(c - 9 * scale, c - 4 * scale, c + 9 * scale, c + 9 * scale, 1 * scale))
    rings = union(segment(c - 5 * scale, c - 12 * scale, c - 5 * scale, c - 7 * scale, 2.2 * scale),
                  segment(c + 5 * scale, c - 12 * scale, c + 5 * scale, c - 7 * scale, 2.2 * scale))
    tick = union(segment(c - 5 * scale, c + 2.5 * scale, c - 1.5 * scale, c + 6 * scale, 2.4 * scale),
                 segment(c - 1.5 * scale, c + 6 * scale, c + 5.5 * scale, c - 1 * scale, 2.4 * scale))
    layers = []
    if glow > 0:
        layers.append((ring(c, c, 29, 3), hex_color("f8b22c", 0.45 * glow * alpha)))
    layers += [(disc, (ORANGE[0], ORANGE[1], ORANGE[2], alpha)),
               (union(calendar, rings, tick), (255, 255, 255, alpha))]
    return layers


def draw_sign_in():
    save("signIn.png", 66, 66, sign_in_layers())
    for frame in range(1, 19):
        phase = math.sin(math.pi * frame / 18)  # a pulse that grows and settles
        save("signIn%d.png" % frame, 66, 66, sign_in_layers(scale=1 + 0.12 * phase, glow=phase))
    save("signInHidden7.png", 66, 66, sign_in_layers(alpha=0.75))
    save("signInHidden8.png", 66, 66, sign_in_layers(alpha=0.5))


# Built-in avatars, 60 x 60 points: a person on a coloured disc.
AVATAR_COLOURS = ["6fbe87", "5fa7d9", "f8b22c", "e57373", "9575cd", "4db6ac", "ff8a65", "90a4ae"]


def avatar_layers(colour):
    return [(circle(30, 30, 30), hex_color(colour)),
            (circle(30, 24, 10), WHITE),
            (subtract(circle(30, 58, 19), rounded_rect(0, 56, 60, 60, 0)), WHITE)]


def draw_avatars():
    for number, colour in enumerate(AVATAR_COLOURS, start=1):
        save("SystemAvatar/%d.png" % number, 60, 60, avatar_layers(colour))
    save("SystemAvatar/avatar_placeholder.png", 60, 60, avatar_layers("c7c7c7"))


def draw_bars():
    # The navigation bars' light background is the screen framework's drawing (images/): the
    # bars' buttons and titles are drawn dark or orange to stand out from it.
    save("searchBarCancel_btn.png", 10, 10, [(rounded_rect(0, 0, 10, 10, 3), hex_color("f8b22c"))])


BROWSER_BLUE = "006eff"


def back_chevron_layers(alpha):
    # The back indicator: a chevron in the left cap of a 31 x 32 point button background.
    return [(union(segment(4, 16, 11, 8, 2.4), segment(4, 16, 11, 24, 2.4)), hex_color(BROWSER_BLUE, alpha))]


def share_layers():
    # The share button: an open box with an arrow rising out of it.
    box = subtract(rounded_rect(4, 9, 18, 21, 1.5), rounded_rect(5.5, 10.5, 16.5, 19.5, 0.5))
    gap = rounded_rect(9, 8, 13, 11, 0)
    arrow = union(segment(11, 2, 11, 14, 1.5), segment(11, 2, 7.5, 5.5, 1.5), segment(11, 2, 14.5, 5.5, 1.5))
    return [(union(subtract(box, gap), arrow), hex_color(BROWSER_BLUE))]


def draw_browser():
    save("images/navigationbar_back_normal.png", 31, 32, back_chevron_layers(1.0))
    save("images/navigationbar_back_highlight.png", 31, 32, back_chevron_layers(0.5))
    save("images/navigationbar_share_normal.png", 22, 22, share_layers())


def icon_layers(colour, glyph):
    # A share-sheet icon: a rounded tile of the action's colour with a white glyph.
    return [(rounded_rect(0, 0, 59, 59, 12), hex_color(colour)), (glyph, WHITE)]


def draw_share_sheet():
    save("images/Action_Sheet_Background.png", 14, 14, [(rounded_rect(0, 0, 40, 40, 8), hex_color("eeeef0"))])
    save("images/Action_Sheet_Cancel.png", 34, 51, [(rounded_rect(0, 0, 34, 47, 8), hex_color("8e8e93"))])
    save("images/Action_Button.png", 59, 59, [(rounded_rect(0, 0, 59, 59, 12), hex_color("ffffff"))])
    save("images/Action_Copy.png", 59, 59, icon_layers("5fa7d9", union(
        subtract(rounded_rect(16, 14, 36, 38, 3), rounded_rect(19, 17, 33, 35, 1)),
        subtract(rounded_rect(23, 21, 43, 45, 3), rounded_rect(26, 24, 40, 42, 1)))))
    save("images/Action_Refresh.png", 59, 59, icon_layers("6fbe87", union(
        subtract(ring(29.5, 29.5, 12, 3), rounded_rect(29, 12, 44, 29, 0)), segment(36, 15, 43, 18, 3))))
    save("images/Action_Safari.png", 59, 59, icon_layers("4a90e2", union(
        ring(29.5, 29.5, 15, 2.5), segment(22, 37, 37, 22, 3))))
    save("images/Action_Chrome.png", 59, 59, icon_layers("e57373", union(
        ring(29.5, 29.5, 15, 3), circle(29.5, 29.5, 6))))
    save("images/Action_Mail.png", 59, 59, icon_layers("f8b22c", union(
        subtract(rounded_rect(13, 18, 46, 41, 3), rounded_rect(16, 21, 43, 38, 1)),
        segment(15, 20, 29.5, 31, 2.5), segment(44, 20, 29.5, 31, 2.5))))
    save("images/Action_Message.png", 59, 59, icon_layers("4cd964", union(
        rounded_rect(13, 15, 46, 38, 10), segment(20, 36, 16, 45, 4))))
    save("images/Action_Weibo.png", 59, 59, icon_layers("e6162d", ring(29.5, 31, 12, 4)))


if __name__ == "__main__":
    draw_sign_in()
    draw_avatars()
    draw_bars()
    draw_browser()
    draw_share_sheet()
