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

# The prize view: the glow behind the grade, the picture's frame, the get button (normal and
# pressed) and the 16 frames of one fireworks burst (a ring of sparks growing and fading).
convert -size 640x304 radial-gradient:'#ffcf5a'-none lottery_fire@2x.png
convert -size 320x320 xc:none -fill none -stroke '#ffe696' -strokewidth 8 -draw 'roundrectangle 4,4 315,315 24,24' \
  lottery_getframe@2x.png
convert -size 240x96 xc:none -fill '#f2a93b' -draw 'roundrectangle 0,0 239,95 20,20' lottery_getbtn1@2x.png
convert -size 240x96 xc:none -fill '#c9831f' -draw 'roundrectangle 0,0 239,95 20,20' lottery_getbtn2@2x.png
for frame in $(seq 1 16); do
  radius=$((frame * 6))
  alpha=$(awk "BEGIN { printf \"%.2f\", 1 - ($frame - 1) / 16 }")
  convert -size 200x200 xc:none -fill none -stroke "rgba(255,214,90,$alpha)" -strokewidth 6 \
    -draw "stroke-dasharray 4 10 circle 100,100 $((100 + radius)),100" "z1_000${frame}@2x.png"
done

# The winners marquee: the two-line form's background.
convert -size 640x170 gradient:'#b3261e'-'#e8453c' lottery_showbg@2x.png
