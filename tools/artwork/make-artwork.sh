#!/bin/sh
# Draws the program's pictures and writes them into resources/Images as the
# GIF and BMP files the program reads. Needs ImageMagick's convert.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${ARTWORK_BUILD:-$root/build-artwork}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

command -v convert >/dev/null || { echo "ImageMagick's convert is needed" >&2; exit 1; }
cmake -S "$root" -B "$build" -DVANTREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vantrel_artwork -j8
QT_QPA_PLATFORM=offscreen "$build/tools/vantrel_artwork" "$out"

images=$root/resources/Images
mkdir -p "$images"
for png in "$out"/*.png; do
    name=$(basename "$png" .png)
    case $name in
    img_Borders) convert "$png" -type TrueColor BMP3:"$images/$name.bmp" ;;
    *) convert "$png" +dither "$images/$name.gif" ;;
    esac
done
echo "pictures written to $images"
