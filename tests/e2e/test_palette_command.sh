#!/usr/bin/env bash
# The palette commands of the command line, without any display: export of the saved pages in
# every format, import into the settings file (from page 1, first swatch on, the rest kept),
# standard input and output with --format, and the exit status and message of each fault.
#
#   test_palette_command.sh path/to/tintalo
source "$(dirname "$0")/lib.sh"

# A private copy of the program, so that its tintalo.ini beside it is the settings file.
APP_DIR="$E2E_TMP/app"
mkdir -p "$APP_DIR"
cp "$TINTALO_EXE" "$APP_DIR/tintalo"
INI="$APP_DIR/tintalo.ini"

# CFarbe<N> = N (red N, green and blue 0); CFarbe7 a system colour (button face, 240 240 240 in the default table).
write_ini() {
    { echo "[CFarben]"; for n in $(seq 48); do
        if [ "$n" = 7 ]; then echo "CFarbe7=-16777201"; else echo "CFarbe$n=$n"; fi
    done; } >"$INI"
}

# Runs the copy with no display; sets OUT, ERR, STATUS. Standard input from $STDIN if set.
run() {
    STATUS=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$APP_DIR/tintalo" "$@" \
        <"${STDIN:-/dev/null}" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || STATUS=$?
    OUT=$(tr -d "\0" <"$E2E_TMP/out")
    ERR=$(cat "$E2E_TMP/err")
}

expect() {  # status, stdout regex, stderr regex, what
    [ "$STATUS" = "$1" ] || fail "$4: status $STATUS, expected $1 (stderr: $ERR)"
    [[ $OUT =~ $2 ]] || fail "$4: stdout \"$OUT\" does not match \"$2\""
    [[ $ERR =~ $3 ]] || fail "$4: stderr \"$ERR\" does not match \"$3\""
}

ini_value() { sed -n "s/^CFarbe$1=//p" "$INI"; }

# Export: the red channels in the order the user sees the swatches: page 1's top row holds the
# odd swatch numbers, its bottom row the even ones; CFarbe7 as the colour it shows.
write_ini
run --export-palettes "$E2E_TMP/alle.gpl"
expect 0 '^48 Farben nach „.*alle\.gpl“ exportiert\.$' '^$' "export gpl"
head -n 3 "$E2E_TMP/alle.gpl" | tr '\n' '|' | grep -qx 'GIMP Palette|Name: Tintalo|Columns: 6|' ||
    fail "gpl header: $(head -n 3 "$E2E_TMP/alle.gpl")"
reds=$(grep -v '^#' "$E2E_TMP/alle.gpl" | awk 'NR > 3 {printf "%s ", $1}')
[[ $reds == "1 3 5 240 9 11 2 4 6 8 10 12 13 15 16 17 18 19 14 20 "* ]] || fail "export order: $reds"

# Every format round trips through the command line: exported, imported into a blank
# settings file, exported again, the same bytes.
for format in gpl ase css tokens; do
    write_ini
    run --export-palettes - --format "$format"
    expect 0 '' '^$' "export $format to standard output"
    cp "$E2E_TMP/out" "$E2E_TMP/first.$format"
    rm -f "$INI"
    STDIN="$E2E_TMP/first.$format" run --import-palettes - --format "$format"
    expect 0 '^48 Farben übernommen, 0 ausgelassen\.$' '^$' "import $format from standard input"
    [ "$(ini_value 7)" = 15790320 ] || fail "$format: CFarbe7 is $(ini_value 7)"
    [ "$(ini_value 48)" = 48 ] || fail "$format: CFarbe48 is $(ini_value 48)"
    run --export-palettes - --format "$format"
    cmp -s "$E2E_TMP/out" "$E2E_TMP/first.$format" || fail "$format: second export differs"
done
ext_of() { case $1 in tokens) echo tokens.json ;; *) echo "$1" ;; esac; }
for format in ase css tokens; do
    write_ini
    file="$E2E_TMP/datei.$(ext_of "$format")"
    run --export-palettes "$file"
    expect 0 'exportiert\.$' '^$' "export to $file"
    cmp -s "$file" "$E2E_TMP/first.$format" || fail "$format: the file differs from standard output"
done

# Import fills page 1 from its first swatch in the order shown; the rest keeps its colours.
write_ini
printf 'GIMP Palette\n# drei Farben\n255 0 0 Rot\n0 255 0\n0 0 255\tBlau\n' >"$E2E_TMP/drei.gpl"
run --import-palettes "$E2E_TMP/drei.gpl"
expect 0 '^3 Farben übernommen, 0 ausgelassen\.$' '^$' "import of three colours"
[ "$(ini_value 1) $(ini_value 3) $(ini_value 5) $(ini_value 2) $(ini_value 48)" = \
    "255 65280 16711680 2 48" ] || fail "three colours placed wrongly: $(head -n 6 "$INI")"
{ echo "GIMP Palette"; for n in $(seq 50); do echo "$n 0 0"; done; } >"$E2E_TMP/fuenfzig.gpl"
run --import-palettes "$E2E_TMP/fuenfzig.gpl"
expect 0 '^48 Farben übernommen, 2 ausgelassen\.$' '^$' "import of fifty colours"
[ "$(ini_value 2)" = 7 ] || fail "place 7 of page 1 is CFarbe2: $(ini_value 2)"

# Faults: nothing is written, the message is German.
write_ini
cp "$INI" "$E2E_TMP/before.ini"
CASES=(
    "1|^tintalo: Die Palette aus „$E2E_TMP/fehlt.gpl“ ist nicht lesbar: Die Datei existiert nicht\.$|--import-palettes $E2E_TMP/fehlt.gpl"
    "1|^tintalo: Die Palette aus „$E2E_TMP/alle.gpl“ ist nicht lesbar: Byte 0: Das ist keine ASE-Datei|--import-palettes $E2E_TMP/alle.gpl --format ase"
    "1|^tintalo: Die Farbpaletten konnten nicht nach „$E2E_TMP/fehlt/a.gpl“ exportiert werden: Der Ordner existiert nicht\.$|--export-palettes $E2E_TMP/fehlt/a.gpl"
    "2|^tintalo: zu „-“ fehlt „--format gpl.ase.css.tokens“|--import-palettes -"
    "2|^tintalo: unbekanntes Palettenformat „json“|--export-palettes - --format json"
    "2|^tintalo: das Palettenformat von „a\.txt“ ist unbekannt|--export-palettes a.txt"
    "2|^tintalo: „--export-palettes“ und „--import-palettes“ schließen einander aus|--export-palettes a.gpl --import-palettes b.gpl"
    "2|^tintalo: zur Option „--import-palettes“ fehlt der Wert|--import-palettes"
    "2|^tintalo: „--convert“ und die Palettendateien schließen einander aus|--export-palettes a.gpl --convert red"
)
for row in "${CASES[@]}"; do
    IFS='|' read -r status error args <<<"$row"
    # shellcheck disable=SC2086
    run $args
    expect "$status" '^$' "$error" "$args"
    cmp -s "$INI" "$E2E_TMP/before.ini" || fail "$args changed the settings file"
done
# A settings file without write permission is refused as by the window's save, root or not.
chmod a-w "$INI"
run --import-palettes "$E2E_TMP/drei.gpl"
expect 1 '^$' '^tintalo: Die Farbpaletten konnten nicht in „.*tintalo\.ini“ gespeichert werden: Die Datei ist schreibgeschützt\.$' "read-only settings file"
cmp -s "$INI" "$E2E_TMP/before.ini" || fail "the read-only settings file changed"
echo "palette commands: every check passed"
