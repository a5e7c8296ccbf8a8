#!/usr/bin/env bash
# Renders the program's icon, packaging/icons/tessellon.svg, into the PNG sizes kept beside it
# (the window icon and the hicolor theme use them). Run after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$size"
  rsvg-convert -w "$size" -h "$size" tessellon.svg -o "$size/tessellon.png"
done
