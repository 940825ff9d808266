#!/bin/sh
# Usage: bitmap.sh PICTURE.png PICTURE.bmp
# The picture as an uncompressed bitmap for the resource compiler: with a palette of its own
# colours where it has at most 256 (a third of the size), else in true colour. Exact either way.
set -eu
if [ "$(identify -format %k "$1")" -le 256 ]; then type=Palette; else type=TrueColor; fi
convert "$1" +dither -type "$type" "BMP3:$2"
