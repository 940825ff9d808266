// Names parameterised test cases after the `name` field of their row.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct CaseName {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};
