#!/usr/bin/env bash
# Makes the photo fixtures of the screen framework's tests with ImageMagick, and the EXIF tag of
# the sideways shot with exiftool (scripts/setup.sh installs both). Run from anywhere; it writes next to itself. The checked-in files are its output.
set -euo pipefail
cd "$(dirname "$0")"

# A photo-like picture: a diagonal gradient with its size written across it, so a person
# looking at a gallery PNG can tell which fixture is shown and which way up it is (in the
# WenQuanYi font that scripts/setup.sh installs).
photo() { # width height from to file
  convert -size "$1x$2" "gradient:$3-$4" -rotate 0 \
    -font /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc -gravity north -pointsize $(( $1 < $2 ? $1 / 8 : $2 / 8 )) -fill white -annotate +0+20 "$1x$2 TOP" \
    -strip -quality 70 "$5"
}

photo 640 960 '#1d4e89' '#f7b538' photo_640x960.jpg
photo 960 640 '#2a9d8f' '#e76f51' photo_960x640.jpg
photo 640 640 '#6d597a' '#eaac8b' photo_640x640.jpg
photo 300 1200 '#264653' '#e9c46a' photo_300x1200.jpg
photo 1000 200 '#3d405b' '#81b29a' photo_1000x200.jpg
photo 200 1000 '#5f0f40' '#fb8b24' photo_200x1000.jpg

# Three frames of a moving square: an animated GIF.
convert -delay 20 -size 120x90 \
  \( xc:'#0b3954' -fill '#ff6663' -draw 'rectangle 10,30 40,60' \) \
  \( xc:'#0b3954' -fill '#ff6663' -draw 'rectangle 45,30 75,60' \) \
  \( xc:'#0b3954' -fill '#ff6663' -draw 'rectangle 80,30 110,60' \) \
  -loop 0 animated_120x90.gif

# A camera shot held sideways: the pixels are stored 960 wide and 640 high with the top of the
# scene on the left, and the EXIF orientation "right" (6) says so. Shown upright it is 640 x 960
# with "TOP" at the top.
photo 640 960 '#023047' '#ffb703' exif_upright.tmp.jpg
convert exif_upright.tmp.jpg -rotate -90 -quality 70 photo_exif_right.jpg
# ImageMagick writes no EXIF block into a file that had none; exiftool adds it.
exiftool -q -overwrite_original -n -Orientation=6 photo_exif_right.jpg
rm -f exif_upright.tmp.jpg

for f in ./*.jpg ./*.gif; do
  echo "$f $(identify -format '%wx%h' "$f[0]") frames=$(identify "$f" | wc -l) orientation=$(exiftool -s3 -n -Orientation "$f")"
done
