// A float's shortest decimal form, as a double: 0.1f becomes 0.1 and not the double nearest to
// the float, so JSON writes "0.1". The double nearest to that text reads back as the same float.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

inline double ShortestFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[64];
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
#else
    // Libraries without floating-point to_chars (the web toolchain's): the fewest significant
    // digits that read back as the same float, rounded correctly, which is the same text.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
#endif
    return std::strtod(text, nullptr);
}

}  // namespace engine
