#!/usr/bin/env bash
# Writes the seeds of the row readers' fuzz target: small pictures just over the 32 x 32 box (so
# that they are streamed) of the layouts each reader takes, and a few it leaves to the full decode.
# Needs ImageMagick and cwebp. Usage: scripts/make-row-reader-seeds.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-fuzz/corpus/picture_stream_fuzz}
mkdir -p "$out"
picture=(-size 40x34 gradient:navy-orange -swirl 90)
convert "${picture[@]}" "$out/plain40x34.gif"
convert "${picture[@]}" -interlace GIF "$out/interlaced40x34.gif"
convert "${picture[@]}" -transparent '#7f7f7f' -fuzz 20% "$out/transparent40x34.gif"
convert "${picture[@]}" \( -size 40x34 xc:red \) -delay 10 "$out/animated40x34.gif"
convert "${picture[@]}" -compress lzw "$out/lzw40x34.tiff"
convert "${picture[@]}" -compress zip -define tiff:tile-geometry=16x16 "$out/tiles40x34.tiff"
convert "${picture[@]}" -colors 16 -type palette -compress lzw "$out/palette40x34.tiff"
convert "${picture[@]}" -colorspace gray -depth 8 -compress zip "$out/grey40x34.tiff"
convert "${picture[@]}" -depth 16 -compress zip "$out/deep40x34.tiff"
convert "${picture[@]}" -colors 48 -compress RLE BMP3:"$out/rle8-40x34.bmp"
convert "${picture[@]}" -colors 16 -compress None BMP3:"$out/palette16.bmp.tmp"
scripts/rle4-bmp.py "$out/palette16.bmp.tmp" "$out/rle4-40x34.bmp"
rm "$out/palette16.bmp.tmp"
convert "${picture[@]}" -quality 80 "$out/photo40x34.jpg"
convert "${picture[@]}" -quality 70 "$out/lossy40x34.webp"
convert "${picture[@]}" -define webp:lossless=true "$out/lossless40x34.webp"
convert "${picture[@]}" -alpha set -channel A -evaluate set 60% +channel -quality 70 "$out/alpha40x34.webp"
# Tall and narrow: a stretch by points reads few of their rows, so readers skip the others.
tall=(-size 12x600 gradient:navy-orange -swirl 90)
convert "${tall[@]}" -quality 70 "$out/tall-lossy12x600.webp"
convert "${tall[@]}" -alpha set -channel A -evaluate set 60% +channel -quality 70 "$out/tall-alpha12x600.webp"
convert -size 6x400 gradient:navy-orange -compress lzw -define tiff:rows-per-strip=5 "$out/tall-lzw6x400.tiff"
# Lossless pictures of libwebp's own encoder: every transform and the colour cache at its greatest
# effort, and a palette of four colours, four pixels in a stored word.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
convert "${picture[@]}" -alpha set -channel A -fx 'j/h' +channel "$scratch/alpha.png"
cwebp -quiet -lossless -z 9 "$scratch/alpha.png" -o "$out/lossless-z9-alpha40x34.webp"
convert "${picture[@]}" -colors 4 "$scratch/four.png"
cwebp -quiet -lossless "$scratch/four.png" -o "$out/lossless-palette4-40x34.webp"
echo "seeds in $out"
