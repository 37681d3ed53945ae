/*
 * Turns a double into text with 15 significant digits and the decimal separator of the
 * environment's locale. ToCurrentCultureString looks the separator up on each call and hands it to
 * FormatGeneral, which reduces the value to rounded digits and an exponent, then lays them out in
 * fixed or scientific form. Nothing is kept between calls.
 */
#include "engine/core/Culture.h"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr int kSignificantDigits = 15;

} // namespace

std::string Culture::CurrentDecimalSeparator() {
    // newlocale reads the environment the way setlocale(LC_NUMERIC, "") would, but gives a locale
    // object of our own instead of switching the whole process over.
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    // newlocale returns null when the environment names a locale that is not installed.
    if (locale == static_cast<locale_t>(nullptr))
        return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    // Copied into a string before freelocale, because the radix text belongs to the locale object.
    std::string separator = radix != nullptr && radix[0] != '\0' ? radix : ".";
    freelocale(locale);
    return separator;
}

std::string Culture::ToCurrentCultureString(double value) {
    return FormatGeneral(value, CurrentDecimalSeparator());
}

std::string Culture::FormatGeneral(double value, std::string_view decimalSeparator) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal too, so it prints without a sign.
    if (value == 0.0)
        return "0";

    // Scientific form with 15 significant digits gives the rounded digits and the exponent;
    // to_chars never looks at a locale.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.')
            digits += c;
    }
    // Taken after rounding: 999999999999999.9 has become 1.00000000000000e+15 here, so it gets the
    // scientific form.
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    if (exponent < -4 || exponent >= kSignificantDigits) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += decimalSeparator;
            out += digits.substr(1);
        }
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    // 0.00125 arrives as digits "125" with exponent -3, so two zeros follow the separator.
    if (exponent < 0) {
        out += '0';
        out += decimalSeparator;
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    // With exponent 3 there are four integer digits: 1500 has digits "15" and is padded with two
    // zeros, while 1234.5 splits "12345" after the 4.
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
        return out;
    }
    out += digits.substr(0, integerDigits);
    out += decimalSeparator;
    out += digits.substr(integerDigits);
    return out;
}

} // namespace engine
