#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks what it carries: dependencies found by
# dpkg-shlibdeps, both programs, the desktop entry and the manual pages; then that apt could install it.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
rm -f "$build"/tessellon_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tessellon_*.deb)
fail() { echo "package check: $*" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/tessellon ./usr/bin/tessellon-cli ./usr/share/applications/org.tessellon.Tessellon.desktop \
         ./usr/share/man/man1/tessellon.1 ./usr/share/man/man1/tessellon-cli.1; do
  grep -q " $f\$" <<<"$contents" || fail "$f not in the package"
done
if command -v apt-get >/dev/null; then
  apt-get install --simulate "$deb" >/dev/null || fail "apt cannot install $deb"
fi
echo "package check: $(basename "$deb") good"
