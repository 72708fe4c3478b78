/*
 * Fills a preset value into a display format, where "{0}" takes the plain value and "{0:F1}" one
 * shaped by a specifier. Each FormatPreset overload hands Substitute a callback; Substitute walks
 * the format once and asks the callback for each placeholder's text. For numbers the callback goes
 * through Number, which picks the layout. A callback that answers nothing leaves the placeholder
 * in the output as written, so a bad format shows up on screen instead of throwing.
 */
#include "presets/preset_format.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace Vantrel::Presets {

namespace {

std::string Fixed(double v, int decimals) {
    // Ties go away from zero, as a player reading "12.5 -> 13" expects; the binary value alone
    // would round 12.5 down to even.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(v * scale) / scale;
    std::string out = fmt::format("{:.{}f}", rounded, decimals);
    // Small negatives can round to zero with the sign kept: -0.04 at one decimal gives "-0.0",
    // shown as "0.0".
    if (out.find_first_not_of("-0.") == std::string::npos && out.front() == '-') out.erase(0, 1);
    return out;
}

std::string Grouped(double v, int decimals) {
    std::string fixed = Fixed(v, decimals);
    const bool negative = !fixed.empty() && fixed.front() == '-';
    std::size_t start = negative ? 1 : 0;
    std::size_t dot = fixed.find('.');
    if (dot == std::string::npos) dot = fixed.size();
    // Going right to left keeps the remaining positions valid after each insert: 1234567 gets
    // commas at 4, then 1. The index is signed because it drops below zero, and stopping above
    // `start` avoids "-,123".
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(dot) - 3;
         at > static_cast<std::ptrdiff_t>(start); at -= 3)
        fixed.insert(static_cast<std::size_t>(at), ",");
    return fixed;
}

// The replacement for the specifier after "0:" (empty: plain), or nothing when it is unknown.
std::optional<std::string> Number(const std::string& specifier, double v,
                                  const std::string& plain) {
    if (specifier.empty()) return plain;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(specifier[0])));
    int digits = -1;
    // A bare letter means two decimals for F and N, one digit minimum for D. More than two digits,
    // as in "F123", leaves -1 and is refused.
    if (specifier.size() == 1) {
        digits = kind == 'D' ? 1 : 2;
    } else if (specifier.size() <= 3 &&
               specifier.find_first_not_of("0123456789", 1) == std::string::npos) {
        digits = std::atoi(specifier.c_str() + 1);
    }
    if (digits < 0) return std::nullopt;
    switch (kind) {
        case 'F':
            return Fixed(v, digits);
        case 'N':
            return Grouped(v, digits);
        case 'D': {
            if (v != std::trunc(v)) return std::nullopt;
            const long long i = static_cast<long long>(v);
            // The sign is added after padding, so it doesn't count towards the width: -5 with D3
            // gives "-005".
            std::string body = fmt::format("{:0{}d}", i < 0 ? -i : i, digits);
            return i < 0 ? "-" + body : body;
        }
        default:
            return std::nullopt;
    }
}

template <class Replace>
std::string Substitute(const std::string& format, const Replace& replace) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are escapes: "{{0}}" comes out as "{0}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '0') {
            const std::size_t close = format.find('}', i);
            if (close != std::string::npos) {
                const std::string inner = format.substr(i + 1, close - i - 1);  // "0" or "0:F1"
                std::optional<std::string> r;
                if (inner == "0")
                    r = replace(std::string());
                else if (inner.size() > 2 && inner[1] == ':')
                    r = replace(inner.substr(2));
                if (r) {
                    out += *r;
                    // Resumes after the closing brace; inserted text isn't scanned again, so
                    // braces inside a value stay literal.
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

std::string FormatPreset(const std::string& format, float value) {
    // Formatted while still a float: 0.1f gives "0.1", but widened to double it would show extra
    // digits.
    const std::string plain = fmt::format("{}", value);  // the shortest text that reads back
    return Substitute(
        format, [&](const std::string& specifier) { return Number(specifier, value, plain); });
}

std::string FormatPreset(const std::string& format, int value) {
    const std::string plain = fmt::format("{}", value);
    return Substitute(
        format, [&](const std::string& specifier) { return Number(specifier, value, plain); });
}

std::string FormatPreset(const std::string& format, const std::string& value) {
    // Text accepts no specifier, so "{0:F0}" stays as written.
    return Substitute(format, [&value](const std::string& specifier) -> std::optional<std::string> {
        if (specifier.empty()) return value;
        return std::nullopt;
    });
}

}  // namespace Vantrel::Presets
