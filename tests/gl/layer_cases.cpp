/*
 * Shared helpers for the layer's tests. draw_on_both runs one drawing on side 0 and then side 1 of
 * a fresh SideBySide, storing each picture and the error code left afterwards in a Drawn;
 * pictures_alike scores the two pictures against limits on mean difference and on the share of
 * pixels far apart. has_drawing tells a single-colour picture from a drawn one, and plain_view
 * sets the cleared, orthographic start most drawings use.
 */
#include "tests/gl/layer_cases.h"

#include <cstdio>

namespace orvex_test {

bool draw_on_both(const std::function<void(const GlApi&)>& draw, Drawn& out, int width, int height) {
    orvex_gl_compare::SideBySide sides(width, height);
    if (!sides.ready()) {
        ADD_FAILURE() << "no OpenGL and OpenGL ES 2 contexts side by side: " << sides.why_not();
        return false;
    }
    // Side 0 always runs before side 1; callers count the calls to index their own per-side
    // arrays.
    for (int i = 0; i < 2; ++i) {
        const GlApi& gl = sides.side(i);
        draw(gl);
        out.picture[i] = sides.read(gl);
        // Read after sides.read, so an error raised by the read itself would be stored here as
        // well.
        out.error[i] = gl.glGetError();
    }
    return true;
}

testing::AssertionResult pictures_alike(const Drawn& d, double mean, double share) {
    const orvex_gl_compare::Difference diff = orvex_gl_compare::compare(d.picture[0], d.picture[1]);
    char text[160];
    std::snprintf(text, sizeof text, "mean difference %.3f levels, %.2f%% of pixels more than 8 levels apart, largest %d",
                  diff.mean, 100.0 * diff.share_over_8, diff.largest);
    // Both limits must hold; the largest difference is reported but never checked.
    if (diff.mean <= mean && diff.share_over_8 <= share) return testing::AssertionSuccess() << text;
    return testing::AssertionFailure() << text;
}

bool has_drawing(const Picture& p) {
    // Each byte is compared with the same channel of the first pixel, so a single-colour picture,
    // an empty picture or a one-pixel picture returns false.
    for (std::size_t i = 4; i < p.rgba.size(); ++i)
        if (p.rgba[i] != p.rgba[i % 4]) return true;
    return false;
}

void plain_view(const GlApi& gl) {
    gl.glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    // Near -10 and far 10 keep every z from -10 to 10 visible, which covers the z values these
    // tests draw.
    gl.glOrtho(-1, 1, -1, 1, -10, 10);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
}

}  // namespace orvex_test
