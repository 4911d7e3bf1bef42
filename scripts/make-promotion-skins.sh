#!/usr/bin/env bash
# Draws the placeholder pictures of the feedback page and the data-bundle claim page with
# ImageMagick (scripts/setup.sh installs it) into resources/images. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"

# The feedback page: the box's blue frame, the code-built page's small top button and the
# one-point line between history rows.
convert -size 592x164 xc:none -fill white -stroke '#5b9bd5' -strokewidth 2 -draw 'roundrectangle 1,1 590,162 8,8' \
  YbC_textField_frame_blue@2x.png
convert -size 104x42 xc:none -fill '#f4f4f4' -stroke '#b8b8b8' -strokewidth 2 -draw 'roundrectangle 1,1 102,40 8,8' \
  YbC_top_button@2x.png
convert -size 592x2 xc:'#d8d2cc' feedback_record_line@2x.png

# The claim page: a warm campaign picture, a QR code, the number field's box, the claim
# button in two states and the introduction card.
convert -size 640x512 gradient:'#ffb347'-'#ff7e29' FlowBagActivityBackgroundImage@2x.png
convert -size 320x320 xc:white -fill '#333333' \
  -draw 'rectangle 20,20 100,100' -draw 'rectangle 220,20 300,100' -draw 'rectangle 20,220 100,300' \
  -fill white -draw 'rectangle 36,36 84,84' -draw 'rectangle 236,36 284,84' -draw 'rectangle 36,236 84,284' \
  -fill '#333333' -draw 'rectangle 50,50 70,70' -draw 'rectangle 250,50 270,70' -draw 'rectangle 50,250 70,270' \
  -draw 'rectangle 140,140 180,180' -draw 'rectangle 200,200 240,240' -draw 'rectangle 260,160 290,290' \
  ActivityQRCode@2x.png
convert -size 440x80 xc:none -fill white -stroke '#ff9846' -strokewidth 3 -draw 'roundrectangle 2,2 437,77 38,38' \
  FlowBagActivityInputBox@2x.png
convert -size 440x80 xc:none -fill '#ff7e29' -draw 'roundrectangle 0,0 439,79 38,38' GetFlowButton_normal@2x.png
convert -size 440x80 xc:none -fill '#d9601a' -draw 'roundrectangle 0,0 439,79 38,38' GetFlowButton_selected@2x.png
convert -size 540x216 xc:none -fill '#fff8ec' -stroke '#f2c89b' -strokewidth 2 -draw 'roundrectangle 1,1 538,214 14,14' \
  -fill '#f0a25a' -stroke none -draw 'rectangle 30,40 510,52' -draw 'rectangle 30,90 450,102' \
  -draw 'rectangle 30,140 480,152' flowBagIntroduce@2x.png
