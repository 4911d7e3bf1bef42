#!/usr/bin/env bash
# Draws the flower message page's card behind the remaining-flowers line and the thank-you panel's
# background with ImageMagick (scripts/setup.sh installs it) into resources/images. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"

# A warm card of 300 x 67 points with a soft border and a row of small petals along its foot.
convert -size 600x134 xc:none -fill '#fbf6ee' -stroke '#e2d5c3' -strokewidth 2 \
  -draw 'roundrectangle 1,1 598,132 12,12' \
  -stroke none -fill '#f6b8c4' \
  -draw 'circle 60,104 68,104' -draw 'circle 120,110 127,110' -draw 'circle 180,104 188,104' \
  -draw 'circle 420,104 428,104' -draw 'circle 480,110 487,110' -draw 'circle 540,104 548,104' \
  set_flowermng_bkg_2@2x.png

# The thank-you panel over a chat's input, stretched from caps of 10 points: a white card with a
# warm border and a soft shadow at its foot.
convert -size 60x60 xc:none -fill '#00000018' -draw 'roundrectangle 1,3 58,59 10,10' \
  -fill '#ffffff' -stroke '#e2d5c3' -strokewidth 2 -draw 'roundrectangle 1,1 58,56 10,10' \
  send_flower_thank_bg@2x.png
