#include "core/CssColor.h"

namespace core::css {

ReadResult Read(std::string_view text) {
    ReadResult result;
    result.reason = "Kein CSS-Farbwert";
    (void)text;
    return result;
}

std::string Write(TColor color, Notation notation) {
    (void)notation;
    return ColorToHTML(color);
}

}  // namespace core::css
