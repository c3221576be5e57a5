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
        orvex_headless::on_present([](int n) {
            if (n != 3) return;
            capture->stop();
            orvex_headless::key_down(VK_ESCAPE);
        });
        orvex::XROT = 12.5f;
        orvex::YROT = -7.0f;
        SCENARIO_CHECK(grass::run_program() == 0);
        SCENARIO_CHECK(capture->left_out() == 0);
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
