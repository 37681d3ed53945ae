// Numbers in the device's culture: general form with 15 significant digits, and the locale's
// decimal separator read without switching the program's own locale.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Culture.h"

using namespace engine;

namespace {

struct FormatCase {
    double value;
    const char* point;
    const char* comma;
};

TEST(Culture, GeneralFormWithFifteenSignificantDigits) {
    const FormatCase cases[] = {
        {0.00125, "0.00125", "0,00125"},
        {0.0001, "0.0001", "0,0001"},
        {0.00002, "2E-05", "2E-05"},
        {0.000025, "2.5E-05", "2,5E-05"},
        {0.0, "0", "0"},
        {1.0, "1", "1"},
        {1234.5, "1234.5", "1234,5"},
        {-0.5, "-0.5", "-0,5"},
        {0.1 + 0.2, "0.3", "0,3"}, // the 17th digit is rounded away
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e15, "1E+15", "1E+15"},
        {1.5e-100, "1.5E-100", "1,5E-100"},
        {0.000099999999999999999, "0.0001", "0,0001"}, // rounds up to the fixed range
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(Culture::FormatGeneral(c.value, "."), c.point);
        EXPECT_EQ(Culture::FormatGeneral(c.value, ","), c.comma);
    }
}

TEST(Culture, TheSeparatorComesFromTheEnvironmentAndTheProgramLocaleStays) {
    const char* saved = std::getenv("LC_ALL");
    const std::string before = saved != nullptr ? saved : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Culture::CurrentDecimalSeparator(), ".");
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    EXPECT_EQ(Culture::CurrentDecimalSeparator(), ".") << "a locale that is not installed";
    if (saved != nullptr)
        setenv("LC_ALL", before.c_str(), 1);
    else
        unsetenv("LC_ALL");

    // Whatever the environment says, the program's own formatting stays in the C locale.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    EXPECT_STREQ(text, "0.5");
}

} // namespace
