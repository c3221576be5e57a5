// The grass frame through the OpenGL 1.1 layer on Mesa's OpenGL ES 2 against
// the same frame through Mesa's desktop OpenGL, side by side in one run, and
// the layer's own share of the time.
//
// The program runs on the headless display while its calls are recorded
// (tests/support/gl_capture.h), from its start to its third frame. The
// calls before that frame (the set-up: window, textures, lights) are made
// once through each library, each drawing into a pbuffer of the program's
// size; then the third frame's calls (without the display's read-back) are
// made again and again, alternately through the desktop library and through
// the layer, each followed by glFinish, and timed. Last, the frame is made
// through the layer with ES 2's entry points replaced by functions that do
// nothing, and through a table of OpenGL functions that do nothing: the
// difference is the layer's own work for the frame (its immediate-mode calls,
// batching and state), without the driver's. Run from the directory holding
// the seven image files:
//   layer_benchmark [--rounds N]   (default 20)
#include <GL/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "framework/orvex.h"
#include "platform/gl/es2_functions.h"
#include "platform/headless/headless.h"
#include "scene/program.h"
#include "tests/support/gl_capture.h"
#include "tools/gl_compare/call_stream.h"
#include "tools/gl_compare/doing_nothing.h"
#include "tools/gl_compare/side_by_side.h"

namespace {

using orvex_gl_compare::GlApi;

double wall_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpu_ms(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
// The calling thread's CPU time, and the whole process's (llvmpipe's
// rasterising threads included).
double thread_cpu_ms() { return cpu_ms(CLOCK_THREAD_CPUTIME_ID); }
double process_cpu_ms() { return cpu_ms(CLOCK_PROCESS_CPUTIME_ID); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// ES 2 entry points that do nothing: the layer's own work without the driver.
orvex_gl::Es2Functions es2_doing_nothing() {
    orvex_gl::Es2Functions f;
#define ORVEX_ES2_NOTHING(result, name, parameters) f.name = orvex_gl_compare::doing_nothing(f.name);
    ORVEX_ES2_FUNCTIONS(ORVEX_ES2_NOTHING)
#undef ORVEX_ES2_NOTHING
    return f;
}

struct Timing {
    double wall = 0;
    double cpu = 0;          // the calling thread
    double process_cpu = 0;  // every thread
};

Timing play(const GlApi& gl, std::span<const std::uint8_t> calls) {
    const double w = wall_ms(), c = thread_cpu_ms(), p = process_cpu_ms();
    orvex_gl_compare::StreamPlayer player(gl);
    player.play(calls);
    gl.glFinish();
    return {wall_ms() - w, thread_cpu_ms() - c, process_cpu_ms() - p};
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 20;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));

    // The program, recorded from its start to its third frame.
    orvex_headless::activate();
    orvex_headless::answer_next_message_box(IDNO);
    static orvex_test::StreamCapture* capture = new orvex_test::StreamCapture;
    static std::size_t frame_first = 0, frame_end = 0;
    orvex_headless::read_back_frames([](int n) { return n == 3; });
    orvex_headless::on_present([](int n) {
        if (n == 2) frame_first = capture->calls();
        if (n != 3) return;
        capture->stop();
        orvex_headless::key_down(VK_ESCAPE);
    });
    if (grass::run_program() != 0 || capture->left_out() != 0) {
        std::fprintf(stderr, "layer_benchmark: the program did not run to its third frame\n");
        return 1;
    }
    const std::vector<std::uint8_t>& stream = capture->stream();
    const std::vector<std::size_t>& offsets = capture->call_offsets();
    const std::vector<int>& functions = capture->call_functions();
    // The frame ends before the headless display's read-back.
    const int store = orvex_gl_compare::function_number("glPixelStorei");
    frame_end = offsets.size();
    while (frame_end > frame_first && functions[frame_end - 1] != store) --frame_end;
    if (frame_end > frame_first) --frame_end;
    const std::span<const std::uint8_t> setup(stream.data(), offsets[frame_first]);
    const std::span<const std::uint8_t> frame(stream.data() + offsets[frame_first],
                                              offsets[frame_end] - offsets[frame_first]);
    const orvex_headless::Frame& shown = orvex_headless::last_frame();

    orvex_gl_compare::SideBySide sides(shown.width, shown.height);
    if (!sides.ready()) {
        std::fprintf(stderr, "layer_benchmark: %s\n", sides.why_not().c_str());
        return 1;
    }
    for (int side = 0; side < 2; ++side) play(sides.side(side), setup);
    // One frame each before timing: shaders built, textures sent.
    for (int side = 0; side < 2; ++side) play(sides.side(side), frame);

    std::vector<double> wall[2], cpu[2], process[2];
    for (int r = 0; r < rounds; ++r)
        for (int side = 0; side < 2; ++side) {
            const Timing t = play(sides.side(side), frame);
            wall[side].push_back(t.wall);
            cpu[side].push_back(t.cpu);
            process[side].push_back(t.process_cpu);
        }

    // The layer's own work: ES 2 does nothing; then the same calls into
    // functions that do nothing, the cost of making them.
    const GlApi& layer = sides.layer();
    const orvex_gl::Es2Functions real = orvex_gl::es2;
    orvex_gl::es2 = es2_doing_nothing();
    std::vector<double> layer_only, calls_only;
    for (int r = 0; r < rounds; ++r) {
        layer_only.push_back(play(layer, frame).cpu);
        calls_only.push_back(play(orvex_gl_compare::empty_api(), frame).cpu);
    }
    orvex_gl::es2 = real;

    std::printf("grass frame %dx%d, %zu calls, %d rounds side by side\n", shown.width, shown.height,
                frame_end - frame_first, rounds);
    std::printf("medians a frame:          wall        CPU, all threads   CPU, calling thread\n");
    std::printf("desktop OpenGL:         %8.2f ms     %8.2f ms         %8.2f ms\n", median(wall[0]),
                median(process[0]), median(cpu[0]));
    std::printf("layer over OpenGL ES 2: %8.2f ms     %8.2f ms         %8.2f ms\n", median(wall[1]),
                median(process[1]), median(cpu[1]));
    std::printf("layer / desktop:        %8.3f        %8.3f            %8.3f\n", median(wall[1]) / median(wall[0]),
                median(process[1]) / median(process[0]), median(cpu[1]) / median(cpu[0]));
    std::printf("layer without the driver: %.3f ms CPU; the calls alone %.3f ms; the layer's own work %.3f ms\n",
                median(layer_only), median(calls_only), median(layer_only) - median(calls_only));
    return 0;
}
