#include "core/Contrast.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// An sRGB channel (0..255) on the linear scale (0..1).
double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

constexpr double kThresholds[] = {3.0, 4.5, 7.0};

}  // namespace

double RelativeLuminance(TColor rgb) {
    return 0.2126 * Linear(GetRValue(rgb)) + 0.7152 * Linear(GetGValue(rgb)) +
           0.0722 * Linear(GetBValue(rgb));
}

double ContrastRatio(TColor a, TColor b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ContrastLevel LevelOf(double ratio, TextSize size) {
    const double aa = size == TextSize::Normal ? 4.5 : 3.0;
    const double aaa = size == TextSize::Normal ? 7.0 : 4.5;
    if (ratio >= aaa)
        return ContrastLevel::AAA;
    return ratio >= aa ? ContrastLevel::AA : ContrastLevel::Insufficient;
}

std::string FormatContrastRatio(double ratio) {
    long tenths = std::lround(ratio * 10);
    for (double threshold : kThresholds) {
        if (ratio < threshold && tenths >= std::lround(threshold * 10))
            tenths = static_cast<long>(std::floor(ratio * 10));
    }
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += ',' + std::to_string(tenths % 10);
    return text + ":1";
}

std::string_view VerdictText(ContrastLevel level) {
    switch (level) {
        case ContrastLevel::AAA:
            return "AAA erfüllt";
        case ContrastLevel::AA:
            return "AA erfüllt";
        case ContrastLevel::Insufficient:
            break;
    }
    return "nicht ausreichend";
}

std::string ContrastHint(TColor colour, TColor current) {
    const double ratio = ContrastRatio(colour, current);
    std::string hint = "Kontrast zur aktuellen Farbe: " + FormatContrastRatio(ratio);
    hint += "\nNormaler Text: ";
    hint += VerdictText(LevelOf(ratio, TextSize::Normal));
    hint += "\nGroßer Text: ";
    hint += VerdictText(LevelOf(ratio, TextSize::Large));
    return hint;
}

}  // namespace core
