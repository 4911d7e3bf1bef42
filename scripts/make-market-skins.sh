#!/usr/bin/env bash
# Draws the second-hand market's placeholder skin pictures with ImageMagick (scripts/setup.sh
# installs it) into resources/images, at twice their point size. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"

blue='#2b8fd6'
orange='#f08a24'

# The header: its bar, and the back, publish, chat and operate buttons (white marks; pressed a
# shade darker).
convert -size 40x40 xc:"$blue" market_navigation_bar.9@2x.png
for state in "" _press; do
  mark=white; [ -n "$state" ] && mark='#d0e4f5'
  convert -size 64x64 xc:none -stroke "$mark" -strokewidth 6 -fill none -draw 'polyline 40,14 22,32 40,50' "market_ic_back${state}@2x.png"
  convert -size 64x64 xc:none -stroke "$mark" -strokewidth 6 -fill none -draw 'line 32,14 32,50' -draw 'line 14,32 50,32' "market_ic_publish${state}@2x.png"
  convert -size 64x64 xc:none -stroke "$mark" -strokewidth 5 -fill none -draw 'roundrectangle 10,14 54,44 8,8' -draw 'polyline 20,44 16,54 30,44' "market_ic_chat${state}@2x.png"
  convert -size 64x64 xc:none -fill "$mark" -draw 'circle 16,32 16,27' -draw 'circle 32,32 32,27' -draw 'circle 48,32 48,27' "market_ic_operate${state}@2x.png"
done

# The backgrounds, the list's pull arrow, a row's frame and its photo placeholder.
convert -size 80x80 xc:'#f1efef' market_bg@2x.jpg
convert -size 36x74 xc:none -stroke '#9b9b9b' -strokewidth 4 -draw 'line 18,4 18,66' -draw 'polyline 6,54 18,68 30,54' market_arrow@2x.png
convert -size 60x120 xc:none -fill white -stroke '#e0dcd8' -strokewidth 2 -draw 'roundrectangle 1,1 58,118 8,8' market_frame_set_whole_normal.9@2x.png
convert -size 140x140 xc:'#e6e2de' -fill '#bdb5ad' -draw 'polygon 20,110 60,60 90,95 105,80 120,110' -draw 'circle 100,40 100,28' market_ic_default_picture@2x.png
convert -size 120x120 xc:'#d8d3cf' -fill '#a69d94' -draw 'circle 60,46 60,24' -draw 'ellipse 60,110 40,30 180,360' market_default_avatar@2x.png
# The detail page's header band, light enough for the page's brown-grey name and work id.
convert -size 640x190 gradient:'#fbf8f4-#ece4dc' market_detail_bg@2x.png

# The two tabs, plain and chosen.
for side in left right; do
  convert -size 288x58 xc:none -fill white -stroke "$orange" -strokewidth 2 -draw 'roundrectangle 1,1 286,56 10,10' "${side}_market_normal@2x.png"
  convert -size 288x58 xc:none -fill '#fde3c8' -stroke "$orange" -strokewidth 2 -draw 'roundrectangle 1,1 286,56 10,10' "${side}_market_select@2x.png"
done
convert -size 576x2 xc:'#d9d3cd' secondary_model_split@2x.png

# The owner's action sheet.
convert -size 560x500 xc:none -fill white -stroke '#c9c2bb' -strokewidth 2 -draw 'roundrectangle 1,1 558,498 16,16' secondary_model_frame@2x.png
convert -size 516x90 xc:"$orange" secondary_model_bg@2x.png
convert -size 70x70 xc:none -fill white -draw 'circle 35,35 35,8' -fill "$orange" -draw 'rectangle 31,18 39,40' -draw 'circle 35,50 35,46' secondary_model_icon@2x.png
convert -size 40x40 xc:'#f5e6d6' secondary_model_select@2x.png

# The editor: the input boxes, the camera mark and the release button.
convert -size 60x60 xc:none -fill white -stroke '#d6d0ca' -strokewidth 2 -draw 'roundrectangle 1,1 58,58 8,8' market_inputbox@2x.png
convert -size 230x204 xc:none -fill '#c9c2bb' -draw 'roundrectangle 20,50 210,190 16,16' -draw 'rectangle 80,30 150,52' \
  -fill white -draw 'circle 115,120 115,80' -fill '#c9c2bb' -draw 'circle 115,120 115,96' market_ic_camera@2x.png
convert -size 60x80 xc:none -fill "$orange" -draw 'roundrectangle 0,0 59,79 10,10' market_btn_bg_normal.9@2x.png
convert -size 60x80 xc:none -fill '#c9701a' -draw 'roundrectangle 0,0 59,79 10,10' market_btn_bg_press.9@2x.png
