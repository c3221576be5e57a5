// Whole numbers given on a tool's command line, each within a stated range.
#pragma once

namespace orvex_arguments {

// TEXT as a decimal number from LOW to HIGH; false, with OUT untouched, when
// it is empty, holds anything after the number, or lies outside the range.
bool parse_int(const char* text, int& out, int low, int high);

// Two such numbers joined by SEPARATOR ("800x600", "5,-3"); false, with both
// outputs untouched, unless both parts are whole numbers within the range.
bool parse_int_pair(const char* text, char separator, int& first, int& second, int low, int high);

}  // namespace orvex_arguments
