// Whether the current context's state holds together: what a fuzzer checks
// after every call it makes.
#pragma once

#include <string>

namespace orvex_gl {

// The first thing wrong with the current context's state (a value out of its
// range, a binding to nothing, gathered vertices that do not add up, ...),
// or an empty string; empty too without a current context. Meant to be
// called between calls, not from inside one.
std::string state_problem();

}  // namespace orvex_gl
