// The preset text format: placeholders with their number formats, and escapes.
#include "presets/preset_format.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vantrel::Presets;

namespace {

TEST(PresetFormat, PlaceholdersAndNumbers) {
    struct Case {
        const char* format;
        float value;
        const char* expected;
    };
    // Ties round away from zero, so 2.5 gives 3 and -2.5 gives -3. A result that rounds to zero
    // loses its sign: -0.4 gives 0. An unknown number format or an index other than 0 leaves the
    // placeholder in the text, and doubled braces print as single ones.
    const Case cases[] = {
        {"{0:F0}", 12.6f, "13"},
        {"{0:F0}", 2.5f, "3"},
        {"{0:F0}", -2.5f, "-3"},
        {"{0:F1}", 12.6f, "12.6"},
        {"{0}", 12.6f, "12.6"},
        {"x{0:F2}y", 1, "x1.00y"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:D3}", 7, "007"},
        {"{{0}} {0}", 4, "{0} 4"},
        {"{0:Q}", 1, "{0:Q}"},
        {"{1}", 1, "{1}"},
        {"{0:F0}", -0.4f, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatPreset(c.format, c.value), c.expected) << c.format;
    EXPECT_EQ(FormatPreset("Best: {0}", std::string("42")), "Best: 42");
    EXPECT_EQ(FormatPreset("{0:F0}", 3), "3");
}

}  // namespace
