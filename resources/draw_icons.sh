#!/usr/bin/env bash
# Draws the program's icons with ImageMagick. The results are committed; run this again only to
# change them (apt-get install imagemagick).
set -euo pipefail
cd "$(dirname "$0")"

# The program: a cartridge with a play mark on its label.
convert -size 32x32 xc:none \
    -fill '#2b2d42' -stroke '#111122' -strokewidth 1 -draw 'roundrectangle 4,2 27,29 3,3' \
    -fill '#1c1d2b' -stroke none -draw 'rectangle 8,24 23,29' \
    -fill '#d9a21b' -draw 'rectangle 10,25 11,29 rectangle 14,25 15,29 rectangle 18,25 19,29' \
    -fill '#e63946' -stroke '#7a1d25' -draw 'roundrectangle 7,5 24,20 2,2' \
    -fill '#ffffff' -stroke none -draw 'polygon 13,8 13,17 20,12.5' \
    -colors 256 PNG8:program.png
convert program.png -colors 256 program.ico

# The homepage button: a globe.
draw_globe() {
    local size=$1 out=$2
    local c=$((size / 2)) r=$((size / 2 - 2))
    local rx=$((r / 2))
    convert -size "${size}x${size}" xc:none \
        -fill '#3a86ff' -stroke '#1d3f8f' -strokewidth 1 -draw "circle $c,$c $c,$((c - r))" \
        -fill none -stroke '#dbe9ff' \
        -draw "ellipse $c,$c $rx,$r 0,360" \
        -draw "line $c,$((c - r)) $c,$((c + r))" \
        -draw "line $((c - r)),$c $((c + r)),$c" \
        -draw "ellipse $c,$((c - r / 2 - r / 8)) $((r * 7 / 8)),$((r / 6)) 0,180" \
        -draw "ellipse $c,$((c + r / 2 + r / 8)) $((r * 7 / 8)),$((r / 6)) 180,360" \
        -fill '#52b788' -stroke none \
        -draw "ellipse $((c - r / 3)),$((c - r / 4)) $((r / 4)),$((r / 3)) 0,360" \
        -draw "ellipse $((c + r / 3)),$((c + r / 3)) $((r / 5)),$((r / 4)) 0,360" \
        -colors 256 "PNG8:$out"
}
draw_globe 32 browser32.png
draw_globe 48 browser48.png
convert browser32.png browser48.png -colors 256 browser.ico

# The program's icon once more as XPM, compiled into the Linux program: read without an image
# decoder while the window opens.
convert program.png program.xpm
