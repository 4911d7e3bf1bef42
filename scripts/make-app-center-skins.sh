#!/usr/bin/env bash
# Draws the application centre's pictures of the program's own applications (the second-hand
# market, the photo wall) with ImageMagick (scripts/setup.sh installs it) into
# resources/images, at twice their 52-point size. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"

# The market: a shopping bag on orange.
convert -size 104x104 xc:'#f08a24' -fill white -draw 'roundrectangle 24,38 80,78 6,6' -draw 'rectangle 40,26 64,40' \
  -fill '#f08a24' -draw 'rectangle 45,31 59,40' applicationCenter_secondMarketIcon@2x.png
# The photo wall: a camera on blue.
convert -size 104x104 xc:'#2b8fd6' -fill white -draw 'roundrectangle 20,30 84,78 6,6' -fill '#2b8fd6' \
  -draw 'circle 52,54 52,42' -fill white -draw 'circle 52,54 52,48' -draw 'rectangle 38,24 58,32' \
  applicationCenter_photoKnowsIcon@2x.png
