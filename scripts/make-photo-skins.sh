#!/usr/bin/env bash
# Draws the placeholder skin pictures of the picture grid and the photo browser with ImageMagick
# (scripts/setup.sh installs it) into resources/images. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"
font=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc

convert -size 44x26 xc:'#000000a0' -font "$font" -pointsize 18 -fill white -gravity center -annotate +0+0 GIF card_giftip@2x.png
convert -size 44x26 xc:'#000000a0' -font "$font" -pointsize 18 -fill white -gravity center -annotate +0+0 全景 card_panoramatip@2x.png
convert -size 60x60 xc:none -fill '#00000080' -draw 'circle 30,30 30,2' -stroke white -strokewidth 5 -fill none \
  -draw 'polyline 36,16 22,30 36,44' image_back@2x.png
convert -size 60x60 xc:none -fill white -draw 'circle 16,30 16,25' -draw 'circle 30,30 30,25' -draw 'circle 44,30 44,25' \
  news_atlas_more_nomal@2x.png
convert -size 60x60 xc:none -fill '#f8b22c' -draw 'circle 16,30 16,25' -draw 'circle 30,30 30,25' -draw 'circle 44,30 44,25' \
  news_atlas_more_pressed@2x.png
convert -size 60x60 xc:none -stroke white -strokewidth 4 -fill none -draw 'polyline 30,10 30,40' \
  -draw 'polyline 18,28 30,40 42,28' -draw 'polyline 12,44 12,50 48,50 48,44' photo_save@2x.png
convert -size 60x60 xc:none -stroke white -strokewidth 4 -fill none -draw 'rectangle 18,20 42,50' -draw 'line 12,16 48,16' \
  -draw 'line 25,10 35,10' -draw 'line 26,26 26,44' -draw 'line 34,26 34,44' photo_delete@2x.png

# The older photo picker: the selection circle (empty and chosen; the number is drawn over the
# chosen one), the camera cell's picture and the header's confirm mark.
convert -size 60x60 xc:none -fill '#00000040' -stroke white -strokewidth 3 -draw 'circle 30,30 30,6' selection_normal@2x.png
convert -size 60x60 xc:none -fill white -stroke '#fa910c' -strokewidth 3 -draw 'circle 30,30 30,6' selected_selected@2x.png
convert -size 100x80 xc:none -fill white -draw 'roundrectangle 10,20 90,72 8,8' -draw 'rectangle 34,12 66,22' \
  -fill '#fa910c' -draw 'circle 50,46 50,32' -fill white -draw 'circle 50,46 50,38' camera_normal@2x.png
convert -size 60x60 xc:none -stroke '#f8b22c' -strokewidth 6 -fill none -draw 'polyline 14,30 26,42 46,18' \
  check_yes_orange@2x.png
