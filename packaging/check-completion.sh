#!/usr/bin/env bash
# Runs the bash completion of tessellon-cli as bash would on a typed line, and checks what it offers.
# Usage: check-completion.sh TESSELLON_CLI COMPLETION_FILE
set -uo pipefail
cli=$1
source /usr/share/bash-completion/bash_completion
source "$2"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
touch dog.jpg cat.PNG notes.txt designs.acs sheet.pdf
mkdir pictures

failures=0
# expect 'WORDS TYPED' 'EXPECTED OFFERS' (sorted, space-separated); the last word is being typed.
expect() {
    local line="$cli $1"
    read -r -a COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _tessellon_cli
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//')
    if [[ $got != "$2" ]]; then
        echo "completion of '$1': offered '$got', expected '$2'" >&2
        failures=$((failures + 1))
    fi
}

expect "" "--help --version -V acs convert export help link mural sheet"
expect "co" "convert"
expect "help " "acs convert export link mural sheet"
expect "acs " "add list"
expect "convert --fi" "--fit"
expect "convert --fit " "center stretch"
expect "convert --colors " "community orvanes vendricks-new vendricks-old"
expect "convert --method s" "speckly"
expect "convert --fit=st" "stretch"
expect "convert --seed " ""
expect "convert " "cat.PNG dog.jpg pictures"
expect "acs list " "designs.acs pictures"
expect "acs add designs.acs --from " "cat.PNG dog.jpg pictures"
expect "acs add designs.acs --dit" "--dither --dither-strength"
expect "convert --sampling " "area pixel-art points"
expect "convert --cl" "--cleanup"
expect "sheet --acs " "designs.acs pictures"
expect "sheet --style " "colour printer"
expect "sheet -o " "cat.PNG pictures sheet.pdf"
expect "export -o " "cat.PNG pictures"
expect "export --gr" "--grid"
expect "link --pa" "--palette --pattern"
expect "mural --ti" "--tiles"
expect "mural --palette " "each shared"
expect "mural --acs " "designs.acs pictures"
expect "mural --sheet " "pictures sheet.pdf"
expect "mural " "cat.PNG dog.jpg pictures"

if ((failures > 0)); then
    echo "completion check: $failures failed" >&2
    exit 1
fi
echo "completion check: all good"
