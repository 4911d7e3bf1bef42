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

# The draw screen: its background, the back button (normal, pressed, and disabled: dimmed, yet
# plain over the marquee's red), the rim cell
# (normal and highlighted) with the prize placeholder, the begin button (normal and pressed),
# the digits and the "times" suffix of the draws left, and the three special-day banners.
font=DejaVu-Sans-Bold
convert -size 640x1136 gradient:'#c8261e'-'#7a0f0a' lottery_bg@2x.png
# The arrow lies on a dark edge, so it reads over the marquee's winners (pale avatars, white
# texts) as well as over the red.
for state in 1:'#ffffff' 2:'#ffd24a' 3:'#f0b4ae'; do
  convert -size 88x130 xc:none -fill none -stroke '#00000099' -strokewidth 16 \
    -draw 'polyline 54,41 30,65 54,89' -stroke "${state#*:}" -strokewidth 8 \
    -draw 'polyline 54,41 30,65 54,89' "lottery_back${state%%:*}@2x.png"
done
convert -size 128x138 xc:none -fill '#a8241c' -stroke '#e0a63a' -strokewidth 4 \
  -draw 'roundrectangle 4,4 123,133 12,12' lottery_objbg3@2x.png
convert -size 128x138 xc:none -fill '#f08a00' -stroke '#ffe14a' -strokewidth 6 \
  -draw 'roundrectangle 4,4 123,133 12,12' lottery_sel@2x.png
convert -size 96x96 xc:none -fill '#f0c36b' -draw 'circle 48,48 48,10' -fill '#c8261e' \
  -draw 'rectangle 44,10 52,86' lottery_default@2x.png
convert -size 214x190 xc:none -fill '#ffb400' -stroke '#ffffff' -strokewidth 6 \
  -draw 'roundrectangle 4,4 209,185 30,30' -fill '#7a0f0a' -stroke none -font "$font" -pointsize 40 \
  -gravity north -annotate +0+22 'GO' lottery_begin1@2x.png
convert -size 214x190 xc:none -fill '#e08a00' -stroke '#ffe9b0' -strokewidth 6 \
  -draw 'roundrectangle 4,4 209,185 30,30' -fill '#5a0a06' -stroke none -font "$font" -pointsize 40 \
  -gravity north -annotate +0+22 'GO' lottery_begin2@2x.png
for digit in 0 1 2 3 4 5 6 7 8 9; do
  convert -size 58x62 xc:none -fill '#7a0f0a' -font "$font" -pointsize 52 -gravity center \
    -annotate +0+0 "$digit" "lottery_${digit}@2x.png"
done
convert -size 58x62 xc:none -fill '#7a0f0a' -font "$font" -pointsize 40 -gravity center \
  -annotate +0+0 'x' lottery_time@2x.png
banner() { # name, width, height, colour, text
  convert -size "$2x$3" xc:none -fill "$4" -draw "roundrectangle 0,0 $(($2 - 1)),$(($3 - 1)) 20,20" \
    -fill white -font "$font" -pointsize 40 -gravity center -annotate +0+0 "$5" "$1@2x.png"
}
banner lottery_newYear 358 121 '#e8453c' '2027'
banner lottery_chineseNewYear 358 121 '#d4a017' 'SPRING'
banner lottery_zfeleven 390 157 '#8e44ad' '11.11'
# The prize view: the glow behind the grade (deep orange, so the grade's pale gold stands out
# on it), the picture's frame, the get button (normal and pressed) and the 16 frames of one
# fireworks burst (a ring of sparks growing and fading).
convert -size 640x304 radial-gradient:'#d9541e'-none lottery_fire@2x.png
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

# The list screens: the header's lottery button (a red ticket with a star), normal and pressed.
for state in normal:'#e8453c' click:'#a8241c'; do
  convert -size 88x88 xc:none -fill none -stroke "${state#*:}" -strokewidth 5 \
    -draw 'roundrectangle 14,24 74,64 6,6' -draw 'line 52,26 52,62' -fill "${state#*:}" -stroke none \
    -draw 'polygon 33,33 36,41 44,41 38,46 40,54 33,49 26,54 28,46 22,41 30,41' "lott_lottery_${state%%:*}@2x.png"
done
# The all-prizes screen: the "more" button's frame (normal and pressed, stretched from 5-point
# caps) and the ribbons of the first three grades.
convert -size 120x54 xc:none -fill '#fffaf3' -stroke '#d8c7b0' -strokewidth 2 -draw 'roundrectangle 1,1 118,52 10,10' \
  lott_more_normal@2x.png
convert -size 120x54 xc:none -fill '#fdebd6' -stroke '#f8bc7f' -strokewidth 2 -draw 'roundrectangle 1,1 118,52 10,10' \
  lott_more_click@2x.png
for grade in first:'#f5b400' second:'#b9c2cc' third:'#cd7f32'; do
  convert -size 38x26 xc:none -fill "${grade#*:}" -draw 'polygon 0,0 38,0 38,26 19,18 0,26' \
    "lott_${grade%%:*}_prize@2x.png"
done

# The single-prize screen: the prize strip's page arrows (30 x 35 points), normal and pressed.
for state in normal:'#c9b8a2' click:'#f08a3c'; do
  convert -size 60x70 xc:none -fill "${state#*:}" -draw 'polygon 40,14 18,35 40,56 46,50 30,35 46,20' \
    "lott_left_arrow_${state%%:*}@2x.png"
  convert -size 60x70 xc:none -fill "${state#*:}" -draw 'polygon 20,14 42,35 20,56 14,50 30,35 14,20' \
    "lott_right_arrow_${state%%:*}@2x.png"
done
