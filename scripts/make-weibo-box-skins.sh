#!/usr/bin/env bash
# Draws the placeholder icons of the microblog message box's three segments (mentions,
# comments, praise), grey and, for the chosen segment, orange, the topic page's collect button
# and the personal list's add button, with ImageMagick (scripts/setup.sh installs it) into
# resources/images. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"
font=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc

for state in :'#c4c3c7' _select:'#ffa01f'; do
  s=${state%%:*} c=${state#*:}
  convert -size 36x36 xc:none -fill "$c" -font "$font" -pointsize 34 -gravity center -annotate +0-1 @ "fc_at$s@2x.png"
  convert -size 36x36 xc:none -stroke "$c" -strokewidth 3 -fill none \
    -draw 'roundrectangle 3,5 32,25 5,5' -draw 'polyline 10,25 8,32 17,25' "fc_comment$s@2x.png"
  convert -size 36x36 xc:none -stroke "$c" -strokewidth 3 -fill none \
    -draw 'path "M 18,31 C 3,20 3,8 11,6 C 15,5 17,8 18,10 C 19,8 21,5 25,6 C 33,8 33,20 18,31 Z"' "fc_praise$s@2x.png"
done

# The topic page's collect button: an orange "#".
convert -size 44x44 xc:none -fill '#ffa01f' -font "$font" -pointsize 34 -gravity center -annotate +0+0 '#' card_theme@2x.png
# The add button of an empty personal list: an orange plus in a ring, darker while touched.
for state in normal:'#ffa01f' touch:'#d9820f'; do
  s=${state%%:*} c=${state#*:}
  convert -size 80x80 xc:none -stroke "$c" -strokewidth 5 -fill none -draw 'circle 40,40 40,6' \
    -draw 'line 40,22 40,58' -draw 'line 22,40 58,40' "fc_addnew_$s@2x.png"
done
