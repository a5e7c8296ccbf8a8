#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and checks it as the desktop would use it: the
# desktop entry, the AppStream metainfo (by both validators, pedantic), the MIME entry, the icons,
# the manual pages (rendered without a warning, narrow too), the completion, and the installed
# programs running.
# Usage: check-install.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
fail() { echo "install check: $*" >&2; exit 1; }

for f in bin/tessellon bin/tessellon-cli; do
  [ -x "$prefix/$f" ] || fail "$f missing"
done
for f in "applications/$id.desktop" "metainfo/$id.metainfo.xml" "mime/packages/$id.xml" \
         "icons/hicolor/scalable/apps/$id.svg" "man/man1/tessellon.1.gz" "man/man1/tessellon-cli.1.gz" \
         "doc/tessellon/copyright" "doc/tessellon/changelog.gz" "bash-completion/completions/tessellon-cli"; do
  [ -f "$share/$f" ] || fail "share/$f missing"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "$icon missing"
  file -b "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not $size x $size"
done

desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --pedantic --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null \
  || { appstreamcli validate --pedantic --no-net "$share/metainfo/$id.metainfo.xml"; fail "appstreamcli"; }
out=$(appstream-util validate --nonet "$share/metainfo/$id.metainfo.xml" 2>&1) || fail "appstream-util: $out"
xmllint --noout "$share/mime/packages/$id.xml"
# The MIME entry compiles and gives *.acs files their type.
mkdir -p "$prefix/mimedb/packages"
cp "$share/mime/packages/$id.xml" "$prefix/mimedb/packages/"
out=$(update-mime-database "$prefix/mimedb" 2>&1) || fail "update-mime-database: $out"
grep -q "application/x-tessellon-acs:\*\.acs" "$prefix/mimedb/globs2" || fail "*.acs has no MIME type"

for page in tessellon tessellon-cli; do
  for width in 80 40; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page.1 at $width columns: $warnings"
  done
done

# The installed command line runs on its own (no build tree on its path).
cd "$prefix"
"$prefix/bin/tessellon-cli" --version
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/tessellon" --version
echo "install check: all good"
