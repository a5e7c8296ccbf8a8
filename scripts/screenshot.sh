#!/usr/bin/env bash
# Screenshots of the main window under Xvfb: a photo taken in and converted, then the File menu
# unfolded, with the status line showing what happened.
# Usage: scripts/screenshot.sh OUT_DIR [SCALE]   (writes main-window.png and file-menu.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:?usage: screenshot.sh OUT_DIR [SCALE]}")
scale=${2:-1}
mkdir -p "$out"
[ -x build/src/tessellon ] || { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build build --target tessellon; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# ImageMagick's built-in rose is a real photograph.
convert rose: -resize 300% "$work/rose.jpg"

cat > "$work/session.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
work=$1 out=$2
build/src/tessellon "$work/rose.jpg" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(xdotool search --sync --name '^Tessellon$' | head -1)
sleep 1
xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+1
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
grab() { import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"; }
grab "$out/main-window.png"
xdotool key --window "$window" alt+f
sleep 1
grab "$out/file-menu.png"
INNER
chmod +x "$work/session.sh"
# A screen wide enough for the window at this scale; settings kept away from the user's own.
HOME="$work" XDG_CONFIG_HOME="$work/config" QT_SCALE_FACTOR="$scale" \
  xvfb-run -a -s "-screen 0 1600x1400x24" "$work/session.sh" "$work" "$out"
echo "screenshots in $out"
