#!/usr/bin/env bash
# The real program as a screen reader sees it over AT-SPI, on a private session bus with its
# own accessibility bus: every object has a German name, our own controls their roles, every
# swatch reads its colour, and a new colour is announced and read at once. Then the keys of a
# swatch that a screen reader focused, with the real clipboard.
#
#   test_accessibility.sh path/to/tintalo
# The accessibility bus keeps its socket in XDG_RUNTIME_DIR: one of its own for each run,
# given to the session bus that starts it.
if [ -z "${TINTALO_PRIVATE_SESSION:-}" ]; then
    runtime=$(mktemp -d)
    status=0
    TINTALO_PRIVATE_SESSION=1 XDG_RUNTIME_DIR=$runtime dbus-run-session -- bash "$0" "$@" ||
        status=$?
    rm -rf "$runtime"
    exit "$status"
fi
source "$(dirname "$0")/lib.sh"
TREE_PY="$(dirname "$0")/atspi_tree.py"
# Debian's python with its pyatspi, not another one on the PATH.
PYTHON=/usr/bin/python3

start_xvfb
# Qt's bridge otherwise waits for a screen reader to switch accessibility on.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app

tree() { "$PYTHON" "$TREE_PY" dump || fail "could not read the accessible tree"; }

# Fails unless the tree $TREE has a line starting with the tab-separated fields given.
expect_line() {
    local want
    want=$(printf '%s\t' "$@")
    grep -qF -- "$want" <<<"$TREE"$'\t' || fail "no accessible object: ${want//$'\t'/ | }"
}

TREE=$(tree)
[ "$(wc -l <<<"$TREE")" -gt 150 ] || fail "the tree is too small: $TREE"

# Every object has a name; the only exceptions are the item lists inside the drop-downs.
unnamed=$(awk -F'\t' '$2 == "" && $1 != "list"' <<<"$TREE")
[ -z "$unnamed" ] || fail "objects without a name: $unnamed"

# role | name | text (the swatch's colour) | first line of the description
expect_line "filler" "Korvanet Tintalo $APP_VERSION"
expect_line "color chooser" "Aktuelle Farbe" "#000000" "Aktuelle Farbe"
expect_line "color chooser" "Palette 1, Farbe 5" "#000000"
expect_line "color chooser" "Palette 4, Farbe 12" "#000000"
expect_line "color chooser" "Farbverlauf, Stufe 7" "#6F6F6F"
expect_line "color chooser" "Ablage 3" "#FFFFFF"
expect_line "color chooser" "Mischfarbe" "#7E7E7E" "Mischfarbe"
expect_line "color chooser" "Farbprobe" "#2252C1" "Kontrast zur aktuellen Farbe: 3:1"
expect_line "color chooser" "Kontrastfarbe 1" "#FFFFFF" "Kontrast zur aktuellen Farbe: 21:1"
expect_line "push button" "Vorschau (Anklicken, um Farbe zu übernehmen)" "#000000"
expect_line "label" "Farbpaletten"
expect_line "label" "Ablage"
expect_line "scroll bar" "Farbintensität Kanal Rot"
expect_line "text" "Wert Kanal Grün" "0"
expect_line "text" "HTML-Wert der aktuellen Farbe" "#000000"
expect_line "text" "HTML-Wert Kontrastfarbe 2" "#FF00FF"
expect_line "push button" "In die Zwischenablage kopieren"
expect_line "push button" "Farbpaletten speichern"
web=$(grep -F $'push button\tBesuchen Sie uns im Internet' <<<"$TREE") || fail "no web button"
[[ $web == *Press* ]] || fail "the web button cannot be pressed: $web"

# All 95 swatches read as "#RRGGBB" (those with keys of their own are colour choosers); the
# magnifier is the only other picture.
HEX='[0-9A-F]'
CODE="^#$HEX$HEX$HEX$HEX$HEX$HEX\$"  # awk without intervals
swatches=$(awk -F'\t' -v code="$CODE" '$3 ~ code && ($1 == "image" || $1 == "color chooser" || $1 == "push button")' <<<"$TREE" | wc -l)
[ "$swatches" = 95 ] || fail "$swatches swatches read their colour, expected 95"
others=$(awk -F'\t' -v code="$CODE" '$1 == "image" && $3 !~ code {print $2}' <<<"$TREE")
[ "$others" = "Klicken Sie hier und ziehen Sie den Mauszeiger bei gedrückter Maustaste auf den Zielpunkt" ] ||
    fail "pictures without a colour: $others"

# A typed colour: the swatches announce their new code, and the tree reads it.
"$PYTHON" "$TREE_PY" watch 8 >"$E2E_TMP/events" 2>"$E2E_TMP/watch.log" &
WATCH=$!
E2E_PIDS+=("$WATCH")
for _ in $(seq 400); do grep -q '^ready$' "$E2E_TMP/events" && break; sleep 0.05; done
grep -q '^ready$' "$E2E_TMP/events" || fail "the event listener did not start: $(cat "$E2E_TMP/watch.log")"
sleep 0.5
click_at 60 267
xdotool type --delay 30 336699
wait "$WATCH" || fail "the event listener failed: $(cat "$E2E_TMP/watch.log")"
for event in $'Aktuelle Farbe\t#336699' $'Kontrastfarbe 1\t#CC9966'; do
    grep -qxF "$event" "$E2E_TMP/events" || fail "not announced: $event; heard: $(cat "$E2E_TMP/events")"
done
# The probe keeps its colour: only its description changes.
! grep -q $'^Farbprobe\t' "$E2E_TMP/events" || fail "the probe announced a colour it did not get"

TREE=$(tree)
expect_line "color chooser" "Aktuelle Farbe" "#336699"
expect_line "color chooser" "Kontrastfarbe 1" "#CC9966" "Kontrast zur aktuellen Farbe: 2,4:1"
expect_line "color chooser" "Farbprobe" "#2252C1" "Kontrast zur aktuellen Farbe: 1,1:1"
# A screen reader focuses a swatch; an arrow key moves on, Ctrl+V drops a code from the
# clipboard, Enter makes it current, Ctrl+C copies a code; the mix takes no paste.
focus() { "$PYTHON" "$TREE_PY" focus "$1" || fail "could not focus $1"; sleep 0.2; }
clipboard() { printf '%s' "$1" | xclip -selection clipboard; sleep 0.2; }
focus "Palette 1, Farbe 3"
xdotool key Right
clipboard "#8833aa"
xdotool key ctrl+v
sleep 0.3
xdotool key Return
sleep 0.3
focus "Mischfarbe"
clipboard "#112233"
xdotool key ctrl+v
sleep 0.3
focus "Farbverlauf, Stufe 7"
xdotool key ctrl+c
sleep 0.3
copied=$(xclip -o -selection clipboard)
[ "$copied" = "#6F6F6F" ] || fail "Ctrl+C on a gradient step copied '$copied'"
# Tab leaves the strip and Shift+Tab comes back to the step last focused.
xdotool key Tab shift+Tab ctrl+c
sleep 0.3
copied=$(xclip -o -selection clipboard)
[ "$copied" = "#6F6F6F" ] || fail "Shift+Tab did not come back to the gradient step: '$copied'"
TREE=$(tree)
expect_line "color chooser" "Palette 1, Farbe 5" "#8833AA"
expect_line "color chooser" "Aktuelle Farbe" "#8833AA"
expect_line "text" "HTML-Wert der aktuellen Farbe" "#8833AA"
expect_line "color chooser" "Mischfarbe" "#7E7E7E"

# A swatch's keys are actions with their key bindings, told in its description; the
# magnifier's description tells its keys. An action does what its key does.
described=$("$PYTHON" "$TREE_PY" describe "Palette 2, Farbe 1") || fail "no description: $described"
for want in "Eingabetaste: Zur aktuellen Farbe machen" $'Zur aktuellen Farbe machen\t' \
    $'Farbwert kopieren\t' $'Farbe einfügen\t'; do
    grep -qF -- "$want" <<<"$described" || fail "the swatch lacks '$want': $described"
done
described=$("$PYTHON" "$TREE_PY" describe "Klicken Sie hier und ziehen Sie den Mauszeiger bei gedrückter Maustaste auf den Zielpunkt") ||
    fail "no description of the magnifier: $described"
for want in Leertaste Pfeiltasten Escape; do
    grep -qF -- "$want" <<<"$described" || fail "the magnifier's description lacks $want: $described"
done
clipboard "#445566"
"$PYTHON" "$TREE_PY" act "Ablage 2" "Farbe einfügen" || fail "could not paste on Ablage 2"
sleep 0.3
"$PYTHON" "$TREE_PY" act "Ablage 2" "Zur aktuellen Farbe machen" || fail "could not make Ablage 2 current"
sleep 0.3
TREE=$(tree)
expect_line "color chooser" "Ablage 2" "#445566"
expect_line "color chooser" "Aktuelle Farbe" "#445566"
echo "PASS"
