// Prints a table row of a parameterised test as its name, not as its bytes.
#pragma once

#include <ostream>

namespace picker_test {

template <class Row>
void PrintRowName(const Row& row, std::ostream* os) {
    *os << row.name;
}

}  // namespace picker_test
