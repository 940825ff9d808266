#!/usr/bin/env bash
# Swatch exchange files checked against the npm library ase-utils, with node: the sample file
# it ships (RGB, CMYK and Gray entries, no groups) reads alike in names, count and RGB values,
# every other entry counted as converted; a file it writes reads as the usual conversions
# give. Installs the pinned package into the build folder first; without node and npm the test
# is skipped (status 77).
#
#   test_ase_reference.sh path/to/exchange_dump NPM_FOLDER
set -euo pipefail
DUMP=$1
NPM_DIR=$2
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/npm_package.sh"
npm_package "$NPM_DIR" ase-utils@0.1.1
cp "$HERE/ase_reference.js" "$NPM_DIR/"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# ours: "name<TAB>#rrggbb" lines and "converted N"; theirs: "name<TAB>model<TAB>hex or -".
compare() {
    local ours=$1 theirs=$2
    [ "$(grep -c . "$theirs")" -gt 0 ] || fail "ase-utils listed nothing"
    diff <(grep -v '^converted ' "$ours" | cut -f1) <(cut -f1 "$theirs") || fail "names differ"
    paste <(grep -v '^converted ' "$ours") "$theirs" | awk -F'\t' \
        '$5 != "-" && $2 != $5 { print "colour of " $1 ": ours " $2 ", theirs " $5; bad = 1 }
         END { exit bad }' || fail "colours differ"
    local converted
    converted=$(awk -F'\t' '$2 != "RGB"' "$theirs" | grep -c . || true)
    grep -qx "converted $converted" "$ours" || fail "$(tail -n 1 "$ours"), expected $converted"
}

sample="$NPM_DIR/node_modules/ase-utils/test.ase"
node "$NPM_DIR/ase_reference.js" decode "$sample" >"$WORK/theirs"
"$DUMP" ase "$sample" >"$WORK/ours" || fail "our reader refuses the sample file"
compare "$WORK/ours" "$WORK/theirs"

node "$NPM_DIR/ase_reference.js" encode "$WORK/written.ase" >"$WORK/theirs"
"$DUMP" ase "$WORK/written.ase" >"$WORK/ours" || fail "our reader refuses the file ase-utils wrote"
compare "$WORK/ours" "$WORK/theirs"
echo "swatch exchange: ase-utils and our reader agree on $(grep -c . "$WORK/theirs") and the sample's entries"
