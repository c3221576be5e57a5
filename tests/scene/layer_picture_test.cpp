// The grass scene through the OpenGL 1.1 layer against the same frame through
// the desktop library: the program's own frame on the headless display, and
// its calls, recorded from start to that frame, made again through the
// other library (the layer where the build draws with the desktop library,
// the desktop library where it draws with the layer) and through the same
// one. The two libraries' frames differ by at most 0.5 level in 255 on
// average, and in at most 1 % of the pixels by more than 8 levels.
//
// ORVEX_LAYER_PICTURES=DIR writes the three frames there as PPM files
// (program.ppm, desktop.ppm, layer.ppm) and the figures to DIR/figures.txt.
// ORVEX_WRITE_GL_CORPUS=DIR writes the frame's calls there as the seed corpus
// of the layer's fuzz target (fuzz/corpus/gl_calls): parts of 2048 calls,
// sixteen taken evenly from the frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/orvex.h"
#include "platform/headless/headless.h"
#include "scene/program.h"
#include "tests/support/gl_capture.h"
#include "tests/support/scenario.h"
#include "tools/gl_compare/call_stream.h"
#include "tools/gl_compare/side_by_side.h"

namespace {

using orvex_gl_compare::Picture;

// Side 0 of the comparison is the desktop library, side 1 the layer.
#if ORVEX_GL_ES2
constexpr bool kProgramDrawsWithTheLayer = true;
#else
constexpr bool kProgramDrawsWithTheLayer = false;
#endif

void write_ppm(const std::string& path, const Picture& p) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", p.width, p.height);
    for (int y = p.height - 1; y >= 0; --y)
        for (int x = 0; x < p.width; ++x)
            for (int k = 0; k < 3; ++k) std::fputc(p.at(x, y, k), f);
    std::fclose(f);
}

void write_corpus(const std::string& dir, const orvex_test::StreamCapture& capture, std::size_t first) {
    const std::vector<std::size_t>& offsets = capture.call_offsets();
    const std::vector<std::uint8_t>& stream = capture.stream();
    constexpr std::size_t kCalls = 2048, kParts = 16;
    const std::size_t parts = (offsets.size() - first) / kCalls;
    for (std::size_t k = 0; k < kParts && k < parts; ++k) {
        const std::size_t call = first + (parts * k / kParts) * kCalls;
        const std::size_t from = offsets[call];
        const std::size_t to = call + kCalls < offsets.size() ? offsets[call + kCalls] : stream.size();
        char name[64];
        std::snprintf(name, sizeof name, "/grass-frame-%02zu", k);
        if (std::FILE* f = std::fopen((dir + name).c_str(), "wb")) {
            std::fwrite(stream.data() + from, 1, to - from, f);
            std::fclose(f);
        }
    }
}

Picture picture_of(const orvex_headless::Frame& f) {
    Picture p;
    p.width = f.width;
    p.height = f.height;
    p.rgba.resize(f.rgba.size());
    const std::size_t row = static_cast<std::size_t>(f.width) * 4;
    for (int y = 0; y < f.height; ++y)
        std::copy_n(f.rgba.data() + row * static_cast<std::size_t>(f.height - 1 - y), row,
                    p.rgba.data() + row * static_cast<std::size_t>(y));
    return p;
}

TEST(LayerPicture, GrassFrameThroughTheLayerAsThroughTheDesktopLibrary) {
    EXPECT_SCENARIO({
        orvex_headless::answer_next_message_box(IDNO);
        static orvex_test::StreamCapture* capture = new orvex_test::StreamCapture;
        orvex_headless::read_back_frames([](int n) { return n == 3; });
        static std::size_t frame_start = 0;  // the third frame's first call
        static std::string version;
        orvex_headless::on_present([](int n) {
            if (n == 2) frame_start = capture->calls();
            if (n != 3) return;
            capture->stop();
            version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
            orvex_headless::key_down(VK_ESCAPE);
        });
        orvex::XROT = 12.5f;
        orvex::YROT = -7.0f;
        SCENARIO_CHECK(grass::run_program() == 0);
        SCENARIO_CHECK(capture->left_out() == 0);
        // The program's calls reached the library the build chose.
        SCENARIO_CHECK((version.rfind("1.1 Orvex", 0) == 0) == kProgramDrawsWithTheLayer);
        if (const char* dir = std::getenv("ORVEX_WRITE_GL_CORPUS")) write_corpus(dir, *capture, frame_start);
        const Picture program = picture_of(orvex_headless::last_frame());
        SCENARIO_CHECK(program.width > 0);

        orvex_gl_compare::SideBySide sides(program.width, program.height);
        SCENARIO_CHECK(sides.ready());
        Picture replayed[2];
        for (int i = 0; i < 2; ++i) {
            const orvex_gl_compare::GlApi& gl = sides.side(i);
            orvex_gl_compare::StreamPlayer player(gl);
            player.play(capture->stream());
            SCENARIO_CHECK(player.skipped() == 0);
            replayed[i] = sides.read(gl);
        }
        const int same = kProgramDrawsWithTheLayer ? 1 : 0, other = 1 - same;
        const auto fidelity = orvex_gl_compare::compare(program, replayed[same]);
        const auto across = orvex_gl_compare::compare(program, replayed[other]);
        char figures[300];
        std::snprintf(figures, sizeof figures,
                     "%d calls; replayed through the same library: mean %.3f, largest %d; through the other: "
                     "mean %.3f levels, %.3f%% of pixels more than 8 levels apart, largest %d\n",
                     static_cast<int>(capture->calls()), fidelity.mean, fidelity.largest, across.mean,
                     100.0 * across.share_over_8, across.largest);
        std::fputs(figures, stderr);
        if (const char* dir = std::getenv("ORVEX_LAYER_PICTURES")) {
            write_ppm(std::string(dir) + "/program.ppm", program);
            write_ppm(std::string(dir) + "/desktop.ppm", replayed[0]);
            write_ppm(std::string(dir) + "/layer.ppm", replayed[1]);
            if (std::FILE* f = std::fopen((std::string(dir) + "/figures.txt").c_str(), "w")) {
                std::fputs(figures, f);
                std::fclose(f);
            }
        }
        // The recorded calls draw the program's frame again, exactly.
        SCENARIO_CHECK(fidelity.largest == 0);
        SCENARIO_CHECK(across.mean <= 0.5);
        SCENARIO_CHECK(across.share_over_8 <= 0.01);
    });
}

}  // namespace
