#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The device's number culture, read from the process locale (LC_ALL, then LC_NUMERIC, then LANG)
/// without ever changing the program's own locale: every other text the engine writes keeps one
/// fixed format whatever the locale says.
class Culture {
public:
    /// The decimal separator of the process locale; "." when it names no installed locale.
    static std::string CurrentDecimalSeparator();
    /// `value` in general form with 15 significant digits and trailing zeros dropped, in the
    /// current culture: 0.00125 -> "0.00125" (or "0,00125"), 0.00002 -> "2E-05", 1e15 -> "1E+15",
    /// 0 -> "0".
    static std::string ToCurrentCultureString(double value);
    /// The same with a given decimal separator.
    static std::string FormatGeneral(double value, std::string_view decimalSeparator);
};

} // namespace engine
