#!/usr/bin/env bash
# Draws the placeholder skin pictures of the microblog editor's tool bar and picture grid with
# ImageMagick (scripts/setup.sh installs it) into resources/images. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"
font=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc

# A tool bar button: a rounded tile (grey, orange while pressed) with a white glyph.
button() { # name fill glyph-drawing...
  local name=$1 fill=$2
  shift 2
  convert -size 70x70 xc:none -fill "$fill" -draw 'roundrectangle 2,2 67,67 14,14' \
    -stroke white -strokewidth 5 -fill none "$@" "$name@2x.png"
}
for state in Normal:'#9a9a9a' Selected:'#fa910c'; do
  s=${state%%:*} c=${state#*:}
  button "weiboTakeCamera$s" "$c" -draw 'roundrectangle 14,24 56,52 5,5' -draw 'circle 35,38 35,30' -draw 'line 28,20 42,20'
  button "weiboTakePic$s" "$c" -draw 'rectangle 14,18 56,52' -draw 'polyline 16,48 30,32 40,42 46,36 54,46'
  convert -size 70x70 xc:none -fill "$c" -draw 'roundrectangle 2,2 67,67 14,14' -fill white -font "$font" \
    -pointsize 46 -gravity center -annotate +0-2 @ "weiboTakeAt$s@2x.png"
  convert -size 70x70 xc:none -fill "$c" -draw 'roundrectangle 2,2 67,67 14,14' -fill white -font "$font" \
    -pointsize 46 -gravity center -annotate +0-2 '#' "weiboTakeTopic$s@2x.png"
  button "weiboTakeFace$s" "$c" -draw 'circle 35,35 35,14' -draw 'path "M 25,40 Q 35,50 45,40"' \
    -fill white -draw 'circle 27,28 27,25' -draw 'circle 43,28 43,25'
done

# The second row's background: light grey with a darker top line, stretched from its corner.
convert -size 20x20 xc:'#f4f4f4' -fill '#dcdcdc' -draw 'rectangle 0,0 19,1' weiboCreateBothbkg@2x.png

# The grid's add tile: a dashed square with a plus, orange while pressed.
for state in normal:'#bbbbbb' select:'#fa910c'; do
  s=${state%%:*} c=${state#*:}
  convert -size 160x160 xc:white -stroke "$c" -strokewidth 4 -fill none -draw 'stroke-dasharray 10 6 rectangle 4,4 155,155' \
    -strokewidth 8 -draw 'line 80,44 80,116' -draw 'line 44,80 116,80' "weibo_addPic_$s@2x.png"
done
