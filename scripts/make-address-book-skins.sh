#!/usr/bin/env bash
# Draws the placeholder skin pictures of the four-page address book (the photo-wall button, the
# add menu's friend and account icons) and of the conversation list's tab strip with ImageMagick
# (scripts/setup.sh installs it) into resources/images. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"

# The photo-wall button, 22 points square: a framed picture, grey on the light header, orange
# while pressed.
for state in normal:'#8c8c8c' select:'#f8b22c'; do
  suffix=${state%%:*}
  colour=${state#*:}
  name=btn_photoWall@2x.png
  [ "$suffix" = select ] && name=btn_photoWall_select@2x.png
  convert -size 44x44 xc:none -fill none -stroke "$colour" -strokewidth 3 -draw 'rectangle 8,10 36,34' \
    -fill "$colour" -draw 'polygon 11,31 20,20 26,27 29,24 34,31' "$name"
done
# The add menu's icons, 22 points square, white on the dark menu.
convert -size 44x44 xc:none -fill white -draw 'circle 22,15 22,8' -draw 'ellipse 22,36 12,9 180,360' \
  topnav_dropList_addFriend@2x.png
convert -size 44x44 xc:none -fill none -stroke white -strokewidth 3 -draw 'circle 22,22 22,9' \
  -draw 'line 22,15 22,29' -draw 'line 15,22 29,22' topnav_dropList_addPSP@2x.png
# The conversation list's strip of four tabs, 320 by 44 points: a light bar with three dividers.
convert -size 640x88 gradient:'#f6f1ea'-'#e8e0d4' -stroke '#d3c8b8' -strokewidth 2 \
  -draw 'line 160,16 160,72' -draw 'line 320,16 320,72' -draw 'line 480,16 480,72' -draw 'line 0,87 640,87' \
  four_tab_bkg@2x.png
