#!/usr/bin/env bash
# Draws the rankings' skin pictures (the tiles' bar, icons and placeholder faces) with
# ImageMagick (scripts/setup.sh installs it) into resources/images. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"

# The dark bar along a tile's bottom, stretched from a left cap of 2 points.
convert -size 10x60 gradient:'#00000020-#000000b0' rank_list_image_bg@2x.png
# The count's icons: a flower of five petals, a heart.
convert -size 22x24 xc:none -fill '#ff5a7a' -draw 'circle 11,6 11,2' -draw 'circle 5,11 5,7' -draw 'circle 17,11 17,7' \
  -draw 'circle 7,18 7,14' -draw 'circle 15,18 15,14' -fill '#ffd84a' -draw 'circle 11,12 11,9' rank_list_flower@2x.png
convert -size 22x24 xc:none -fill '#ff4f6e' -draw 'circle 6,8 6,3' -draw 'circle 16,8 16,3' \
  -draw 'polygon 1,10 21,10 11,22' rank_list_heart@2x.png
# The faces shown until a photo arrives: a small tile's and a top-three tile's.
convert -size 200x200 xc:'#d9d4cc' -fill '#bdb5aa' -draw 'circle 100,80 100,45' -draw 'ellipse 100,190 70,55 180,360' \
  rank_list_default_face@2x.png
convert -size 626x390 xc:'#d9d4cc' -fill '#bdb5aa' -draw 'circle 313,150 313,95' -draw 'ellipse 313,380 110,90 180,360' \
  rank_list_three_pic_default_face@2x.png

# The filter: its segmented choice bars (left, middle and right pieces, chosen and not), the
# reset button and the organisation row's arrow.
for place in left center right; do
  convert -size 40x80 xc:'#fbf7f0' -stroke '#d9cfc2' -strokewidth 2 -fill none -draw 'rectangle 1,1 38,78' \
    "${place}_normal@2x.png"
  convert -size 40x80 xc:'#ff9f1f' -stroke '#e08a10' -strokewidth 2 -fill none -draw 'rectangle 1,1 38,78' \
    "${place}_touch@2x.png"
done
convert -size 82x100 xc:none -fill '#3f8fd8' -draw 'roundrectangle 0,0 81,99 16,16' blue2_normal_btn@2x.png
convert -size 32x32 xc:none -stroke '#b8b0a6' -strokewidth 4 -fill none -draw 'polyline 11,6 21,16 11,26' detail_normal@2x.png

# The ranking notice's card and the panel under its text.
convert -size 612x380 xc:none -fill white -stroke '#e3ddd3' -strokewidth 2 -draw 'roundrectangle 1,1 610,378 12,12' \
  rank_list_chat_bg@2x.png
convert -size 572x290 gradient:'#ffb347-#ff7e5f' rank_list_chat_content_bg@2x.png
