/*
 * Converts colour texts from the arguments or from an input stream into one chosen notation. Parse
 * turns the arguments into a Command, then RunConvertCommand sends each text through ConvertOne,
 * which gathers results and reasons in two strings that Flush writes out in step. Each text gives
 * exactly one output line, empty on failure, so line n of the output belongs to text n. A failed
 * text does not stop the run, but it decides the exit status.
 */
#include "app/Convert.h"

#include <string_view>

#include "core/Color.h"
#include "core/CssColor.h"

namespace app {

namespace {

enum class Format { kHtml, kRgb, kTColor, kCssRgb, kCssHsl, kCssHwb, kCssOklch };

// The words after --format, compared exactly and with case.
constexpr std::pair<std::string_view, Format> kFormats[] = {
    {"html", Format::kHtml},         {"rgb", Format::kRgb},        {"tcolor", Format::kTColor},
    {"css-rgb", Format::kCssRgb},    {"css-hsl", Format::kCssHsl}, {"css-hwb", Format::kCssHwb},
    {"css-oklch", Format::kCssOklch}};

// The names of kFormats once more, for the error message; a new format has to be entered in both.
constexpr const char* kFormatNames = "html, rgb, tcolor, css-rgb, css-hsl, css-hwb, css-oklch";

// What Parse has read. When error is not empty, the other fields may be incomplete and are not to
// be used.
struct Command {
    Format format = Format::kHtml;
    std::vector<std::string> texts;
    // Stays true until a text arrives, even an empty one: "--convert" alone reads the input
    // stream, while "--convert" with an empty argument converts one empty text.
    bool fromInput = true;
    std::string error;
};

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

Command Parse(const std::vector<std::string>& arguments) {
    Command command;
    bool convert = false;
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only the first "--" is a separator; after it options are off, and another "--" is a text
        // like the rest.
        if (options && argument == "--") {
            options = false;
        } else if (options && argument == "--convert") {
            convert = true;
        } else if (options && (argument == "--format" || argument.rfind("--format=", 0) == 0)) {
            std::string value;
            if (argument == "--format") {
                if (i + 1 == arguments.size()) {
                    command.error = "zur Option „--format“ fehlt der Wert";
                    return command;
                }
                // Taken unseen, so in "--format --convert" the second word is looked up as a
                // format and reported as unknown.
                value = arguments[++i];
            } else {
                value = argument.substr(9);
            }
            bool known = false;
            for (const auto& [name, format] : kFormats) {
                if (value == name) {
                    command.format = format;
                    known = true;
                }
            }
            if (!known) {
                command.error =
                    "unbekanntes Format " + Quoted(value) + " (erlaubt: " + kFormatNames + ")";
                return command;
            }
        } else if (options && argument.size() > 1 && argument[0] == '-' && argument[1] == '-') {
            // Two dashes make an unknown option. A text with a single dash, such as "-5", goes on
            // to the colour reader, which judges it.
            command.error = "unbekannte Option " + Quoted(argument) + " zu „--convert“";
            return command;
        } else {
            command.texts.push_back(argument);
            command.fromInput = false;
        }
    }
    // Checked after the loop because --convert may come last. IsConvertCommand accepts --format
    // alone, so this is where the missing --convert is reported.
    if (!convert)
        command.error = "„--format“ gilt nur zusammen mit „--convert“";
    return command;
}

// Adds the colour without a line end; ConvertOne adds that for good and failed texts alike.
void Append(std::string& out, const core::css::ReadResult& color, Format format) {
    const core::TColor c = color.color;
    switch (format) {
        case Format::kHtml:
            out += core::ColorToHTML(c);
            return;
        case Format::kRgb:
            out += core::RGBNotation(std::to_string(core::GetRValue(c)),
                                     std::to_string(core::GetGValue(c)),
                                     std::to_string(core::GetBValue(c)));
            return;
        case Format::kTColor:
            out += core::ColorToString(c);
            return;
        case Format::kCssRgb:
            // The view points into the temporary result of WriteText, which lives until the end of
            // this statement, long enough for the append.
            out += core::css::WriteText(c, core::css::Notation::kRgb).view();
            return;
        case Format::kCssHsl:
            out += core::css::WriteText(c, core::css::Notation::kHsl).view();
            return;
        case Format::kCssHwb:
            out += core::css::WriteText(c, core::css::Notation::kHwb).view();
            return;
        case Format::kCssOklch:
            out += core::css::WriteText(c, core::css::Notation::kOklch).view();
            return;
    }
}

// The characters (not bytes) before a byte offset of a UTF-8 text, plus one.
std::size_t CharacterNumber(std::string_view text, std::size_t offset) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. In "ä#" the
        // "#" has offset 2; the first byte of "ä" counts, the second does not, so the result is
        // character 2.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

// Converts one text: a line into `out`, a reason into `errors`. False when not a colour.
bool ConvertOne(std::string_view text, Format format, std::size_t line, std::string& out,
                std::string& errors) {
    const core::css::ReadResult color = core::css::Read(text);
    if (color.ok)
        Append(out, color, format);
    // Written for a failed text too, which keeps output and input lines paired.
    out += '\n';
    if (color.ok)
        return true;
    errors += "tintalo: ";
    if (line > 0)
        errors += "Zeile " + std::to_string(line) + ": ";
    errors += Quoted(text) + ": " + color.reason + " (bei Zeichen " +
              std::to_string(CharacterNumber(text, color.position)) + ")\n";
    return false;
}

// Writes what has gathered; reasons go out at once, so that they stay next to their lines
// when both streams are one terminal.
void Flush(std::string& out, std::string& errors, std::FILE* outFile, std::FILE* errFile) {
    // The results go first and are flushed, otherwise a reason could overtake the line it belongs
    // to in the stream's buffer.
    if (!errors.empty()) {
        std::fwrite(out.data(), 1, out.size(), outFile);
        std::fflush(outFile);
        std::fwrite(errors.data(), 1, errors.size(), errFile);
        out.clear();
        errors.clear();
    } else if (out.size() >= 1 << 16) {
        // Without reasons, output waits until 65536 bytes have gathered, which saves calls on long
        // input. RunConvertCommand writes the remainder.
        std::fwrite(out.data(), 1, out.size(), outFile);
        out.clear();
    }
}

}  // namespace

// Has to know the same spellings as Parse, and like it stops looking for options at "--".
bool IsConvertCommand(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--")
            return false;
        if (argument == "--convert" || argument == "--format" ||
            argument.rfind("--format=", 0) == 0)
            return true;
    }
    return false;
}

// The arguments are checked in full before the first text is converted, so status 2 comes without
// any output line. The streams stay open for the caller.
int RunConvertCommand(const std::vector<std::string>& arguments, std::FILE* in, std::FILE* out,
                      std::FILE* err) {
    const Command command = Parse(arguments);
    if (!command.error.empty()) {
        std::fprintf(err, "tintalo: %s\nMehr dazu mit „tintalo --help“.\n", command.error.c_str());
        return 2;
    }
    std::string lines;
    std::string errors;
    bool failed = false;
    if (!command.fromInput) {
        for (const std::string& text : command.texts) {
            // |= evaluates its right side each time, so later texts are still converted after a
            // failure; a short-circuiting || would skip them.
            failed |= !ConvertOne(text, command.format, 0, lines, errors);
            Flush(lines, errors, out, err);
        }
    } else {
        // Standard input in large blocks, split at line ends ("\r\n" too).
        std::string buffer;
        char block[1 << 16];
        std::size_t line = 0;
        bool done = false;
        while (!done) {
            const std::size_t got = std::fread(block, 1, sizeof block, in);
            // fread gives less than asked only at the end or on an error, so a short block is the
            // last. Input of exactly 65536 bytes takes a second read, which gives 0.
            done = got < sizeof block;
            buffer.append(block, got);
            std::size_t start = 0;
            for (std::size_t end; (end = buffer.find('\n', start)) != std::string::npos;
                 start = end + 1) {
                std::string_view text(buffer.data() + start, end - start);
                if (!text.empty() && text.back() == '\r')
                    text.remove_suffix(1);
                failed |= !ConvertOne(text, command.format, ++line, lines, errors);
                Flush(lines, errors, out, err);
            }
            // Keeps the unfinished line for the next block: "#36c\n#ab" leaves "#ab". This must
            // wait until the inner loop is done, since its offsets and views refer to the buffer.
            buffer.erase(0, start);
        }
        // A last line without a line end still counts, while input that ends in "\n" gives no
        // extra empty text.
        if (!buffer.empty()) {
            std::string_view text(buffer);
            if (text.back() == '\r')
                text.remove_suffix(1);
            failed |= !ConvertOne(text, command.format, ++line, lines, errors);
        }
    }
    // Same order as in Flush: the last results, then their reasons.
    std::fwrite(lines.data(), 1, lines.size(), out);
    std::fflush(out);
    std::fwrite(errors.data(), 1, errors.size(), err);
    return failed ? 1 : 0;
}

}  // namespace app
