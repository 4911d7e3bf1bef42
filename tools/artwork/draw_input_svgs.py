#!/usr/bin/env python3
"""Writes the composers' own simple drawings (smiley tabs, tool-bar buttons, the recording pop-up,
board items) as SVG files under tools/artwork/richtext_input/; render.sh turns them into the
"@2x" PNGs of resources/images/. Run: python3 tools/artwork/draw_input_svgs.py
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "richtext_input")

GREY = "#7b7b7b"
ORANGE = "#f08a24"
LINE = "#cfcfcf"


def svg(name, width, height, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def face(cx, cy, r, color, mouth="smile", stroke=2.0):
    mouth_path = {
        "smile": f"M{cx - r * 0.45} {cy + r * 0.2} Q{cx} {cy + r * 0.7} {cx + r * 0.45} {cy + r * 0.2}",
        "open": f"M{cx - r * 0.4} {cy + r * 0.2} Q{cx} {cy + r * 0.9} {cx + r * 0.4} {cy + r * 0.2} Z",
    }[mouth]
    fill = color if mouth == "open" else "none"
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{color}" stroke-width="{stroke}"/>'
            f'<circle cx="{cx - r * 0.35}" cy="{cy - r * 0.25}" r="{r * 0.12}" fill="{color}"/>'
            f'<circle cx="{cx + r * 0.35}" cy="{cy - r * 0.25}" r="{r * 0.12}" fill="{color}"/>'
            f'<path d="{mouth_path}" fill="{fill}" stroke="{color}" stroke-width="{stroke}" stroke-linecap="round"/>')


def clock(cx, cy, r, color):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{color}" stroke-width="2"/>'
            f'<path d="M{cx} {cy - r * 0.6} L{cx} {cy} L{cx + r * 0.45} {cy + r * 0.3}" fill="none" '
            f'stroke="{color}" stroke-width="2" stroke-linecap="round"/>')


def cat(cx, cy, r, color):
    return (f'<path d="M{cx - r} {cy + r * 0.8} L{cx - r} {cy - r * 0.9} L{cx - r * 0.45} {cy - r * 0.45} '
            f'L{cx + r * 0.45} {cy - r * 0.45} L{cx + r} {cy - r * 0.9} L{cx + r} {cy + r * 0.8} Z" fill="none" '
            f'stroke="{color}" stroke-width="2" stroke-linejoin="round"/>'
            f'<circle cx="{cx - r * 0.4}" cy="{cy + r * 0.05}" r="{r * 0.13}" fill="{color}"/>'
            f'<circle cx="{cx + r * 0.4}" cy="{cy + r * 0.05}" r="{r * 0.13}" fill="{color}"/>'
            f'<path d="M{cx - r * 0.2} {cy + r * 0.4} L{cx} {cy + r * 0.55} L{cx + r * 0.2} {cy + r * 0.4}" '
            f'fill="none" stroke="{color}" stroke-width="1.5"/>')


def microphone(cx, top, width, height, color, stroke=2.0):
    head_h = height * 0.62
    return (f'<rect x="{cx - width * 0.3}" y="{top}" width="{width * 0.6}" height="{head_h}" rx="{width * 0.3}" '
            f'fill="{color}"/>'
            f'<path d="M{cx - width * 0.5} {top + head_h * 0.55} Q{cx - width * 0.5} {top + head_h * 1.25} {cx} '
            f'{top + head_h * 1.25} Q{cx + width * 0.5} {top + head_h * 1.25} {cx + width * 0.5} {top + head_h * 0.55}" '
            f'fill="none" stroke="{color}" stroke-width="{stroke}"/>'
            f'<line x1="{cx}" y1="{top + head_h * 1.25}" x2="{cx}" y2="{top + height}" stroke="{color}" '
            f'stroke-width="{stroke}"/>'
            f'<line x1="{cx - width * 0.3}" y1="{top + height - stroke / 2}" x2="{cx + width * 0.3}" '
            f'y2="{top + height - stroke / 2}" stroke="{color}" stroke-width="{stroke}" stroke-linecap="round"/>')


def camera(x, y, w, h, color, stroke=1.6):
    return (f'<rect x="{x + stroke}" y="{y + h * 0.25}" width="{w - 2 * stroke}" height="{h * 0.7}" rx="{h * 0.12}" '
            f'fill="none" stroke="{color}" stroke-width="{stroke}"/>'
            f'<path d="M{x + w * 0.3} {y + h * 0.25} L{x + w * 0.38} {y + h * 0.08} L{x + w * 0.62} {y + h * 0.08} '
            f'L{x + w * 0.7} {y + h * 0.25}" fill="none" stroke="{color}" stroke-width="{stroke}"/>'
            f'<circle cx="{x + w / 2}" cy="{y + h * 0.6}" r="{h * 0.2}" fill="none" stroke="{color}" '
            f'stroke-width="{stroke}"/>')


def picture(x, y, w, h, color, stroke=1.6):
    return (f'<rect x="{x + stroke}" y="{y + stroke}" width="{w - 2 * stroke}" height="{h - 2 * stroke}" '
            f'rx="{h * 0.1}" fill="none" stroke="{color}" stroke-width="{stroke}"/>'
            f'<circle cx="{x + w * 0.32}" cy="{y + h * 0.35}" r="{h * 0.1}" fill="{color}"/>'
            f'<path d="M{x + w * 0.12} {y + h * 0.82} L{x + w * 0.42} {y + h * 0.5} L{x + w * 0.6} {y + h * 0.68} '
            f'L{x + w * 0.72} {y + h * 0.56} L{x + w * 0.88} {y + h * 0.82} Z" fill="{color}"/>')


def at_sign(cx, cy, r, color, stroke=1.8):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r * 0.42}" fill="none" stroke="{color}" stroke-width="{stroke}"/>'
            f'<path d="M{cx + r * 0.42} {cy - r * 0.4} L{cx + r * 0.42} {cy + r * 0.25} Q{cx + r * 0.45} '
            f'{cy + r * 0.6} {cx + r * 0.8} {cy + r * 0.35} Q{cx + r * 1.05} {cy - r * 0.2} {cx + r * 0.75} '
            f'{cy - r * 0.6} Q{cx + r * 0.2} {cy - r * 1.1} {cx - r * 0.5} {cy - r * 0.75} Q{cx - r * 1.05} '
            f'{cy - r * 0.3} {cx - r * 0.85} {cy + r * 0.45} Q{cx - r * 0.5} {cy + r * 1.05} {cx + r * 0.3} '
            f'{cy + r * 0.85}" fill="none" stroke="{color}" stroke-width="{stroke}" stroke-linecap="round"/>')


def main():
    os.makedirs(OUT, exist_ok=True)

    # --- Smiley keyboard and boards ---
    for state, color in (("", GREY), ("_selected", ORANGE)):
        svg("smiley_recent" + state, 30, 30, clock(15, 15, 10, color))
        svg("smiley_sys" + state, 30, 30, face(15, 15, 10, color))
        svg("smiley_emoji" + state, 30, 30, face(15, 15, 10, color, "open"))
        svg("smiley_cat" + state, 30, 30, cat(15, 15, 10, color))
    svg("smiley_switch_bg", 320, 36,
        '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fafafa"/>'
        '<stop offset="1" stop-color="#e8e8e8"/></linearGradient></defs>'
        f'<rect width="320" height="36" fill="url(#g)"/><rect width="320" height="0.5" fill="{LINE}"/>')
    svg("smiley_switch_bg_selected", 64, 36, '<rect width="64" height="36" fill="#dcdcdc"/>')
    svg("smiley_switch_divide", 1, 36, f'<rect width="1" height="36" fill="{LINE}"/>')
    svg("chat_blue", 43, 27, '<rect x="0.5" y="0.5" width="42" height="26" rx="4" fill="#2f8ee0"/>')
    svg("chat_blue_highlight", 43, 27, '<rect x="0.5" y="0.5" width="42" height="26" rx="4" fill="#1f6cae"/>')
    for name, color in (("smiley_return", "#8a8a8a"), ("smiley_return_pressed", "#555555")):
        svg(name, 27, 21,
            f'<path d="M8 2 L25 2 L25 19 L8 19 L1.5 10.5 Z" fill="none" stroke="{color}" stroke-width="1.6" '
            f'stroke-linejoin="round"/><path d="M12 7 L19 14 M19 7 L12 14" stroke="{color}" stroke-width="1.6" '
            f'stroke-linecap="round"/>')
    svg("Sentface_Back", 80, 80,
        '<path d="M8 1 L72 1 Q79 1 79 8 L79 62 Q79 69 72 69 L48 69 L40 78 L32 69 L8 69 Q1 69 1 62 L1 8 Q1 1 8 1 Z" '
        'fill="#ffffff" stroke="#c4c4c4" stroke-width="1.2"/>')

    # --- Recording pop-up ---
    svg("chat_pop_up_box", 199, 199, '<rect width="199" height="199" rx="10" fill="#1e1e1e" fill-opacity="0.78"/>')
    svg("chat_record_icon", 25, 40, microphone(12.5, 1, 22, 38, "#ffffff", 2.2))
    for level in (1, 2, 3):
        bars = "".join(
            f'<rect x="{150}" y="{112 - i * 9}" width="{10 + i * 5}" height="4" rx="2" '
            f'fill="#ffffff" fill-opacity="{0.95 if i < level * 2 else 0.25}"/>'
            for i in range(6))
        svg(f"chat_recording_volumn_{level}", 199, 199, bars)
    steps = ("one", "two", "three", "four", "five", "six", "seven", "eight")
    for i, step in enumerate(steps):
        start = math.radians(i * 45 - 90)
        end = start + math.radians(70)
        r = 44
        x0, y0 = 48.5 + r * math.cos(start), 48.5 + r * math.sin(start)
        x1, y1 = 48.5 + r * math.cos(end), 48.5 + r * math.sin(end)
        svg(f"chat_recode_animate_{step}", 97, 97,
            f'<circle cx="48.5" cy="48.5" r="{r}" fill="none" stroke="#ffffff" stroke-opacity="0.18" '
            f'stroke-width="3"/><path d="M{x0:.2f} {y0:.2f} A{r} {r} 0 0 1 {x1:.2f} {y1:.2f}" fill="none" '
            f'stroke="#f8b22c" stroke-width="3.5" stroke-linecap="round"/>')
    svg("chat_voice_cancel_send_icon", 62, 78,
        '<path d="M44 60 L44 28 Q44 14 30 14 L14 14" fill="none" stroke="#ffffff" stroke-width="5" '
        'stroke-linecap="round"/><path d="M22 4 L10 14 L22 24" fill="none" stroke="#ffffff" stroke-width="5" '
        'stroke-linecap="round" stroke-linejoin="round"/><circle cx="44" cy="66" r="9" fill="#e04a3a"/>'
        '<path d="M40 62 L48 70 M48 62 L40 70" stroke="#ffffff" stroke-width="2.2" stroke-linecap="round"/>')

    # --- Tool bars ---
    svg("chat_public_bottom_bg", 320, 45,
        f'<rect width="320" height="45" fill="#f4f4f4"/><rect width="320" height="0.5" fill="{LINE}"/>')
    svg("chat_public_input_bg", 12, 12,
        '<rect x="0.5" y="0.5" width="11" height="11" rx="4" fill="#ffffff" stroke="#c8c8c8" stroke-width="1"/>')
    ring = f'<circle cx="22" cy="22" r="14" fill="none" stroke="{GREY}" stroke-width="1.5"/>'
    svg("chat_public_record", 44, 44,
        ring + '<path d="M17 22 a2 2 0 1 0 0.01 0" fill="#7b7b7b"/>'
        f'<path d="M21 16 Q26 22 21 28" fill="none" stroke="{GREY}" stroke-width="1.6" stroke-linecap="round"/>'
        f'<path d="M25 13 Q32 22 25 31" fill="none" stroke="{GREY}" stroke-width="1.6" stroke-linecap="round"/>')
    keys = "".join(f'<rect x="{14 + c * 4.5}" y="{18 + r * 4.5}" width="3" height="3" fill="{GREY}"/>'
                   for r in range(2) for c in range(4))
    svg("chat_public_keyboard", 44, 44,
        ring + keys + f'<rect x="16" y="27" width="12" height="2.5" fill="{GREY}"/>')
    svg("chat_public_smiley", 44, 44, face(22, 22, 14, GREY, stroke=1.5))
    svg("chat_public_more", 44, 44,
        ring + f'<path d="M22 15 L22 29 M15 22 L29 22" stroke="{GREY}" stroke-width="1.6" stroke-linecap="round"/>')
    svg("chat_public_switch_menu", 44, 44,
        "".join(f'<rect x="13" y="{15 + i * 6}" width="18" height="2" rx="1" fill="{GREY}"/>' for i in range(3)))
    svg("chat_public_line", 1, 44, f'<rect width="1" height="44" fill="{LINE}"/>')
    for state, color in (("", GREY), ("_select", ORANGE)):
        svg("post_tool_camera" + state, 24, 20, camera(1, 1, 22, 18, color))
        svg("post_tool_picture" + state, 24, 20, picture(1, 1, 22, 18, color))
        svg("post_tool_at" + state, 24, 20, at_sign(12, 10, 9, color))
        svg("post_tool_face" + state, 24, 20, face(12, 10, 8.5, color, stroke=1.5))

    # --- Board items ---
    tile = '<rect x="1" y="1" width="48" height="48" rx="10" fill="#f2f2f2" stroke="#bdbdbd" stroke-width="1"/>'
    svg("panel_tool_photo", 50, 50, tile + camera(12, 13, 26, 24, "#5a5a5a", 2))
    svg("panel_tool_image", 50, 50, tile + picture(12, 14, 26, 22, "#5a5a5a", 2))
    svg("post_comment_at_friend", 50, 50, tile + at_sign(25, 25, 14, "#5a5a5a", 2.2))
    svg("photographButton", 54, 54,
        '<rect x="1" y="1" width="52" height="52" rx="10" fill="#f2f2f2" stroke="#bdbdbd"/>'
        + camera(13, 14, 28, 26, "#5a5a5a", 2))
    svg("photoAlbumButton", 54, 54,
        '<rect x="1" y="1" width="52" height="52" rx="10" fill="#f2f2f2" stroke="#bdbdbd"/>'
        + picture(13, 15, 28, 24, "#5a5a5a", 2))
    svg("post_image_add", 78, 118,
        '<rect x="1" y="1" width="76" height="116" rx="6" fill="#fafafa" stroke="#b8b8b8" stroke-width="1.5" '
        'stroke-dasharray="5 4"/><path d="M39 44 L39 74 M24 59 L54 59" stroke="#a0a0a0" stroke-width="3" '
        'stroke-linecap="round"/>')
    svg("post_image_delete", 24, 24,
        '<circle cx="12" cy="12" r="10.5" fill="#e04a3a" stroke="#ffffff" stroke-width="1.5"/>'
        '<path d="M8 8 L16 16 M16 8 L8 16" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>')


if __name__ == "__main__":
    main()
