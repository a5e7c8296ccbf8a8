#!/bin/sh
# Compares what two builds of tessellon-cli print for the same pictures, with both fits:
#   scripts/compare-convert-json.sh OLD-CLI NEW-CLI PICTURE...
# Prints one line per picture and fit, and exits 1 when any output differs (stdout or stderr).
set -u
old=$1
new=$2
shift 2
status=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for picture in "$@"; do
  for fit in center stretch; do
    "$old" convert "$picture" --fit "$fit" >"$scratch/old.out" 2>"$scratch/old.err"
    oldStatus=$?
    "$new" convert "$picture" --fit "$fit" >"$scratch/new.out" 2>"$scratch/new.err"
    newStatus=$?
    if [ "$oldStatus" = "$newStatus" ] && cmp -s "$scratch/old.out" "$scratch/new.out" &&
      cmp -s "$scratch/old.err" "$scratch/new.err"; then
      echo "same     $fit $picture (exit $newStatus)"
    else
      echo "DIFFERS  $fit $picture (exit $oldStatus / $newStatus)"
      status=1
    fi
  done
done
exit $status
