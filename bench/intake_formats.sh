#!/usr/bin/env bash
# The intake of large pictures of every format by tessellon-cli convert, whole process, against
# each format's reference decoder on the same file in the same run (djpeg, pngtopam, bmptopnm,
# giftopnm, dwebp, tiffinfo -D, their output thrown away), paired run by run: the median of the
# time ratios and each side's median peak memory. Small files claiming huge pictures are timed
# against tessellon-cli --version. The pictures are made once with ImageMagick from a fractal plasma, which has
# detail everywhere as a photo has, with a camera sensor's noise over it.
#   bench/intake_formats.sh [CLI] [RUNS]   (defaults: build/src/tessellon-cli, 5)
#   TESSELLON_BENCH_PIXELS   picture size (default 5472x3648, a 20-megapixel camera)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/src/tessellon-cli}
runs=${2:-5}
size=${TESSELLON_BENCH_PIXELS:-5472x3648}
dir=${TMPDIR:-/tmp}/tessellon-intake-bench-noise-$size
mkdir -p "$dir"

if [ ! -f "$dir/photo.ppm" ]; then
  convert -size "$size" -seed 7 plasma:fractal -blur 0x1 -attenuate 0.4 +noise Gaussian "$dir/photo.ppm"
fi
[ -f "$dir/progressive.jpg" ] || cjpeg -quality 95 -progressive "$dir/photo.ppm" > "$dir/progressive.jpg"
[ -f "$dir/baseline.jpg" ] || cjpeg -quality 90 "$dir/photo.ppm" > "$dir/baseline.jpg"
[ -f "$dir/photo.png" ] || convert "$dir/photo.ppm" -define png:compression-level=6 "$dir/photo.png"
[ -f "$dir/interlaced.png" ] || convert "$dir/photo.ppm" -interlace PNG "$dir/interlaced.png"
[ -f "$dir/photo.bmp" ] || convert "$dir/photo.ppm" BMP3:"$dir/photo.bmp"
# Run-length coded BMPs of the photo cut to 256 colours (RLE8) and to 16 (RLE4, which ImageMagick
# does not write: scripts/rle4-bmp.py codes its 4-bit file).
[ -f "$dir/rle8.bmp" ] || convert "$dir/photo.ppm" -colors 256 -compress RLE BMP3:"$dir/rle8.bmp"
if [ ! -f "$dir/rle4.bmp" ]; then
  convert "$dir/photo.ppm" -colors 16 -compress None BMP3:"$dir/palette16.bmp"
  scripts/rle4-bmp.py "$dir/palette16.bmp" "$dir/rle4.bmp"
  rm "$dir/palette16.bmp"
fi
[ -f "$dir/photo.gif" ] || convert "$dir/photo.ppm" "$dir/photo.gif"
[ -f "$dir/lossy.webp" ] || cwebp -quiet -q 90 "$dir/photo.ppm" -o "$dir/lossy.webp"
[ -f "$dir/lossless.webp" ] || cwebp -quiet -lossless "$dir/photo.ppm" -o "$dir/lossless.webp"
# A 64-megapixel lossless picture: the photo enlarged, with noise of its own over it (netpbm streams
# the rows, where ImageMagick's pixel cache would have to hold them all).
if [ ! -f "$dir/lossless64.webp" ]; then
  pamscale -width 8000 -height 8000 "$dir/photo.ppm" | pamaddnoise -type gaussian -seed 7 > "$dir/photo64.ppm"
  cwebp -quiet -lossless "$dir/photo64.ppm" -o "$dir/lossless64.webp"
  rm "$dir/photo64.ppm"
fi
for compression in LZW Zip None; do
  [ -f "$dir/$compression.tif" ] || convert "$dir/photo.ppm" -depth 8 -compress "$compression" "$dir/$compression.tif"
done
# Headers claiming huge pictures with almost nothing after them: a progressive JPEG of 16384 x 16384
# pixels, past the size limit; within it, a baseline JPEG of 23336 x 10048 whose data stops at its
# end-of-image marker, and a TIFF of 12000 x 12000.
[ -f "$dir/bomb-baseline.jpg" ] || convert "$dir/photo.ppm" -resize 64x64 ppm:- | cjpeg -quality 80 |
  python3 -c '
import sys
data = bytearray(sys.stdin.buffer.read())
frame = data.index(b"\xff\xc0")
data[frame + 5:frame + 9] = (10048).to_bytes(2, "big") + (23336).to_bytes(2, "big")
sys.stdout.buffer.write(bytes(data))' > "$dir/bomb-baseline.jpg"
[ -f "$dir/bomb.jpg" ] || convert "$dir/photo.ppm" -resize 64x64 ppm:- | cjpeg -progressive -quality 95 |
  python3 -c '
import sys
data = bytearray(sys.stdin.buffer.read())
frame = data.index(b"\xff\xc2")
data[frame + 5:frame + 9] = (16384).to_bytes(2, "big") * 2
sys.stdout.buffer.write(bytes(data[:1600]))' > "$dir/bomb.jpg"
[ -f "$dir/bomb.tif" ] || python3 - "$dir/bomb.tif" <<'PY'
import struct, sys
side = 12000
entries = [(256, 4, side), (257, 4, side), (258, 3, 8), (259, 3, 5), (262, 3, 2), (273, 4, 200),
           (277, 3, 3), (278, 4, side), (279, 4, 10)]
head = b'II*\0' + struct.pack('<IH', 8, len(entries))
for tag, kind, value in entries:
    head += struct.pack('<HHII', tag, kind, 1, value)
open(sys.argv[1], 'wb').write((head + b'\0' * 4).ljust(200, b'\0') + b'\x80' + b'\0' * 9)
PY

# Seconds (wall, to the microsecond) and peak kilobytes of one run of the command, which may fail
# (a refused file).
measure() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f "%M" -o "$dir/time.txt" "$@" > /dev/null 2>&1 || true
  local end=$EPOCHREALTIME
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }') $(tail -n 1 "$dir/time.txt")"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare LABEL "OURS..." "REFERENCE..."
compare() {
  local label=$1 ours=$2 reference=$3 ratios=() ourPeaks=() refPeaks=()
  measure $ours > /dev/null # warm the page cache
  for _ in $(seq "$runs"); do
    read -r oursTime oursPeak < <(measure $ours)
    read -r refTime refPeak < <(measure $reference)
    ratios+=("$(awk -v a="$oursTime" -v b="$refTime" 'BEGIN { print (b > 0) ? a / b : 0 }')")
    ourPeaks+=("$oursPeak")
    refPeaks+=("$refPeak")
  done
  printf '%-34s time %5.2f x   peak %6.1f MiB vs %6.1f MiB\n' "$label" \
    "$(printf '%s\n' "${ratios[@]}" | median)" \
    "$(printf '%s\n' "${ourPeaks[@]}" | median | awk '{ print $1 / 1024 }')" \
    "$(printf '%s\n' "${refPeaks[@]}" | median | awk '{ print $1 / 1024 }')"
}

# compare_modes LABEL FILE "REFERENCE..." [MODE...]: a row for each mode (points, area, middle; all
# three by default).
compare_modes() {
  local label=$1 file=$2 reference=$3 mode modes
  shift 3
  modes=("$@")
  [ ${#modes[@]} -gt 0 ] || modes=(points area middle)
  for mode in "${modes[@]}"; do
    case $mode in
      points) compare "$label, points" "$cli convert $file" "$reference" ;;
      area) compare "$label, --sampling area" "$cli convert $file --sampling area" "$reference" ;;
      middle) compare "$label, --frame middle" "$cli convert $file --frame middle" "$reference" ;;
    esac
  done
}

echo "$size pictures in $dir, $runs paired runs; time is the median ratio to the reference"
for jpeg in baseline progressive; do
  compare_modes "JPEG $jpeg" "$dir/$jpeg.jpg" "djpeg $dir/$jpeg.jpg"
done
compare_modes "PNG" "$dir/photo.png" "pngtopam $dir/photo.png"
compare_modes "PNG interlaced" "$dir/interlaced.png" "pngtopam $dir/interlaced.png"
for bmp in photo rle8 rle4; do
  compare_modes "BMP $bmp" "$dir/$bmp.bmp" "bmptopnm $dir/$bmp.bmp"
done
compare_modes "GIF" "$dir/photo.gif" "giftopnm $dir/photo.gif" points area
for webp in lossy lossless lossless64; do
  compare_modes "WebP $webp" "$dir/$webp.webp" "dwebp -quiet $dir/$webp.webp -ppm -o /dev/null" points area
done
for compression in LZW Zip None; do
  compare_modes "TIFF $compression" "$dir/$compression.tif" "tiffinfo -D $dir/$compression.tif"
done
for bomb in bomb.jpg bomb-baseline.jpg bomb.tif; do
  compare "header bomb $bomb vs --version" "$cli convert $dir/$bomb" "$cli --version"
done
