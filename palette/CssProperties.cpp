// CSS custom properties: "--name: value" declarations anywhere in a style sheet, whose values
// are read by the CSS colour module; a :root block of them written, a comment before each page.
#include <string>

#include "core/CssColor.h"
#include "palette/ExchangeDetail.h"

namespace palette::exchange::detail {

namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Walks a style sheet: comments and strings are passed over as wholes.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ >= text_.size(); }
    std::size_t At() const { return at_; }
    char Peek() const { return text_[at_]; }
    bool AtComment() const { return text_.substr(at_, 2) == "/*"; }
    // Passes a comment; false when it is not closed.
    bool SkipComment() {
        const std::size_t end = text_.find("*/", at_ + 2);
        at_ = end == std::string_view::npos ? text_.size() : end + 2;
        return end != std::string_view::npos;
    }
    // Passes a string; one that a line end or the file's end cuts off ends there, as in CSS.
    void SkipString() {
        const char quote = text_[at_++];
        while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n') {
            at_ += text_[at_] == '\\' && at_ + 1 < text_.size() ? 2 : 1;
        }
        if (at_ < text_.size() && text_[at_] == quote)
            ++at_;
    }
    void Skip(std::size_t count) { at_ += count; }
    std::string_view Between(std::size_t from, std::size_t to) const {
        return text_.substr(from, to - from);
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The text of a declaration's value up to its ';' or '}' outside brackets, without comments
// and "!important"; leaves the scanner on that ';' or '}'. Empty optional: a comment not closed.
std::optional<std::string> TakeValue(Scanner& scan) {
    std::string value;
    int depth = 0;
    while (!scan.AtEnd()) {
        const char c = scan.Peek();
        if (scan.AtComment()) {
            if (!scan.SkipComment())
                return std::nullopt;
            value += ' ';
            continue;
        }
        if (c == '"' || c == '\'') {
            const std::size_t from = scan.At();
            scan.SkipString();
            value += scan.Between(from, scan.At());
            continue;
        }
        if (depth == 0 && (c == ';' || c == '}'))
            break;
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        if ((c == ')' || c == ']' || c == '}') && depth > 0)
            --depth;
        value += c;
        scan.Skip(1);
    }
    if (const std::size_t bang = value.rfind('!'); bang != std::string::npos) {
        std::string_view flag = std::string_view(value).substr(bang + 1);
        while (!flag.empty() && IsSpace(flag.front()))
            flag.remove_prefix(1);
        if (flag.starts_with("important"))
            value.erase(bang);
    }
    return value;
}

bool IsCustomName(std::string_view name) {
    for (const char c : name) {
        if (!IsNameChar(c))
            return false;
    }
    return !name.empty();
}

}  // namespace

ReadResult ReadCss(std::string_view bytes) {
    Scanner scan(bytes);
    ReadResult result;
    // Whether the scanner stands where a declaration may start: after '{' or ';' (or at the
    // start, for the text of a style attribute), with only blanks and comments since.
    bool declarationMayStart = true;
    while (!scan.AtEnd()) {
        const char c = scan.Peek();
        if (scan.AtComment()) {
            const std::size_t at = scan.At();
            if (!scan.SkipComment())
                return Failure(LineOf(bytes, at), "Der Kommentar wird nicht geschlossen.");
            continue;
        }
        if (c == '\0')
            return Failure(LineOf(bytes, scan.At()), "Die Datei enthält ein NUL-Zeichen.");
        if (IsSpace(c)) {
            scan.Skip(1);
            continue;
        }
        if (c == '"' || c == '\'') {
            scan.SkipString();
            declarationMayStart = false;
            continue;
        }
        if (c == '{' || c == ';' || c == '}') {
            scan.Skip(1);
            declarationMayStart = true;
            continue;
        }
        if (!declarationMayStart || bytes.substr(scan.At(), 2) != "--") {
            scan.Skip(1);
            declarationMayStart = false;
            continue;
        }
        const std::size_t nameAt = scan.At() + 2;
        std::size_t nameEnd = nameAt;
        while (nameEnd < bytes.size() && IsNameChar(bytes[nameEnd]))
            ++nameEnd;
        scan.Skip(nameEnd - scan.At());
        declarationMayStart = false;
        while (!scan.AtEnd() && (IsSpace(scan.Peek()) || scan.AtComment())) {
            const std::size_t at = scan.At();
            if (IsSpace(scan.Peek()))
                scan.Skip(1);
            else if (!scan.SkipComment())
                return Failure(LineOf(bytes, at), "Der Kommentar wird nicht geschlossen.");
        }
        if (scan.AtEnd() || scan.Peek() != ':' || nameEnd == nameAt)
            continue;  // a selector such as "--x {", not a declaration
        scan.Skip(1);
        const std::size_t valueAt = scan.At();
        const std::optional<std::string> value = TakeValue(scan);
        if (!value)
            return Failure(LineOf(bytes, valueAt), "Der Kommentar wird nicht geschlossen.");
        const core::css::ReadResult color = core::css::Read(*value);
        if (color.ok)
            result.swatches.push_back(
                {color.color & 0xFFFFFF, Utf8(bytes.substr(nameAt, nameEnd - nameAt))});
    }
    result.ok = true;
    return result;
}

std::string WriteCss(const std::vector<Page>& pages) {
    std::string out = ":root {\n";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::string comment = Utf8(pages[p].name);
        for (std::size_t at; (at = comment.find("*/")) != std::string::npos;)
            comment.replace(at, 2, "* /");
        if (p > 0)
            out += '\n';
        out += "    /* ";
        out += comment;
        out += " */\n";
        for (std::size_t s = 0; s < pages[p].swatches.size(); ++s) {
            const Swatch& swatch = pages[p].swatches[s];
            const std::string name = IsCustomName(swatch.name)
                                         ? swatch.name
                                         : SwatchName(static_cast<int>(p), static_cast<int>(s));
            out += "    --" + name + ": " + LowerHex(swatch.color) + ";\n";
        }
    }
    return out + "}\n";
}

}  // namespace palette::exchange::detail
