#include "palette/Exchange.h"

namespace palette::exchange {

std::optional<Format> FormatFromFileName(std::string_view) {
    return std::nullopt;
}
std::optional<Format> FormatFromWord(std::string_view) {
    return std::nullopt;
}

ReadResult Read(Format, std::string_view) {
    ReadResult result;
    result.error = "Dieses Palettenformat wird noch nicht gelesen.";
    return result;
}

std::string Write(Format, const std::vector<Page>&) {
    return {};
}

}  // namespace palette::exchange
