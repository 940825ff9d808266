// What the readers and writers of the exchange formats share. Private to palette/.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "palette/Exchange.h"

namespace palette::exchange::detail {

ReadResult ReadGpl(std::string_view bytes);
ReadResult ReadAse(std::string_view bytes);
ReadResult ReadCss(std::string_view bytes);
ReadResult ReadTokens(std::string_view bytes);
std::string WriteGpl(const std::vector<Page>& pages);
std::string WriteAse(const std::vector<Page>& pages);
std::string WriteCss(const std::vector<Page>& pages);
std::string WriteTokens(const std::vector<Page>& pages);

// text as UTF-8: valid sequences kept, every other byte taken as a Latin-1 character.
std::string Utf8(std::string_view text);

// "Zeile 3" of the byte at offset (lines end with LF).
std::string LineOf(std::string_view text, std::size_t offset);

// A failed read: where (e.g. "Zeile 3", "Byte 120") and why.
ReadResult Failure(std::string_view where, std::string_view why);

// "#3366cc" of a plain colour.
std::string LowerHex(core::TColor color);

// The channel 0..255 of a fraction 0..1, rounded, clamped.
int Channel(double fraction);

// The fewest decimals (at most four) of channel / 255 that give the channel back.
std::string Fraction(int channel);

// The shortest decimal text of a number that reads back to it, whatever the locale.
std::string Decimal(double value);

}  // namespace palette::exchange::detail
