// Number conversions.
#include "platform/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/errors.h"

namespace moxil {

long RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    return std::lrint(std::nearbyint(value));  // the default rounding mode is to nearest, ties even
}

bool FitsInt16(double value) { return std::isfinite(value) && value >= -32768.5 && value < 32767.5; }

int16_t CInt(double value) {
    if (!FitsInt16(value)) {
        RaiseError(RunError::Overflow);
        return 0;
    }
    return static_cast<int16_t>(RoundHalfEven(value));
}

std::string Str(double value) {
    const auto single = static_cast<float>(value);
    const char* sign = single < 0 ? "-" : " ";
    const double magnitude = std::fabs(static_cast<double>(single));
    char digits[32];
    if (magnitude == std::floor(magnitude) && magnitude < 1e7) {
        std::snprintf(digits, sizeof digits, "%.0f", magnitude);
        return std::string(sign) += digits;
    }
    // Up to seven significant digits, no trailing zeros, no zero before the point.
    std::snprintf(digits, sizeof digits, "%.7G", magnitude);
    std::string text = digits;
    const size_t e = text.find('E');
    std::string mantissa = text.substr(0, e), exponent = e == std::string::npos ? "" : text.substr(e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    if (mantissa.rfind("0.", 0) == 0) mantissa.erase(0, 1);
    if (!exponent.empty()) {
        // E+07 style, as the language prints it.
        const int power = std::atoi(exponent.c_str() + 1);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "E%c%02d", power < 0 ? '-' : '+', std::abs(power));
        exponent = buffer;
    }
    std::string out(sign);
    out += mantissa;
    out += exponent;
    return out;
}

std::string PrintNumber(double value) { return Str(value) + " "; }

double Val(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // The number is the longest run of sign, digits, point and digits from there, taken in one
    // piece, then an exponent when it has digits.
    const size_t start = i;
    auto skipDigits = [&](size_t& k) {
        const size_t from = k;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
        return k > from;
    };
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = skipDigits(i);
    if (i < text.size() && text[i] == '.') digits = skipDigits(++i) || digits;
    if (!digits) return 0;
    std::string number(text.substr(start, i - start));
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        if (skipDigits(j)) number.append("e").append(text.substr(i + 1, j - i - 1));
    }
    const double value = std::strtod(number.c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

}  // namespace moxil
