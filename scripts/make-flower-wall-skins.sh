#!/usr/bin/env bash
# Draws the send-flower wall's and the thank-you panel's skin pictures with ImageMagick
# (scripts/setup.sh installs it) into resources/images. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"

# The tip's background, stretched from caps of 10 points: a pale blue card with a hairline.
convert -size 60x60 xc:none -fill '#e8f2f8' -stroke '#c3dbe9' -strokewidth 2 \
  -draw 'roundrectangle 1,1 58,58 12,12' send_flower_task_tip_bg@2x.png
# A card's background: white with a soft warm border, scaled to the card.
convert -size 196x360 xc:none -fill '#ffffff' -stroke '#e3d9cc' -strokewidth 2 \
  -draw 'roundrectangle 1,1 194,358 8,8' send_flower_task_cell_bg@2x.png
# The give-flowers button: a rose-red pill with a white flower, darker while touched.
for state in nomal:'#f0607e' touch:'#c8405d'; do
  name=${state%%:*}
  colour=${state#*:}
  convert -size 110x100 xc:none -fill "$colour" -draw 'roundrectangle 6,24 103,76 26,26' \
    -fill '#ffffff' -draw 'circle 42,50 42,40' -draw 'circle 55,42 55,33' -draw 'circle 68,50 68,40' \
    -draw 'circle 55,58 55,49' -fill '#ffd54a' -draw 'circle 55,50 55,45' \
    "send_flower_task_btn_${name}@2x.png"
done
# The search field's clear button: a grey disc with a white cross.
convert -size 50x50 xc:none -fill '#b5b5b5' -draw 'circle 25,25 25,6' -stroke '#ffffff' -strokewidth 4 \
  -draw 'line 17,17 33,33' -draw 'line 33,17 17,33' photowall_cancle_normal@2x.png
# The badge of a person whose account is not bound: an orange disc with a white exclamation.
convert -size 46x46 xc:none -fill '#ff9a2e' -stroke '#ffffff' -strokewidth 3 -draw 'circle 23,23 23,3' \
  -stroke none -fill '#ffffff' -draw 'rectangle 20,11 26,28' -draw 'circle 23,34 23,31' photowall_notBindUp@2x.png
# The thank-you panel's background, stretched with the panel: a white card with a warm border.
convert -size 600x348 xc:none -fill '#fffdf9' -stroke '#e6d3c1' -strokewidth 2 \
  -draw 'roundrectangle 1,1 598,346 14,14' send_flower_thank_bg@2x.png
