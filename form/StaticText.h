// Texts put together at compile time and kept in static storage, such as the names of
// numbered controls: nothing is allocated or built for them when the program starts.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace form {

// A short text put together at compile time, such as a name with a number in it.
class ShortText {
public:
    constexpr ShortText& operator<<(std::string_view text) {
        for (const char c : text)
            chars_.at(size_++) = c;
        return *this;
    }
    constexpr ShortText& operator<<(int number) {  // not negative
        char digits[12] = {};
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number > 0);
        while (count > 0)
            chars_.at(size_++) = digits[--count];
        return *this;
    }
    constexpr std::string_view view() const { return {chars_.data(), size_}; }

private:
    std::array<char, 40> chars_ = {};
    std::size_t size_ = 0;
};

// The texts make(1) .. make(Count) in static storage, packed one after the other. Only their
// places are kept beside them, no pointers, so nothing of them is relocated at start.
template <auto Make, int Count>
class TextSeries {
    // Where text n starts; it ends where text n + 1 starts.
    static constexpr std::array<std::uint16_t, Count + 1> kStarts = [] {
        std::array<std::uint16_t, Count + 1> starts = {};
        for (int n = 1; n <= Count; ++n)
            starts[n] = static_cast<std::uint16_t>(starts[n - 1] + Make(n).view().size());
        return starts;
    }();
    static constexpr std::array<char, kStarts[Count]> kChars = [] {
        std::array<char, kStarts[Count]> chars = {};
        for (int n = 1; n <= Count; ++n) {
            const std::string_view text = Make(n).view();
            std::copy(text.begin(), text.end(), chars.begin() + kStarts[n - 1]);
        }
        return chars;
    }();

public:
    // Text n, for 1 <= n <= Count.
    static constexpr std::string_view Text(int n) {
        const std::size_t at = kStarts.at(n - 1);
        return {kChars.data() + at, kStarts.at(n) - at};
    }
};

// A string literal as a template argument.
template <std::size_t N>
struct Literal {
    constexpr Literal(const char (&text)[N]) { std::copy_n(text, N, chars); }
    constexpr std::string_view view() const { return {chars, N - 1}; }
    char chars[N];
};

template <Literal Prefix>
struct PrefixAndNumber {
    constexpr ShortText operator()(int n) const { return ShortText() << Prefix.view() << n; }
};

// The name `Prefix` followed by the number n, for 1 <= n <= Last, in static storage.
template <Literal Prefix, int Last>
constexpr std::string_view Numbered(int n) {
    return TextSeries<PrefixAndNumber<Prefix>{}, Last>::Text(n);
}

}  // namespace form
