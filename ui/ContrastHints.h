// Hints that tell the contrast ratio of swatches against the current colour.
#pragma once

#include <vector>

class TShape;
namespace core {
class SystemColors;
}

namespace ui {

// Gives each of `swatches` a hint with its contrast ratio against `current` and the verdicts
// for normal and large text, renewed whenever either colour changes (also while the hint is
// on screen). System colours are resolved through `sys`, which must outlive the swatches.
void FollowContrast(const TShape* current, const std::vector<TShape*>& swatches,
                    const core::SystemColors& sys);

}  // namespace ui
