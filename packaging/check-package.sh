#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks what it carries: dependencies found by
# dpkg-shlibdeps, both programs, the desktop entry, the manual pages, the licence and the changes;
# that lintian finds no error and no warning in it; then that apt could install it.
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
         ./usr/share/man/man1/tessellon.1.gz ./usr/share/man/man1/tessellon-cli.1.gz \
         ./usr/share/doc/tessellon/copyright ./usr/share/doc/tessellon/changelog.gz \
         ./usr/share/bash-completion/completions/tessellon-cli; do
  grep -q " $f\$" <<<"$contents" || fail "$f not in the package"
done
# Debian's own checks: an error or a warning fails the package; information tags are shown only.
# (As root, lintian says it would rather not run so; that line is no finding.)
findings=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v "running with root privileges" || true)
[ -z "$findings" ] || echo "$findings"
if grep -q '^[EW]: ' <<<"$findings"; then
  fail "lintian finds errors or warnings in $(basename "$deb")"
fi
if command -v apt-get >/dev/null; then
  apt-get install --simulate "$deb" >/dev/null || fail "apt cannot install $deb"
fi
echo "package check: $(basename "$deb") good"
