#!/bin/sh
# Compares what two builds of tessellon-cli print for the same pictures, in every mode of convert:
#   scripts/compare-convert-json.sh OLD-CLI NEW-CLI PICTURE...
# Each picture is converted with both fits, both methods (speckly with a fixed seed), every frame,
# sampling, matching and dithering choice, each colour set and a set of exclusions. Prints one line
# per picture and mode, and exits 1 when any output differs (stdout, stderr or exit status).
set -u
old=$1
new=$2
shift 2
status=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

modes() {
    for fit in center stretch; do
        for method in "closest" "speckly --seed 7"; do
            for frame in whole middle 2,1,20,20; do
                for sampling in points area; do
                    for match in rgb perceptual; do
                        for dither in none diffusion; do
                            echo "--fit $fit --method $method --frame $frame --sampling $sampling --match $match --dither $dither"
                        done
                    done
                done
            done
        done
    done
    for colors in community orvanes vendricks-old; do
        echo "--colors $colors"
        echo "--colors $colors --method speckly --seed 3 --match perceptual"
    done
    echo "--exclude 1:1 --exclude 16:15 --exclude 5:7"
    echo "--exclude 2:3 --method speckly --seed 11"
    echo "--exclude 4:4 --dither diffusion --match perceptual"
}

for picture in "$@"; do
    modes | while read -r mode; do
        # shellcheck disable=SC2086 # the mode is a list of words
        "$old" convert "$picture" $mode >"$scratch/old.out" 2>"$scratch/old.err"
        oldStatus=$?
        # shellcheck disable=SC2086
        "$new" convert "$picture" $mode >"$scratch/new.out" 2>"$scratch/new.err"
        newStatus=$?
        if [ "$oldStatus" = "$newStatus" ] && cmp -s "$scratch/old.out" "$scratch/new.out" &&
            cmp -s "$scratch/old.err" "$scratch/new.err"; then
            echo "same     $picture $mode (exit $newStatus)"
        else
            echo "DIFFERS  $picture $mode (exit $oldStatus / $newStatus)"
            touch "$scratch/differs"
        fi
    done
done
[ -e "$scratch/differs" ] && status=1
exit $status
