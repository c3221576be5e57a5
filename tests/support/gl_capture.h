// A program's OpenGL and GLU calls as a call stream (tools/gl_compare/
// call_stream.h), with the data their pointers reach (texture images,
// matrices, light values): made again through the layer and through the
// desktop library, it draws what the program drew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvex_test {

// Records every call made while it lives (through the OpenGL call
// recorder, which must not be in use otherwise meanwhile).
class StreamCapture {
public:
    StreamCapture();
    ~StreamCapture();
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    // Stops recording: what comes after is not in the stream.
    void stop();
    const std::vector<std::uint8_t>& stream() const;
    std::size_t calls() const;
    // Where each call begins in the stream, and its function's number.
    const std::vector<std::size_t>& call_offsets() const;
    const std::vector<int>& call_functions() const;
    // Calls of functions the layer does not provide, or whose arguments did
    // not fit: left out of the stream (none, for the programs of this tree).
    std::size_t left_out() const;
};

}  // namespace orvex_test
