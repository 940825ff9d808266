// Texts put together at compile time and kept in static storage, such as the names of
// numbered controls: nothing is allocated or built for them when the program starts.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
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

// The texts make(1) .. make(Count) in static storage, packed one after the other, each
// followed by a NUL.
template <auto Make, int Count>
class TextSeries {
    static constexpr std::size_t kSize = [] {
        std::size_t size = 0;
        for (int n = 1; n <= Count; ++n)
            size += Make(n).view().size() + 1;
        return size;
    }();
    static constexpr std::array<char, kSize> kChars = [] {
        std::array<char, kSize> chars = {};
        std::size_t at = 0;
        for (int n = 1; n <= Count; ++n) {
            const std::string_view text = Make(n).view();
            std::copy(text.begin(), text.end(), chars.begin() + at);
            at += text.size() + 1;
        }
        return chars;
    }();

public:
    // Text n, for 1 <= n <= Count.
    static constexpr std::array<std::string_view, Count> kTexts = [] {
        std::array<std::string_view, Count> texts = {};
        std::size_t at = 0;
        for (int n = 1; n <= Count; ++n) {
            texts[n - 1] = {kChars.data() + at, Make(n).view().size()};
            at += texts[n - 1].size() + 1;
        }
        return texts;
    }();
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
    return TextSeries<PrefixAndNumber<Prefix>{}, Last>::kTexts.at(n - 1);
}

}  // namespace form
