// For any function type, a function that takes its arguments and does
// nothing (returning 0): tables of entry points that cost only the call.
#pragma once

namespace orvex_gl_compare {

template <class R, class... A>
struct Nothing {
    static R call(A...) { return R{}; }
};
template <class... A>
struct Nothing<void, A...> {
    static void call(A...) {}
};

// doing_nothing(table.fn) is a function of fn's type that does nothing.
template <class R, class... A>
auto doing_nothing(R (*)(A...)) {
    return &Nothing<R, A...>::call;
}

}  // namespace orvex_gl_compare
