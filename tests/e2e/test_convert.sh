#!/usr/bin/env bash
# tintalo --convert as a table: arguments and standard input, the exit status, the lines on
# stdout and what stderr says. It runs without any display.
#
#   test_convert.sh path/to/tintalo            the Linux program
#   test_convert.sh --wine path/to/tintalo.exe the exe under wine (WINEPREFIX set)
set -uo pipefail

RUN=()
if [ "${1:-}" = --wine ]; then
    shift
    RUN=(wine)
fi
EXE=${1:?path to the program}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
failures=0

# check STATUS STDOUT STDERR ARG...: standard input is $INPUT (empty when unset). STDOUT is
# the exact output; STDERR a bash regex on the whole of it (^$: nothing). Windows line ends
# are taken as "\n".
check() {
    local status=$1 out=$2 err=$3
    shift 3
    local got=0
    printf '%s' "${INPUT:-}" | env -u DISPLAY -u WAYLAND_DISPLAY "${RUN[@]}" "$EXE" "$@" \
        >"$TMP/out" 2>"$TMP/err" || got=$?
    local stdout stderr
    stdout=$(tr -d '\r' <"$TMP/out")
    stderr=$(tr -d '\r' <"$TMP/err")
    if [ "$got" != "$status" ] || [ "$stdout" != "$out" ] || ! [[ $stderr =~ $err ]]; then
        failures=$((failures + 1))
        {
            printf 'FAIL: tintalo'
            printf ' %q' "$@"
            printf ' <<< %q\n' "${INPUT:-}"
            printf '  status %s (expected %s)\n  stdout:\n%s\n  expected:\n%s\n  stderr:\n%s\n' \
                "$got" "$status" "$stdout" "$out" "$stderr"
        } >&2
    fi
}

MORE=$'\nMehr dazu mit „tintalo --help“\\.$'

# Texts as arguments, in every format.
check 0 '#3366CC' '^$' --convert 'rgb(51 102 204)'
check 0 $'#663399\n#3366CC\n#FF5843' '^$' --convert rebeccapurple '#36c' 'oklch(0.7 0.4 30)'
check 0 'RGB(51,102,204)' '^$' --convert --format rgb 'hsl(220 60% 50%)'
check 0 $'clRed\n$00CC6633' '^$' --format=tcolor --convert red '  #3366cc ;'
check 0 'rgb(51 102 204)' '^$' --convert --format css-rgb 'color(srgb 0.2 0.4 0.8)'
check 0 'hsl(319.7 33.0% 45.1%)' '^$' --convert --format css-hsl 'hwb(320 30% 40%)'
check 0 'hwb(220 20% 20%)' '^$' --convert --format css-hwb '#36c'
check 0 'oklch(0.532 0.168 262.293)' '^$' --convert --format css-oklch '#3366CC80'
check 0 '#FF0000' '^$' --convert -- red
# Lines of standard input, good and bad: one line out for each, an empty one where the text
# is not a colour, its reason with the line number on stderr, status 1.
INPUT=$'red\nrgb(1 2\r\n  #36c ;\r\n\ngrün\nlab(0% 0 0 1)\ncolor(display-p3 1 0 0)'
check 1 $'#FF0000\n\n#3366CC\n\n\n\n#FF0B0C' \
    "^tintalo: Zeile 2: „rgb\\(1 2“: Schließende Klammer fehlt \\(bei Zeichen 8\\)
tintalo: Zeile 4: „“: Kein Farbwert: der Text ist leer \\(bei Zeichen 1\\)
tintalo: Zeile 5: „grün“: Unbekannter Farbname „grün“ \\(bei Zeichen 1\\)
tintalo: Zeile 6: „lab\\(0% 0 0 1\\)“: Zu viele Werte \\(bei Zeichen 12\\)$" --convert
INPUT=$'hsl(220 60% 50%)\n' check 0 '#3366CC' '^$' --convert
INPUT='' check 0 '' '^$' --convert
# Bad texts as arguments.
check 1 $'\n#000000' "^tintalo: „currentColor“: „currentColor“ ist keine feste Farbe und wird nicht unterstützt \\(bei Zeichen 1\\)$" \
    --convert currentColor transparent
check 1 '' '^tintalo: „color-mix\(in srgb, red, blue\)“: „color-mix\(\)“ wird nicht unterstützt' \
    --convert 'color-mix(in srgb, red, blue)'
# Wrong arguments.
check 2 '' "^tintalo: unbekanntes Format „bogus“ \\(erlaubt: html, rgb, tcolor, css-rgb, css-hsl, css-hwb, css-oklch\\)$MORE" \
    --convert --format bogus red
check 2 '' "^tintalo: zur Option „--format“ fehlt der Wert$MORE" --convert red --format
check 2 '' "^tintalo: „--format“ gilt nur zusammen mit „--convert“$MORE" --format html red
check 2 '' "^tintalo: unbekannte Option „--bogus“ zu „--convert“$MORE" --convert --bogus red

# The rest of the command line works alike on both programs, also without a display: run from
# a copy beside a settings file of its own, so an import writes only there. File names are
# relative, so that the exe reads them as the Linux program does.
mkdir "$TMP/copy"
cp "$EXE" "$TMP/copy/"
EXE="$TMP/copy/$(basename "$EXE")"
cd "$TMP/copy" || exit 1
printf '[CFarben]\r\nCFarbe1=255\r\nCFarbe2=16711680\r\n' >tintalo.ini
check 0 'Korvanet Tintalo 3.0.5' '^$' --version
check 2 '' "^tintalo: unbekannte Option „--farbe“$MORE" --farbe
# Exported twice: the second export replaces the first.
echo alt >alle.gpl
check 0 '48 Farben nach „alle.gpl“ exportiert.' '^$' --export-palettes alle.gpl
check 0 '48 Farben nach „alle.gpl“ exportiert.' '^$' --export-palettes alle.gpl
[ "$(grep -v '^#' alle.gpl | head -n 4 | tr -d '\r')" = $'GIMP Palette\nName: Tintalo\nColumns: 6\n255   0   0\tpalette-1-01' ] ||
    { failures=$((failures + 1)); printf 'FAIL: exported palette:\n%s\n' "$(head -n 4 alle.gpl)" >&2; }
INPUT=$'GIMP Palette\n0 255 0\tgruen\n' check 0 '1 Farbe übernommen, 0 ausgelassen.' '^$' \
    --import-palettes - --format gpl
grep -qx 'CFarbe1=65280' <(tr -d '\r' <tintalo.ini) ||
    { failures=$((failures + 1)); printf 'FAIL: the import saved:\n%s\n' "$(cat tintalo.ini)" >&2; }
check 1 '' '^tintalo: .*fehlt\.gpl.*existiert nicht' --import-palettes fehlt.gpl

if [ "$failures" -gt 0 ]; then
    echo "$failures case(s) failed" >&2
    exit 1
fi
echo "PASS"
