// Fuzz target for the lines that tintalo --convert reads from standard input. Properties:
// nothing throws or reads outside the input; the status is 0 or 1; there is exactly one line
// of output for each line of input ("\n" ends a line, a last line may lack it).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Convert.h"

namespace {

std::size_t Lines(const std::uint8_t* data, std::size_t size) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < size; ++i)
        lines += data[i] == '\n' ? 1 : 0;
    return lines + (size > 0 && data[size - 1] != '\n' ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (!in || !out || !err)
        std::abort();
    std::fwrite(data, 1, size, in);
    std::rewind(in);
    const std::vector<std::string> arguments = {"--convert", "--format", "css-oklch"};
    const int status = app::RunConvertCommand(arguments, in, out, err);
    if (status != 0 && status != 1)
        std::abort();
    std::rewind(out);
    std::size_t written = 0;
    for (int c; (c = std::fgetc(out)) != EOF;)
        written += c == '\n' ? 1 : 0;
    if (written != Lines(data, size))
        std::abort();
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return 0;
}
