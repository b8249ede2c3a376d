#pragma once

#include <ostream>

// GoogleTest prints a case's parameter in test listings and failure messages. For a struct
// without a printer of its own that is its raw bytes, which differ from build to build; this
// gives a case struct with a `name` member a printer that writes that name. Use it right
// after the struct, in the struct's namespace.
#define TRELVANE_PRINTS_AS_ITS_NAME(Case)                                                          \
    [[maybe_unused]] inline void PrintTo(const Case& testCase, std::ostream* out) {                \
        *out << testCase.name;                                                                     \
    }
