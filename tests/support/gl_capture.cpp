/*
 * Turns each GL call that the recorder hands to its tap into a record in one growing call stream,
 * noting where each record begins, its function number, and how many calls were stored or left
 * out. All of that lives in one function-local static, so every StreamCapture reads the same
 * state, and constructing a new one clears what an earlier one gathered. The constructor clears,
 * installs the tap and enables recording; stop() disables and removes it, and the data stays
 * readable afterwards.
 */
#include "tests/support/gl_capture.h"

#include "tests/support/gl_recorder.h"
#include "tools/gl_compare/call_stream.h"

namespace orvex_test {

namespace {

// offsets[i] and functions[i] describe the i-th stored call, so both always hold exactly `calls`
// entries.
struct Capture {
    orvex_gl_compare::StreamWriter writer;
    std::vector<std::size_t> offsets;
    std::vector<int> functions;
    std::size_t calls = 0;
    std::size_t left_out = 0;
};
Capture& capture() {
    static Capture c;
    return c;
}

void encode(const GlCall& call) {
    Capture& c = capture();
    std::vector<orvex_gl_compare::StreamArg> args;
    args.reserve(call.args.size());
    for (const GlArg& a : call.args) {
        orvex_gl_compare::StreamArg s;
        switch (a.kind) {
            // Unsigned values go through long long into the same integer field as signed ones;
            // only reals and pointers set a kind of their own.
            case GlArg::Kind::integer: s.i = a.i; break;
            case GlArg::Kind::unsigned_integer: s.i = static_cast<long long>(a.u); break;
            case GlArg::Kind::single:
                s.kind = orvex_gl_compare::StreamArg::Kind::real;
                s.d = a.f;
                break;
            case GlArg::Kind::double_precision:
                s.kind = orvex_gl_compare::StreamArg::Kind::real;
                s.d = a.d;
                break;
            case GlArg::Kind::pointer:
                s.kind = orvex_gl_compare::StreamArg::Kind::pointer;
                s.pointer = a.p;
                break;
        }
        args.push_back(std::move(s));
    }
    // The offset is read before the writer appends, so it marks this call's first byte; an unknown
    // name (number below 0) or a call the writer refuses is only counted in left_out.
    const int number = orvex_gl_compare::function_number(call.name);
    const std::size_t offset = c.writer.bytes().size();
    if (number >= 0 && c.writer.call(number, args)) {
        c.offsets.push_back(offset);
        c.functions.push_back(number);
        ++c.calls;
    } else {
        ++c.left_out;
    }
    // The record itself is not needed: only the stream grows.
    gl_recorder::clear();
}

}  // namespace

StreamCapture::StreamCapture() {
    // Resetting here makes the stream start at the first call made after construction.
    capture() = Capture{};
    gl_recorder::clear();
    gl_recorder::set_tap(encode);
    gl_recorder::set_enabled(true);
}

// Stopping in the destructor keeps the tap from calling into a capture whose owner is gone.
StreamCapture::~StreamCapture() { stop(); }

void StreamCapture::stop() {
    gl_recorder::set_enabled(false);
    gl_recorder::set_tap(nullptr);
}

const std::vector<std::uint8_t>& StreamCapture::stream() const { return capture().writer.bytes(); }
std::size_t StreamCapture::calls() const { return capture().calls; }
const std::vector<std::size_t>& StreamCapture::call_offsets() const { return capture().offsets; }
const std::vector<int>& StreamCapture::call_functions() const { return capture().functions; }
std::size_t StreamCapture::left_out() const { return capture().left_out; }

}  // namespace orvex_test
