#!/usr/bin/env python3
"""Writes the registration's simple drawings (field frames, the appeal's step marks, the verify
stamp and title, the welcome and verify pictures for both screen heights) as SVG files under
tools/artwork/register/; render.sh turns them into the "@2x" pictures of resources/images/
(a drawing named "x.jpg.svg" becomes "x@2x.jpg"). Run: python3 tools/artwork/draw_register_svgs.py
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "register")

BLUE = "#3e8cd7"
DEEP_BLUE = "#2f6fae"
FRAME = "#c8d0d9"
GREY = "#c2c2c2"
GREEN = "#6cb682"
RED = "#df4b31"
ORANGE = "#f08a24"
WHITE = "#ffffff"
WIDTH = 320


def svg(name, width, height, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def sky(height, top, bottom):
    return (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient></defs><rect width="{WIDTH}" height="{height}" fill="url(#sky)"/>')


def tree(x, ground, size, colour):
    return (f'<rect x="{x - 2}" y="{ground - size * 0.6}" width="4" height="{size * 0.6}" fill="#8a6a4a"/>'
            f'<circle cx="{x}" cy="{ground - size * 0.8}" r="{size * 0.45}" fill="{colour}"/>')


def campus(ground, opacity=1.0):
    """A flat campus skyline standing on the line y = ground: a hall with a clock tower between
    two teaching blocks, trees and a lawn."""
    hall_top = ground - 110
    parts = [
        # Teaching blocks with rows of windows.
        f'<rect x="18" y="{ground - 80}" width="78" height="80" fill="#d9e6f2"/>',
        f'<rect x="224" y="{ground - 96}" width="80" height="96" fill="#d9e6f2"/>',
    ]
    for row in range(3):
        for col in range(4):
            parts.append(f'<rect x="{26 + col * 18}" y="{ground - 70 + row * 22}" width="10" height="12" fill="{BLUE}" opacity="0.55"/>')
            parts.append(f'<rect x="{232 + col * 18}" y="{ground - 86 + row * 26}" width="10" height="14" fill="{BLUE}" opacity="0.55"/>')
    parts += [
        # The main hall, its columns, the tower and its clock.
        f'<rect x="100" y="{hall_top + 40}" width="120" height="70" fill="{WHITE}"/>',
        f'<polygon points="94,{hall_top + 42} 160,{hall_top + 10} 226,{hall_top + 42}" fill="{DEEP_BLUE}"/>',
        f'<rect x="145" y="{hall_top - 30}" width="30" height="45" fill="{WHITE}"/>',
        f'<polygon points="141,{hall_top - 28} 160,{hall_top - 52} 179,{hall_top - 28}" fill="{DEEP_BLUE}"/>',
        f'<circle cx="160" cy="{hall_top - 10}" r="9" fill="{WHITE}" stroke="{DEEP_BLUE}" stroke-width="2"/>',
        f'<path d="M160 {hall_top - 16} V{hall_top - 10} H165" stroke="{DEEP_BLUE}" stroke-width="1.5" fill="none"/>',
    ]
    for col in range(6):
        parts.append(f'<rect x="{110 + col * 19}" y="{hall_top + 50}" width="6" height="52" fill="#d9e6f2"/>')
    parts += [
        f'<rect x="148" y="{ground - 30}" width="24" height="30" fill="{DEEP_BLUE}"/>',
        f'<rect x="0" y="{ground}" width="{WIDTH}" height="4" fill="#7fb77e"/>',
        tree(12, ground, 36, "#6fae6c"), tree(108, ground, 28, "#82bf7f"),
        tree(212, ground, 30, "#6fae6c"), tree(310, ground, 40, "#82bf7f"),
    ]
    return f'<g opacity="{opacity}">{"".join(parts)}</g>'


def lawn(ground, height, colour):
    return f'<rect x="0" y="{ground + 4}" width="{WIDTH}" height="{height - ground - 4}" fill="{colour}"/>'


def clouds(top):
    return (f'<g fill="{WHITE}" opacity="0.8">'
            f'<ellipse cx="70" cy="{top}" rx="34" ry="12"/><ellipse cx="92" cy="{top - 8}" rx="22" ry="12"/>'
            f'<ellipse cx="250" cy="{top + 40}" rx="30" ry="10"/><ellipse cx="268" cy="{top + 33}" rx="18" ry="10"/></g>')


def person(x, ground, shirt):
    return (f'<circle cx="{x}" cy="{ground - 62}" r="9" fill="#f2c9a0"/>'
            f'<path d="M{x - 12} {ground - 18} V{ground - 40} Q{x} {ground - 54} {x + 12} {ground - 40} V{ground - 18} Z" fill="{shirt}"/>'
            f'<rect x="{x - 8}" y="{ground - 18}" width="6" height="18" fill="#4a5563"/>'
            f'<rect x="{x + 2}" y="{ground - 18}" width="6" height="18" fill="#4a5563"/>')


def bubble(x, y, width, colour):
    return (f'<rect x="{x}" y="{y}" width="{width}" height="26" rx="13" fill="{colour}"/>'
            f'<polygon points="{x + 14},{y + 24} {x + 10},{y + 34} {x + 24},{y + 24}" fill="{colour}"/>'
            f'<g fill="{WHITE}"><circle cx="{x + width / 2 - 10}" cy="{y + 13}" r="2.5"/>'
            f'<circle cx="{x + width / 2}" cy="{y + 13}" r="2.5"/><circle cx="{x + width / 2 + 10}" cy="{y + 13}" r="2.5"/></g>')


def welcome_front(height):
    """The first welcome page: the campus under a blue sky."""
    ground = height - 120
    return (sky(height, "#4a9be0", "#cfe6f8") + clouds(height * 0.18)
            + campus(ground) + lawn(ground, height, "#9ccf8f"))


def welcome_now(height):
    """The second welcome page: classmates talking in front of the campus."""
    ground = height - 120
    return (sky(height, "#5aa8e6", "#e4f1fb") + clouds(height * 0.14)
            + campus(ground, 0.45) + lawn(ground, height, "#9ccf8f")
            + person(110, ground + 30, ORANGE) + person(210, ground + 30, BLUE)
            + bubble(70, ground - 80, 70, ORANGE) + bubble(180, ground - 100, 70, BLUE))


def verify_identify(height):
    """The identity check's background, also the last welcome page: a light page whose upper half
    stays calm for the form, with the campus faint at its foot."""
    ground = height - 60
    return (sky(height, "#eef3f8", "#dde7f1")
            + f'<circle cx="280" cy="{height - 140}" r="90" fill="{WHITE}" opacity="0.25"/>'
            + campus(ground, 0.35) + lawn(ground, height, "#cfe3cf"))


def main():
    os.makedirs(OUT, exist_ok=True)
    # Field frames: thin borders that stretch from their one- and ten-point caps.
    svg("loginInputText_bg", 10, 10, f'<rect x="0.5" y="0.5" width="9" height="9" fill="{WHITE}" stroke="{FRAME}"/>')
    svg("check_box_rect", 21, 21, f'<rect x="0.5" y="0.5" width="20" height="20" rx="5" fill="{WHITE}" stroke="{FRAME}"/>')
    # The appeal's steps: grey until reached, a green line once passed, a red cross on failure.
    svg("check_line_gray", 40, 2, f'<rect width="40" height="2" fill="{GREY}"/>')
    svg("check_line_green", 40, 2, f'<rect width="40" height="2" fill="{GREEN}"/>')
    tick = 'M8 16 L14 23 L25 9'
    svg("check_yes_gray", 30, 30, f'<path d="{tick}" fill="none" stroke="{GREY}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
    svg("check_fail", 30, 30, f'<path d="M9 9 L21 21 M21 9 L9 21" fill="none" stroke="{RED}" stroke-width="4" stroke-linecap="round"/>')
    # The verify stamp behind its rotated name, and the title mark: an identity card.
    svg("verify_logo", 45, 35, f'<ellipse cx="22.5" cy="17.5" rx="21" ry="15" transform="rotate(-18 22.5 17.5)" fill="none" stroke="{GREEN}" stroke-width="1.5"/>'
        f'<ellipse cx="22.5" cy="17.5" rx="17.5" ry="11.5" transform="rotate(-18 22.5 17.5)" fill="none" stroke="{GREEN}" stroke-width="0.8"/>')
    svg("verify_text", 103, 44, f'<rect x="2" y="6" width="46" height="32" rx="4" fill="{WHITE}" stroke="{BLUE}" stroke-width="2"/>'
        f'<circle cx="15" cy="19" r="5" fill="{BLUE}"/><path d="M7 32 Q15 22 23 32 Z" fill="{BLUE}"/>'
        f'<rect x="28" y="15" width="14" height="3" rx="1.5" fill="{BLUE}"/><rect x="28" y="22" width="14" height="3" rx="1.5" fill="{BLUE}"/>'
        f'<rect x="28" y="29" width="10" height="3" rx="1.5" fill="{BLUE}"/>'
        f'<circle cx="60" cy="30" r="9" fill="{GREEN}"/><path d="M55 30 L59 34 L66 26" fill="none" stroke="{WHITE}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>')
    # Full-screen pictures for the tall (568) and short (480) screens.
    for name, draw in (("welcome_front", welcome_front), ("welcome_now", welcome_now),
                       ("verify_identify", verify_identify)):
        svg(f"{name}-568h.jpg", WIDTH, 568, draw(568))
        svg(f"{name}.jpg", WIDTH, 480, draw(480))


if __name__ == "__main__":
    main()
