#!/usr/bin/env bash
# Draws the placeholder pictures of the lottery with ImageMagick (scripts/setup.sh installs it)
# into resources/images. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"

# The prompt overlay: the box with its red title band, the later button (white) and the
# draw-now button (red), each normal and pressed.
convert -size 560x380 xc:none -fill white -stroke '#d8c7b0' -strokewidth 2 -draw 'roundrectangle 1,1 558,378 14,14' \
  -fill '#e8453c' -stroke none -draw 'roundrectangle 2,2 557,86 12,12' -draw 'rectangle 2,60 557,86' \
  box_background@2x.png
convert -size 240x80 xc:none -fill white -stroke '#c8c8c8' -strokewidth 2 -draw 'roundrectangle 1,1 238,78 10,10' \
  boxWhiteBtn_normal@2x.png
convert -size 240x80 xc:none -fill '#e6e6e6' -stroke '#b4b4b4' -strokewidth 2 -draw 'roundrectangle 1,1 238,78 10,10' \
  boxWhiteBtn_down@2x.png
convert -size 240x80 xc:none -fill '#e8453c' -draw 'roundrectangle 0,0 239,79 10,10' boxRedBtn_normal@2x.png
convert -size 240x80 xc:none -fill '#c0342c' -draw 'roundrectangle 0,0 239,79 10,10' boxRedBtn_down@2x.png
