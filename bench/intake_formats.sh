#!/usr/bin/env bash
# The intake of large JPEG, PNG and BMP pictures by tessellon-cli convert, whole process, against
# each format's reference decoder on the same file in the same run (djpeg, pngtopam, bmptopnm,
# their output thrown away), paired run by run: the median of the time ratios and each side's
# median peak memory. The pictures are made once with ImageMagick from a fractal plasma, which has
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
[ -f "$dir/photo.bmp" ] || convert "$dir/photo.ppm" BMP3:"$dir/photo.bmp"

# Seconds (wall) and peak kilobytes of one run of the command.
measure() {
  /usr/bin/time -f "%e %M" -o "$dir/time.txt" "$@" > /dev/null 2>&1 || true
  cat "$dir/time.txt"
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

echo "$size pictures in $dir, $runs paired runs; time is the median ratio to the reference"
for jpeg in baseline progressive; do
  file="$dir/$jpeg.jpg"
  compare "JPEG $jpeg, points" "$cli convert $file" "djpeg $file"
  compare "JPEG $jpeg, --sampling area" "$cli convert $file --sampling area" "djpeg $file"
  compare "JPEG $jpeg, --frame middle" "$cli convert $file --frame middle" "djpeg $file"
done
for format in png bmp; do
  file="$dir/photo.$format"
  reference=$([ "$format" = png ] && echo "pngtopam $file" || echo "bmptopnm $file")
  compare "${format^^}, points" "$cli convert $file" "$reference"
  compare "${format^^}, --sampling area" "$cli convert $file --sampling area" "$reference"
  compare "${format^^}, --frame middle" "$cli convert $file --frame middle" "$reference"
done
