/*
 * Fills the shared `es2` table by expanding the entry-point list into one lookup per function, in
 * order. Lookup stops at the first missing name; the table is then cleared and `loaded` stays
 * false.
 */
#include "platform/gl/es2_functions.h"

namespace orvex_gl {

Es2Functions es2;

namespace {
bool loaded = false;
}

bool load_es2_functions(Es2Resolver resolve) {
    Es2Functions table;
    bool complete = resolve != nullptr;
#define ORVEX_ES2_RESOLVE(result, name, parameters)                                         \
    if (complete) {                                                                         \
        table.name = reinterpret_cast<result(*) parameters>(resolve("gl" #name));           \
        complete = table.name != nullptr;                                                   \
    }
    ORVEX_ES2_FUNCTIONS(ORVEX_ES2_RESOLVE)
#undef ORVEX_ES2_RESOLVE
    es2 = complete ? table : Es2Functions{};
    loaded = complete;
    return complete;
}

bool es2_functions_loaded() { return loaded; }

}  // namespace orvex_gl
