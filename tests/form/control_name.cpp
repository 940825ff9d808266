// Compiled by the tests with NAME set to a name: it compiles only if the table has a row of
// that name.
#include "form/ControlTable.h"

using form::operator""_control;

constexpr std::string_view kName = NAME ""_control;

int main() {
    return kName.empty() ? 1 : 0;
}
