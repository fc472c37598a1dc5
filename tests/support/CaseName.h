#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// A row of a table of cases (TEST_P), named for a reader: the name ends the test's full
// name (with CaseName) and is what GoogleTest prints for the parameter, where it would
// otherwise print the case's raw bytes (pointer values included, which change from build
// to build). A case type derives from it and puts the name first:
//   struct SizeCase : NamedCase { int width; };   SizeCase{"Narrow", 3}
struct NamedCase {
    std::string name; // letters and digits only: GoogleTest allows nothing else in names

    friend std::ostream& operator<<(std::ostream& out, const NamedCase& c) { return out << c.name; }
};

// Names each instance of a parameterised test after its case's name.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& instance) const
    {
        return instance.param.name;
    }
};
