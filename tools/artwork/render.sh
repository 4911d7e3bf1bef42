#!/bin/sh
# Renders the SVG drawings under tools/artwork/<module>/ into resources/images/ as "@2x" PNGs.
# Run after changing a drawing; the PNGs are committed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
g++ -std=c++20 -fPIC "$here/render_artwork.cpp" -o "$bin/render_artwork" $(pkg-config --cflags --libs Qt6Gui)
mkdir -p "$root/resources/images"
QT_QPA_PLATFORM=offscreen "$bin/render_artwork" "$root/resources/images" "$here"/*/*.svg
