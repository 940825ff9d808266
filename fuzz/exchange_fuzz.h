// The checks every palette exchange reader's fuzz target makes: any bytes are read without a
// fault; a file that is refused says why and gives no colours; the colours of a file that is
// read are plain colours, and written in the same format they read back the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "palette/Exchange.h"

namespace fuzz {

inline void Require(bool condition) {
    if (!condition)
        std::abort();
}

inline void CheckReader(palette::exchange::Format format, const std::uint8_t* data,
                        std::size_t size) {
    namespace exchange = palette::exchange;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const exchange::ReadResult read = exchange::Read(format, bytes);
    if (!read.ok) {
        Require(!read.error.empty());
        Require(read.swatches.empty());
        return;
    }
    Require(read.error.empty());
    Require(read.converted <= read.swatches.size());
    for (const exchange::Swatch& swatch : read.swatches)
        Require(swatch.color >= 0 && swatch.color <= 0xFFFFFF);
    const std::vector<exchange::Page> page = {{"Seite", read.swatches}};
    const exchange::ReadResult again = exchange::Read(format, exchange::Write(format, page));
    Require(again.ok);
    Require(again.swatches.size() == read.swatches.size());
    for (std::size_t i = 0; i < read.swatches.size(); ++i)
        Require(again.swatches[i].color == read.swatches[i].color);
}

}  // namespace fuzz
