#!/usr/bin/env bash
# Draws the flower lists' skin pictures (a row's background, the count's badge and the row's
# arrow) with ImageMagick (scripts/setup.sh installs it) into resources/images. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"

# A row's background, stretched from caps of 2 points: a warm white with a hairline at the bottom.
convert -size 10x128 xc:'#fbf8f3' -fill '#e6ded2' -draw 'rectangle 0,126 9,127' chat_list_normal@2x.png
# The count's badge behind its white number.
convert -size 70x40 xc:none -fill '#ff7f9e' -draw 'roundrectangle 0,0 69,39 18,18' set_male_bkg@2x.png
# The arrow at a row's right end.
convert -size 48x48 xc:none -stroke '#b8b0a6' -strokewidth 4 -fill none -draw 'polyline 18,12 30,24 18,36' \
  set_arrow_normal@2x.png
