// The standard conversion between preset value types that PresetAdapter applies: identity,
// numbers and bools among themselves (floating to integral rounds to nearest, ties to even), and
// numbers to and from text. Anything else is Engine::InvalidCastError.
#pragma once

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/errors.h"

namespace Vantrel::Presets {

template <class To, class From>
To ConvertValue(const From& v) {
    // Only builds the error; each caller has to throw what it returns.
    auto fail = [] {
        return Engine::InvalidCastError(std::string("no conversion from ") + typeid(From).name() +
                                        " to " + typeid(To).name());
    };
    if constexpr (std::is_same_v<To, From>) {
        return v;
    } else if constexpr (std::is_arithmetic_v<To> && std::is_arithmetic_v<From>) {
        if constexpr (std::is_same_v<To, bool>) {
            // NaN compares unequal to zero, so it converts to true.
            return v != From(0);
        } else if constexpr (std::is_integral_v<To> && std::is_floating_point_v<From>) {
            // Ties go to even in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
            const double r = std::nearbyint(static_cast<double>(v));
            // Written as a negated "in range" test so that NaN, which fails both comparisons, is
            // rejected too.
            if (!(r >= static_cast<double>(std::numeric_limits<To>::min()) &&
                  r <= static_cast<double>(std::numeric_limits<To>::max())))
                throw Engine::InvalidCastError("the value does not fit the integer type");
            return static_cast<To>(r);
        } else {
            return static_cast<To>(v);
        }
    } else if constexpr (std::is_same_v<To, std::string> && std::is_arithmetic_v<From>) {
        // Bools need their own branch, as fmt would write them in lower case.
        if constexpr (std::is_same_v<From, bool>)
            return v ? "True" : "False";
        else
            return fmt::format("{}", v);
    } else if constexpr (std::is_arithmetic_v<To> && std::is_same_v<From, std::string>) {
        try {
            std::size_t used = 0;
            const double d = std::stod(v, &used);
            // std::stod stops at the first character it can't use: "12abc" uses 2 of 5 characters
            // and is refused.
            if (used != v.size()) throw fail();
            // Goes through the numeric branches above, so "2.5" becomes 2 for an int.
            return ConvertValue<To>(d);
        } catch (const std::logic_error&) {
            // std::stod reports empty or non-numeric text and out-of-range numbers with exceptions
            // derived from std::logic_error.
            throw fail();
        }
    } else {
        // An unsupported pair of types still compiles and fails only when the conversion runs.
        throw fail();
    }
}

}  // namespace Vantrel::Presets
