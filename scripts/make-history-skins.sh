#!/usr/bin/env bash
# Draws the placeholder skin pictures of the history screens' paging bar and the work-order card
# with ImageMagick (scripts/setup.sh installs it) into resources/images. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"

convert -size 640x72 gradient:'#4a4f57'-'#2b2f35' tabBar_Bkg@2x.png
# Paging arrows, 22 points square: white, orange while pressed.
arrows() { # name colour draw...
  local name=$1 colour=$2
  shift 2
  convert -size 44x44 xc:none -fill "$colour" -stroke "$colour" "$@" "$name"
}
for state in normal:white selected:'#f8b22c'; do
  suffix=${state%%:*}
  colour=${state#*:}
  arrows "previousPageButton_${suffix}@2x.png" "$colour" -draw 'polygon 28,10 12,22 28,34'
  arrows "nextPageButton_${suffix}@2x.png" "$colour" -draw 'polygon 16,10 32,22 16,34'
  arrows "getFirstPageButton_${suffix}@2x.png" "$colour" -draw 'polygon 32,10 16,22 32,34' -draw 'rectangle 10,10 13,34'
  last="getLastPageButton_${suffix}@2x.png"
  [ "$suffix" = selected ] && last=getLastPageButton_select@2x.png
  arrows "$last" "$colour" -draw 'polygon 12,10 28,22 12,34' -draw 'rectangle 31,10 34,34'
  arrows "clearButton_${suffix}@2x.png" "$colour" -draw 'rectangle 14,14 30,36' -draw 'line 10,10 34,10'
done

# The work-order card: a white card with a light border and rounded corners, its split line
# and the details arrow.
convert -size 140x140 xc:none -fill white -stroke '#d9d4cc' -strokewidth 2 -draw 'roundrectangle 1,1 138,138 12,12' \
  chat_erp_card_bkg@2x.png
convert -size 600x2 xc:'#e3ded6' chat_erp_splitline@2x.png
convert -size 32x32 xc:none -stroke '#9a9a9a' -strokewidth 3 -fill none -draw 'polyline 11,6 21,16 11,26' chat_erp_arrow@2x.png
