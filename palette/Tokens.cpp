// Design tokens (the W3C community group's JSON format): colour tokens in nested groups, their
// $type their own or a group's, their $value an object {colorSpace, components, alpha, hex}, a
// CSS colour text or a reference "{group.token}" to another token.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "core/CssColor.h"
#include "palette/ExchangeDetail.h"
#include "palette/Pages.h"

namespace palette::exchange::detail {

namespace {

using Json = nlohmann::json;

// A group or token: an object of the file.
struct Node {
    // Index into Collector::nodes; -1 marks the root, which is node 0.
    int parent = -1;
    std::string key;
    std::string type;  // its own $type
    // kNone means that no $value was seen, which is how a group is told from a token. kOther
    // stands for a number, boolean, null or array, which ColorOf rejects.
    enum class Value { kNone, kText, kObject, kOther } value = Value::kNone;
    std::string text;
    std::string space;
    std::vector<std::string> components;  // decimal texts or "none"
    // Turns false once "components" is no array or holds something other than numbers and "none".
    // A missing array leaves it true, so users must check the count as well.
    bool componentsRead = true;
    std::string hex;
};

// Collects the nodes while the parser reads the file, without building its tree: the parse
// costs time and memory in proportion to the file.
class Collector {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // In the order in which the objects open in the file, so a parent has a lower index than its
    // children. Growth moves the nodes; links between them are therefore indices, not pointers.
    std::vector<Node> nodes;
    // The parent index consists of digits only, so the first colon ends it even when the key
    // contains colons: "red" inside node 1 is "1:red".
    std::unordered_map<std::string, int> children;  // "parent:key" -> node
    // Zero-based byte offset of the syntax error, meaningful only after parse_error was called.
    std::size_t errorAt = 0;
    bool rootNotObject = false;

    bool null() { return Scalar(nullptr, nullptr); }
    bool boolean(bool) { return Scalar(nullptr, nullptr); }
    bool number_integer(number_integer_t value) { return Number(static_cast<double>(value)); }
    bool number_unsigned(number_unsigned_t value) { return Number(static_cast<double>(value)); }
    bool number_float(number_float_t value, const string_t&) { return Number(value); }
    bool string(string_t& value) { return Scalar(&value, nullptr); }
    bool binary(binary_t&) { return Scalar(nullptr, nullptr); }
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& key) {
        // Stays in the frame until the next key, so the Scalar or Open call that follows knows
        // which member its value belongs to.
        frames_.back().key = std::move(key);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        // The parser counts the bytes it has read, including the offending one: position 5 means
        // offset 4.
        errorAt = position > 0 ? position - 1 : 0;
        return false;
    }

private:
    // What the innermost open bracket means: a group or token, the object under $value, its
    // components array, or content to ignore. Whatever opens inside kSkip is kSkip again, so a
    // "$value" deep in an ignored object has no effect.
    enum class Role { kNode, kValue, kComponents, kSkip };
    struct Frame {
        Role role;
        int node;
        std::string key;
    };
    // One frame for each open bracket: every Open that returns true pushes one and the matching
    // Close pops it.
    std::vector<Frame> frames_;

    bool Number(double value) { return Scalar(nullptr, &value); }

    // Files a single value under the current key of the innermost frame. At most one pointer is
    // set; both are null for null, booleans and binary data. Returning false stops the parser.
    bool Scalar(std::string* text, const double* number) {
        if (frames_.empty()) {
            rootNotObject = true;
            return false;
        }
        Frame& frame = frames_.back();
        Node* node = frame.node >= 0 ? &nodes[frame.node] : nullptr;
        switch (frame.role) {
            case Role::kNode:
                // A $value that is not text still marks the node as a token, so a bad colour is
                // reported later instead of passing for a group.
                if (frame.key == "$value") {
                    node->value = text ? Node::Value::kText : Node::Value::kOther;
                    if (text)
                        node->text = std::move(*text);
                } else if (frame.key == "$type" && text) {
                    node->type = std::move(*text);
                }
                break;
            case Role::kValue:
                if (frame.key == "colorSpace" && text)
                    node->space = std::move(*text);
                else if (frame.key == "hex" && text)
                    node->hex = std::move(*text);
                else if (frame.key == "components")
                    node->componentsRead = false;
                // Other members, such as alpha, are dropped here, so transparency does not reach
                // the result.
                break;
            case Role::kComponents:
                if (number)
                    node->components.push_back(Decimal(*number));
                else if (text && *text == "none")
                    node->components.push_back("none");
                else
                    node->componentsRead = false;
                break;
            case Role::kSkip:
                break;
        }
        return true;
    }

    // Chooses the role of the new bracket from the frame around it and that frame's key. Only an
    // object under a key without a leading '$' becomes a node; an array in a group, or an object
    // such as "$extensions", is skipped with all its content.
    bool Open(bool object) {
        if (frames_.empty()) {
            if (!object) {
                rootNotObject = true;
                return false;
            }
            nodes.push_back({});
            frames_.push_back({Role::kNode, 0, {}});
            return true;
        }
        Frame& frame = frames_.back();
        // Copied because the push_back calls below may move the frames and end the validity of the
        // reference.
        const int n = frame.node;
        Role role = Role::kSkip;
        if (frame.role == Role::kNode && frame.key == "$value") {
            nodes[n].value = object ? Node::Value::kObject : Node::Value::kOther;
            role = object ? Role::kValue : Role::kSkip;
        } else if (frame.role == Role::kNode && object && !frame.key.starts_with('$')) {
            Node child;
            child.parent = n;
            child.key = frame.key;
            nodes.push_back(std::move(child));
            const int added = static_cast<int>(nodes.size()) - 1;
            // Must run before frames_ grows, since it still reads frame.key. With a repeated key
            // the later object is the one that references find.
            children.insert_or_assign(std::to_string(n) + ":" + frame.key, added);
            frames_.push_back({Role::kNode, added, {}});
            return true;
        } else if (frame.role == Role::kValue && frame.key == "components") {
            role = object ? Role::kSkip : Role::kComponents;
            if (object)
                nodes[n].componentsRead = false;
        } else if (frame.role == Role::kComponents) {
            // A bracket nested in the array is no component, so the whole list counts as
            // unreadable.
            nodes[n].componentsRead = false;
        }
        frames_.push_back({role, n, {}});
        return true;
    }

    bool Close() {
        frames_.pop_back();
        return true;
    }
};

// The CSS function of a colour space, and whether its second and third components are
// percentages there.
struct Space {
    std::string_view name;
    // Ends where the first component goes; ColorOf appends the components and the closing
    // parenthesis.
    std::string_view open;
    bool percentages = false;
};
constexpr Space kSpaces[] = {{"srgb", "color(srgb "},
                             {"srgb-linear", "color(srgb-linear "},
                             {"display-p3", "color(display-p3 "},
                             {"a98-rgb", "color(a98-rgb "},
                             {"prophoto-rgb", "color(prophoto-rgb "},
                             {"rec2020", "color(rec2020 "},
                             {"xyz-d65", "color(xyz-d65 "},
                             {"xyz-d50", "color(xyz-d50 "},
                             {"hsl", "hsl(", true},
                             {"hwb", "hwb(", true},
                             {"lab", "lab("},
                             {"lch", "lch("},
                             {"oklab", "oklab("},
                             {"oklch", "oklch("}};

// Answers questions about a completely parsed file. It keeps a reference to the Collector and
// pointers into its nodes, so the Collector must outlive it and may not gain nodes meanwhile.
class Resolver {
public:
    // Every node's type, its own or the nearest group's, in one pass: a parent comes before
    // its children.
    explicit Resolver(const Collector& file) : file_(file), types_(file.nodes.size()) {
        for (std::size_t n = 0; n < file.nodes.size(); ++n) {
            const Node& node = file.nodes[n];
            // The parent's entry is already final here. For a root with type "color", an untyped
            // group and an untyped token inside it, all three entries point at the root's text.
            types_[n] = !node.type.empty() || node.parent < 0 ? &node.type : types_[node.parent];
        }
    }

    // The type of a token: its own, a group's, or that of the token it refers to.
    const std::string& TypeOf(int n, int hops = 0) const {
        if (!types_[n]->empty())
            return *types_[n];
        const int target = Target(n);
        // References count only when neither the token nor a group around it names a type. A
        // circle of untyped tokens ends at the hop limit with an empty type, so ReadTokens passes
        // over it.
        return target >= 0 && hops < kMaxHops ? TypeOf(target, hops + 1) : *types_[n];
    }

    // The colour of token n, or why not.
    struct Color {
        bool ok = false;
        core::TColor color = 0;
        // True when the colour came from an object outside the direct srgb case, including by way
        // of a reference; ReadTokens counts these.
        bool converted = false;
        std::string error;
    };
    // Follows references first, then tries the value as CSS text, as srgb components, as another
    // colour space and last by its hex text.
    Color ColorOf(int n, int hops = 0) const {
        const Node& node = file_.nodes[n];
        Color result;
        if (node.value == Node::Value::kText && IsReference(node.text)) {
            const int target = Target(n);
            // A reference to a group fails as well, since a group has no value to take over.
            if (target < 0 || file_.nodes[target].value == Node::Value::kNone)
                return Fail(n, "Der Verweis " + Quoted(node.text) + " führt zu keinem Token.");
            // Up to 64 references are followed; a value that is still a reference after that
            // fails. This also ends circles, which would otherwise recurse without limit.
            if (hops == kMaxHops)
                return Fail(n, "Die Verweise bilden einen Kreis oder eine zu lange Kette.");
            return ColorOf(target, hops + 1);
        }
        if (node.value == Node::Value::kText) {
            const core::css::ReadResult read = core::css::Read(node.text);
            if (!read.ok)
                return Fail(n, "Der Farbwert " + Quoted(node.text) + " ist nicht lesbar.");
            result.ok = true;
            // Keeps the three colour bytes and clears everything above them.
            result.color = read.color & 0xFFFFFF;
            return result;
        }
        if (node.value != Node::Value::kObject)
            return Fail(n, "Der Farbwert ist weder Text noch Objekt.");
        // Computed directly rather than through CSS text, so srgb components do not count as
        // converted. A "none" component becomes 0.
        if (node.space == "srgb" && node.componentsRead && node.components.size() == 3) {
            int channel[3];
            for (int i = 0; i < 3; ++i)
                channel[i] =
                    Channel(node.components[i] == "none" ? 0 : ToDouble(node.components[i]));
            result.ok = true;
            result.color = core::RGB(channel[0], channel[1], channel[2]);
            return result;
        }
        result.converted = true;
        for (const Space& space : kSpaces) {
            if (node.space != space.name || !node.componentsRead || node.components.size() != 3)
                continue;
            std::string css(space.open);
            for (int i = 0; i < 3; ++i) {
                // For hsl, the components "210", "50" and "40" give "hsl(210 50% 40%)". "none" is
                // passed on as the CSS keyword and takes no percent sign.
                css += (i > 0 ? " " : "") + node.components[i];
                if (space.percentages && i > 0 && node.components[i] != "none")
                    css += '%';
            }
            const core::css::ReadResult read = core::css::Read(css + ")");
            if (read.ok) {
                result.ok = true;
                result.color = read.color & 0xFFFFFF;
                return result;
            }
        }
        // The hex fallback of a colour space this reader does not know.
        if (!node.hex.empty()) {
            const core::css::ReadResult read = core::css::Read(node.hex);
            if (read.ok) {
                result.ok = true;
                result.color = read.color & 0xFFFFFF;
                return result;
            }
        }
        return Fail(n, "Der Farbraum " + Quoted(node.space) + " mit " +
                           std::to_string(node.components.size()) + " Werten ist nicht lesbar.");
    }

private:
    static constexpr int kMaxHops = 64;
    const Collector& file_;
    std::vector<const std::string*> types_;

    static bool IsReference(std::string_view text) {
        return text.size() >= 2 && text.front() == '{' && text.back() == '}';
    }

    static double ToDouble(const std::string& text) {
        // Remains 0 when the text is not a number. from_chars ignores the locale, so the decimal
        // separator is always a point.
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }

    static std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

    // The token a reference "{a.b.c}" names, or -1.
    int Target(int n) const {
        // Also called by TypeOf for groups and for tokens with other values, which give -1 here.
        const Node& node = file_.nodes[n];
        if (node.value != Node::Value::kText || !IsReference(node.text))
            return -1;
        std::string_view path = std::string_view(node.text).substr(1, node.text.size() - 2);
        // The walk starts at the root and takes one key per step: "{brand.red}" looks up "0:brand"
        // and, if that is node 1, then "1:red". An unknown key sets -1 and ends it.
        int at = 0;
        while (at >= 0) {
            const std::size_t dot = std::min(path.find('.'), path.size());
            const auto found =
                file_.children.find(std::to_string(at) + ":" + std::string(path.substr(0, dot)));
            at = found == file_.children.end() ? -1 : found->second;
            // The last key has no dot after it, so removing dot + 1 characters would run past the
            // end.
            if (dot == path.size())
                break;
            path.remove_prefix(dot + 1);
        }
        return at;
    }

    std::string PathOf(int n) const {
        std::vector<std::string_view> keys;
        // Collects the keys from the token upwards and stops before the root, which has no name;
        // the loop below reverses them into "brand.red".
        for (int at = n; at > 0; at = file_.nodes[at].parent)
            keys.push_back(file_.nodes[at].key);
        std::string path;
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            if (!path.empty())
                path += '.';
            path += *key;
        }
        return path;
    }

    Color Fail(int n, const std::string& why) const {
        // Starts from a fresh Color, so a failure carries neither a colour nor the converted mark.
        Color result;
        result.error = std::string("Token ").append(Quoted(PathOf(n))).append(": ").append(why);
        return result;
    }
};

std::string JsonText(std::string_view text) {
    std::string out = "\"";
    for (const char c : Utf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The cast in the next condition matters where char is signed: bytes of 0x80 and above
            // would be negative there and be escaped as control characters.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A name a token or group may have: not empty, no leading '$', no '{', '}' or '.'.
bool IsTokenName(std::string_view name) {
    // Open would skip an object whose name starts with '$', and Target splits references at each
    // dot, so a name with one could not be referred to.
    return !name.empty() && name.front() != '$' && name.find_first_of("{}.") == std::string::npos;
}

}  // namespace

ReadResult ReadTokens(std::string_view bytes) {
    Collector file;
    bool parsed = false;
    try {
        parsed = Json::sax_parse(bytes.begin(), bytes.end(), &file);
    } catch (const nlohmann::json::exception&) {
        parsed = false;
    }
    // Must come before the test of parsed: a root of another kind also stops the parser, but
    // without a syntax error position to report.
    if (file.rootNotObject)
        return Failure("Zeile 1", "Die Datei ist kein JSON-Objekt von Gruppen und Token.");
    if (!parsed) {
        const std::size_t at = std::min(file.errorAt, bytes.size());
        // The search starts before the error, so an error on a line feed belongs to the line it
        // ends. With a line feed at offset 4 and the error at 7, the column is 3. Columns count
        // bytes.
        const std::size_t lineStart = bytes.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t column =
            lineStart == std::string_view::npos || at == 0 ? at + 1 : at - lineStart;
        return Failure(LineOf(bytes, at) + ", Spalte " + std::to_string(column),
                       "Hier ist die Datei kein gültiges JSON.");
    }
    ReadResult result;
    const Resolver resolver(file);
    // Node 0 is the root and never a swatch, though its $type still passes down. Swatches follow
    // the order of the file.
    for (int n = 1; n < static_cast<int>(file.nodes.size()); ++n) {
        if (file.nodes[n].value == Node::Value::kNone || resolver.TypeOf(n) != "color")
            continue;
        const Resolver::Color color = resolver.ColorOf(n);
        // One unreadable colour token rejects the whole file; groups and tokens of other types are
        // only passed over.
        if (!color.ok)
            return Failure("", color.error);
        result.converted += color.converted ? 1 : 0;
        // Only the token's own key becomes the name; the groups above it are dropped.
        result.swatches.push_back({color.color, file.nodes[n].key});
    }
    result.ok = true;
    return result;
}

std::string WriteTokens(const std::vector<Page>& pages) {
    std::string out = "{";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        // A name that the format forbids is replaced by the one made from the position, and
        // swatches are treated likewise.
        const std::string group =
            IsTokenName(page.name) ? page.name : PageName(static_cast<int>(p));
        out += std::string(p > 0 ? "," : "") + "\n  " + JsonText(group) + ": {";
        for (std::size_t s = 0; s < page.swatches.size(); ++s) {
            const Swatch& swatch = page.swatches[s];
            const std::string name = IsTokenName(swatch.name)
                                         ? swatch.name
                                         : SwatchName(static_cast<int>(p), static_cast<int>(s));
            // The comma goes before each entry except the first, because JSON allows none after
            // the last. Writing srgb components lets ReadTokens take its direct path, without the
            // hex text.
            out += std::string(s > 0 ? "," : "") + "\n    " + JsonText(name) +
                   ": {\n      \"$type\": \"color\",\n      \"$value\": {\"colorSpace\": "
                   "\"srgb\", \"components\": [" +
                   Fraction(core::GetRValue(swatch.color)) + ", " +
                   Fraction(core::GetGValue(swatch.color)) + ", " +
                   Fraction(core::GetBValue(swatch.color)) + "], \"hex\": \"" +
                   LowerHex(swatch.color) + "\"}\n    }";
        }
        // An empty page closes on its own line as {}, and without pages the whole text is "{}" and
        // a line feed.
        out += page.swatches.empty() ? "}" : "\n  }";
    }
    return out + (pages.empty() ? "}\n" : "\n}\n");
}

}  // namespace palette::exchange::detail
