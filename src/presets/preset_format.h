// The text formats of the text and number preset components: "{0}" stands for the value,
// "{0:Fn}" for a number with n decimals (rounded half away from zero), "{0:Nn}" the same with
// thousands separators, "{0:Dn}" an integer padded to n digits; "{{" and "}}" are braces.
// Any other placeholder is kept as written.
#pragma once

#include <string>

namespace Vantrel::Presets {

// `format` with the number `value` substituted.
std::string FormatPreset(const std::string& format, float value);
std::string FormatPreset(const std::string& format, int value);
// `format` with the text `value` substituted ("{0}" only; numeric specifiers keep the text).
std::string FormatPreset(const std::string& format, const std::string& value);

}  // namespace Vantrel::Presets
