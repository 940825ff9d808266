# The built tintalo.exe as a file: it needs no DLL but Windows' own, and it carries its
# version information and its manifest where Windows looks for them.
# Usage: check_exe.sh tintalo.exe objdump version
set -euo pipefail
EXE=${1:?usage: check_exe.sh tintalo.exe objdump version}
OBJDUMP=${2:?}
VERSION=${3:?}

fail() { echo "FAIL: $*" >&2; exit 1; }

# Windows' own DLLs that the program may import; a DLL of the compiler's runtime
# (libstdc++, libgcc, winpthread) would have to lie beside the exe.
system_dlls="advapi32 comctl32 comdlg32 gdi32 imm32 kernel32 msvcrt ole32 oleacc oleaut32 shcore shell32
    shlwapi user32 uxtheme version"
imports=$("$OBJDUMP" -p "$EXE" | awk '/DLL Name:/ { print tolower($3) }')
[ -n "$imports" ] || fail "no imports found in $EXE"
for dll in $imports; do
    grep -qw "${dll%.dll}" <<<"$system_dlls" || fail "imports $dll, which Windows does not bring"
done

# The version information (UTF-16 strings in resource type 16); the German description
# shows whether the resource compiler read the UTF-8 source as such.
strings=$(wrestool -x --raw --type=16 --name=1 "$EXE" | iconv -c -f UTF-16LE -t UTF-8 |
    tr '\0' '\n')
for value in "Korvanet Tintalo" "Farbwerkzeug für Webdesigner" "$VERSION" "tintalo.exe"; do
    grep -qxF "$value" <<<"$strings" || fail "version information lacks '$value'"
done

# The manifest of a program is resource type 24, id 1; elsewhere Windows ignores it.
manifest=$(wrestool -x --raw --type=24 --name=1 "$EXE") || fail "no manifest with id 1"
grep -q "<dpiAwareness[^>]*>PerMonitorV2<" <<<"$manifest" || fail "manifest without PerMonitorV2"
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$manifest" ||
    fail "manifest without the common controls 6"
echo "PASS"
