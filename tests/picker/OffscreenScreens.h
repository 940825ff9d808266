// The offscreen desktop of the picker tests: screen "Links" at 0,0 (scale 1) and screen
// "Rechts" to its right (scale 2), both 800 x 600 logical pixels.
#pragma once

namespace picker_test {

inline constexpr char kScreensJson[] = R"({
  "screens": [
    {"name": "Links", "x": 0, "y": 0, "width": 800, "height": 600, "dpr": 1.0},
    {"name": "Rechts", "x": 800, "y": 0, "width": 800, "height": 600, "dpr": 2.0}
  ]
})";

}  // namespace picker_test
