// Saves two palettes into the settings file in turn until it is killed:
//   palette_saver.exe FILE
// The Windows counterpart of the forked saver of tests/palette/CrashTest.cpp.
#include "palette/Palette.h"
#include "tests/palette/Support.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2)
        return 2;
    try {
        for (;;) {
            palette::Save(argv[1], palette::test::OtherPalette());
            palette::Save(argv[1], palette::test::OtherPalette());
            palette::Save(argv[1], palette::test::NumberedPalette());
        }
    } catch (...) {
        return 1;
    }
}
