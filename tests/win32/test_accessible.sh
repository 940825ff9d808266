# What a screen reader reads of tintalo.exe under wine, through MSAA: the swatches with keys
# of their own and the magnifier are push buttons with a description of their keys and the
# key Enter as their default action; a swatch's value is its HTML code, a contrast colour's
# description starts with its ratio, as does the hint the mouse shows over it; the mixer's and
# the gradient's ends are named by place.
# Usage: test_accessible.sh tintalo.exe msaa_probe.exe
source "$(dirname "$0")/lib.sh"
PROBE=${2:?usage: test_accessible.sh tintalo.exe msaa_probe.exe}

CURRENT=(81 48)  # AnzeigeFarbe
ROLE_PUSHBUTTON=43

probe() { wine "$PROBE" "$@" 2>>"$E2E_TMP/probe.log" | tr -d '\r'; }
# Fails unless the description of control $1 has each of the lines given.
expect_described() {
    local name=$1 read
    shift
    read=$(probe describe "$name") || fail "MSAA does not read '$name': $(cat "$E2E_TMP/probe.log")"
    for want in "$@"; do
        grep -qF -- "$want" <<<"$read" || fail "'$name' lacks '$want': $read"
    done
}

start_wine_display
set_dpi 96
cat >"$E2E_TMP/tintalo.ini" <<'INI'
[CFarben]
CFarbe5=10053171
INI
start_app "$E2E_TMP/tintalo.ini"

expect_described "Palette 1, Farbe 5" "role $ROLE_PUSHBUTTON" "value #336699" \
    "description Eingabetaste: Zur aktuellen Farbe machen; Strg+C: Farbwert kopieren; Strg+V: Farbe einfügen" \
    "action Zur aktuellen Farbe machen"
expect_described "Mischfarbe" "role $ROLE_PUSHBUTTON" "value #7E7E7E" \
    "description Mischfarbe" "Strg+C: Farbwert kopieren" "action Zur aktuellen Farbe machen"
expect_described "Kontrastfarbe 1" "description Kontrast zur aktuellen Farbe: 21:1" "Strg+C"
expect_described "Klicken Sie hier und ziehen Sie den Mauszeiger bei gedrückter Maustaste auf den Zielpunkt" \
    "role $ROLE_PUSHBUTTON" "Leertaste oder Eingabetaste" "Pfeiltasten" "Escape" \
    "action Farbe vom Bildschirm aufnehmen"
for name in "Mischer: erste Farbe" "Mischer: zweite Farbe" "Farbverlauf: Anfangsfarbe" \
    "Farbverlauf: Endfarbe"; do
    expect_described "$name" "role $ROLE_PUSHBUTTON"
done

# The default action does what Enter does: the swatch's colour becomes current.
expect_pixel "${CURRENT[@]}" "#000000" "the current colour at start"
probe act "Palette 1, Farbe 5" || fail "the default action failed: $(cat "$E2E_TMP/probe.log")"
expect_pixel "${CURRENT[@]}" "#336699" "the current colour after the default action of CFarbe5"

# The mouse's hint over a contrast colour tells its ratio: it opens below the pointer.
TIP=(430 95)        # inside that hint, right of its text; the area's background without it
TIP_BACK="#FFFFFF"  # the background of wine's tooltips
[ "$(window_pixel "${TIP[@]}")" != "$TIP_BACK" ] || fail "a hint shows before the pointer rests"
xdotool mousemove --window "$WIN" 266 37 sleep 0.3 mousemove --window "$WIN" 267 38
expect_pixel "${TIP[@]}" "$TIP_BACK" "the place of the hint over Kontrastfarbe 1"

close_app
wait_exit "$APP_PID"
[ "$STATUS" = 0 ] || fail "tintalo.exe ended with status $STATUS"
echo "PASS"
