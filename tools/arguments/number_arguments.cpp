/*
 * Reads decimal whole numbers with strtol and a range check, and pairs of them split at the first
 * separator.
 */
#include "tools/arguments/number_arguments.h"

#include <cstdlib>
#include <string>

namespace orvex_arguments {

bool parse_int(const char* text, int& out, int low, int high) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // end == text rejects text with no digits, and *end rejects anything after the number; the
    // range is checked on the long before narrowing.
    if (end == text || *end || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

bool parse_int_pair(const char* text, char separator, int& first, int& second, int low, int high) {
    const std::string s = text;
    // With ',' as separator, "1,2,3" leaves "2,3" as the second part, which fails.
    const auto at = s.find(separator);
    if (at == std::string::npos) return false;
    int a = 0, b = 0;
    if (!parse_int(s.substr(0, at).c_str(), a, low, high) || !parse_int(s.substr(at + 1).c_str(), b, low, high))
        return false;
    first = a;
    second = b;
    return true;
}

}  // namespace orvex_arguments
