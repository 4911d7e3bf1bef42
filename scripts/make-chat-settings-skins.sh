#!/usr/bin/env bash
# Draws the placeholder add-member picture of the chat settings' avatar grid with ImageMagick
# (scripts/setup.sh installs it) into resources/images. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"

convert -size 100x100 xc:none -fill none -stroke '#c8c8c8' -strokewidth 3 -draw 'roundrectangle 3,3 96,96 10,10' \
  -strokewidth 5 -draw 'line 50,28 50,72' -draw 'line 28,50 72,50' chat_addpeople_normal@2x.png
