#!/usr/bin/env bash
# Design-token files checked against Style Dictionary, read with node: the file that tintalo
# writes is read by it as the same 48 named colours, and a hand-made file (groups in groups,
# inherited types, references, text and object values, a token of another type) gives the
# same colours in the same order to both. Installs the pinned package into the build folder
# first; without node and npm the test is skipped (status 77).
#
#   test_tokens_reference.sh path/to/tintalo NPM_FOLDER
set -euo pipefail
TINTALO=$1
NPM_DIR=$2
HERE=$(cd "$(dirname "$0")" && pwd)
PACKAGE=style-dictionary@4.4.0

source "$HERE/npm_package.sh"
npm_package "$NPM_DIR" "$PACKAGE"
cp "$HERE/list_tokens.mjs" "$NPM_DIR/"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$TINTALO" "$WORK/tintalo"
fail() { echo "FAIL: $*" >&2; exit 1; }
# Style Dictionary's list, or its error.
reference() { node "$NPM_DIR/list_tokens.mjs" "$1" || fail "Style Dictionary cannot read $1"; }
# tintalo's colours of the saved palettes, "name<TAB>#rrggbb", from its GIMP palette.
ours() {
    "$WORK/tintalo" --export-palettes - --format gpl |
        awk -F'\t' '/^ *[0-9]/ {split($1, c, " "); printf "%s\t#%02x%02x%02x\n", $2, c[1], c[2], c[3]}'
}

# Every swatch different.
{ echo "[CFarben]"; for n in $(seq 48); do echo "CFarbe$n=$((n * 5 + (255 - n * 5) * 256 + (n * 37 % 256) * 65536))"; done; } \
    >"$WORK/tintalo.ini"
"$WORK/tintalo" --export-palettes "$WORK/written.tokens.json" >/dev/null
reference "$WORK/written.tokens.json" >"$WORK/theirs"
ours >"$WORK/ours"
[ "$(wc -l <"$WORK/theirs")" = 48 ] || fail "Style Dictionary found $(wc -l <"$WORK/theirs") colours"
diff "$WORK/ours" "$WORK/theirs" || fail "the written file reads differently"

rm "$WORK/tintalo.ini"
reference "$HERE/reference.tokens.json" | cut -f2 >"$WORK/theirs"
count=$(wc -l <"$WORK/theirs")
message=$("$WORK/tintalo" --import-palettes "$HERE/reference.tokens.json")
[ "$message" = "$count Farben übernommen, 0 ausgelassen." ] || fail "import: $message ($count expected)"
ours | head -n "$count" | cut -f2 >"$WORK/ours"
diff "$WORK/ours" "$WORK/theirs" || fail "the hand-made file reads differently"
echo "design tokens: Style Dictionary reads the same $count and 48 colours"
