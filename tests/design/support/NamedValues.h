#pragma once
// A table of named values checked in one go: each row names the field (and
// index) it reads, so that a failure says which entry of a table is wrong.

#include <gtest/gtest.h>

#include <initializer_list>

namespace brevanto {

struct NamedValue {
    const char* name;
    float actual;
    float expected;
};

inline void ExpectNamedValues(std::initializer_list<NamedValue> values)
{
    for (const NamedValue& v : values) EXPECT_EQ(v.actual, v.expected) << v.name;
}

} // namespace brevanto
