// Fragment operations: alpha test, depth test, blending, culling, masks,
// scissor, fog and clearing, through the layer and the desktop library.
#include <vector>

#include "tests/gl/layer_cases.h"

namespace orvex_test {
namespace {

// Two overlapping quads; the first's alpha runs from 0 on the left to 1 on
// the right, the second is nearer the viewer on its half.
void two_quads(const GlApi& gl) {
    // All eight vertices share one glBegin(GL_QUADS), so they form two quads. The second vertex's
    // alpha of 1 carries over to the third, giving the first quad an alpha ramp across x. The
    // second quad's z runs from 0.5 on the left to -0.5 on the right.
    gl.glBegin(GL_QUADS);
    gl.glColor4f(0.9f, 0.2f, 0.1f, 0.0f);
    gl.glVertex3f(-0.9f, -0.9f, 0.0f);
    gl.glColor4f(0.9f, 0.2f, 0.1f, 1.0f);
    gl.glVertex3f(0.9f, -0.9f, 0.0f);
    gl.glVertex3f(0.9f, 0.5f, 0.0f);
    gl.glColor4f(0.9f, 0.2f, 0.1f, 0.0f);
    gl.glVertex3f(-0.9f, 0.5f, 0.0f);
    gl.glColor4f(0.1f, 0.4f, 0.9f, 0.6f);
    gl.glVertex3f(-0.5f, -0.5f, 0.5f);
    gl.glVertex3f(0.5f, -0.5f, -0.5f);
    gl.glVertex3f(0.5f, 0.9f, -0.5f);
    gl.glVertex3f(-0.5f, 0.9f, 0.5f);
    gl.glEnd();
}

TEST(Fragments, AlphaTestFunctionsAndReferences) {
    // GL_NEVER to GL_ALWAYS are eight consecutive enumerants, so ++ steps through every compare
    // function. References 0 and 1 sit on the two ends of the first quad's alpha ramp.
    for (GLenum func = GL_NEVER; func <= GL_ALWAYS; ++func) {
        for (float ref : {0.0f, 0.3f, 0.6f, 1.0f}) {
            Drawn d;
            ASSERT_TRUE(draw_on_both(
                [&](const GlApi& gl) {
                    plain_view(gl);
                    gl.glEnable(GL_ALPHA_TEST);
                    gl.glAlphaFunc(func, ref);
                    two_quads(gl);
                },
                d, 40, 40));
            EXPECT_TRUE(pictures_alike(d)) << "function 0x" << std::hex << func << std::dec << ", reference " << ref;
        }
    }
}

TEST(Fragments, DepthFunctionsMaskAndRange) {
    for (GLenum func = GL_NEVER; func <= GL_ALWAYS; ++func) {
        for (bool mask : {true, false}) {
            Drawn d;
            ASSERT_TRUE(draw_on_both(
                [&](const GlApi& gl) {
                    plain_view(gl);
                    gl.glEnable(GL_DEPTH_TEST);
                    gl.glDepthFunc(func);
                    gl.glDepthMask(mask);
                    // Under plain_view's glOrtho, z 0 maps to window depth 0.2 + 0.7 * 0.5 = 0.55,
                    // and the second quad runs from 0.5325 to 0.5675. Both are nearer than the
                    // cleared 0.7, so each function and mask combination gives a different
                    // picture.
                    gl.glDepthRange(0.2, 0.9);
                    gl.glClearDepth(0.7);
                    gl.glClear(GL_DEPTH_BUFFER_BIT);
                    two_quads(gl);
                },
                d, 40, 40));
            EXPECT_TRUE(pictures_alike(d)) << "function 0x" << std::hex << func << std::dec << (mask ? ", writing" : "");
        }
    }
}

TEST(Fragments, BlendFunctions) {
    // The destination-alpha pairs read the alpha of 1 left by plain_view's clear.
    const std::pair<GLenum, GLenum> pairs[] = {
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, {GL_SRC_ALPHA, GL_ONE},       {GL_ONE, GL_ONE},
        {GL_DST_COLOR, GL_ZERO},                {GL_ZERO, GL_SRC_COLOR},      {GL_ONE_MINUS_DST_COLOR, GL_ONE},
        {GL_SRC_ALPHA_SATURATE, GL_ONE},        {GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA},
    };
    for (const auto& pair : pairs) {
        const GLenum src = pair.first, dst = pair.second;
        Drawn d;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                plain_view(gl);
                gl.glEnable(GL_BLEND);
                gl.glBlendFunc(src, dst);
                two_quads(gl);
            },
            d, 40, 40));
        EXPECT_TRUE(pictures_alike(d)) << std::hex << "0x" << src << ", 0x" << dst;
    }
}

TEST(Fragments, CullingFrontFacesAndMasks) {
    // A name for failure messages and the state to set before the fixed drawing.
    struct Case {
        const char* name;
        std::function<void(const GlApi&)> setup;
    } cases[] = {
        {"cull back", [](const GlApi& gl) { gl.glEnable(GL_CULL_FACE); }},
        {"cull front", [](const GlApi& gl) { gl.glEnable(GL_CULL_FACE), gl.glCullFace(GL_FRONT); }},
        {"cull both", [](const GlApi& gl) { gl.glEnable(GL_CULL_FACE), gl.glCullFace(GL_FRONT_AND_BACK); }},
        {"clockwise front, cull back",
         [](const GlApi& gl) { gl.glEnable(GL_CULL_FACE), gl.glFrontFace(GL_CW); }},
        {"colour mask", [](const GlApi& gl) { gl.glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE); }},
        {"scissor",
         [](const GlApi& gl) {
             // Only the 20x17 box at (5,8) is cleared, and the drawing that follows is clipped to
             // the same box.
             gl.glEnable(GL_SCISSOR_TEST);
             gl.glScissor(5, 8, 20, 17);
             gl.glClearColor(0.5f, 0.5f, 0.0f, 1.0f);
             gl.glClear(GL_COLOR_BUFFER_BIT);
         }},
        {"viewport",
         [](const GlApi& gl) { gl.glViewport(4, 10, 25, 18); }},
        {"polygon offset",
         [](const GlApi& gl) {
             // Factor 1 and units 4 push each polygon's depth back by its slope plus four
             // depth-resolution steps.
             gl.glEnable(GL_DEPTH_TEST);
             gl.glEnable(GL_POLYGON_OFFSET_FILL);
             gl.glPolygonOffset(1.0f, 4.0f);
         }},
    };
    for (const Case& c : cases) {
        Drawn d;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                plain_view(gl);
                c.setup(gl);
                // One quad wound each way.
                gl.glBegin(GL_TRIANGLES);
                gl.glColor3f(1, 1, 0);
                // This triangle is counter-clockwise and so front-facing by default; the cyan one
                // is clockwise. The first of the two quads is also counter-clockwise, so "cull
                // front" removes the yellow triangle and that quad.
                gl.glVertex2f(-0.9f, -0.9f);
                gl.glVertex2f(0.0f, -0.9f);
                gl.glVertex2f(-0.5f, 0.9f);
                gl.glColor3f(0, 1, 1);
                gl.glVertex2f(0.1f, -0.9f);
                gl.glVertex2f(0.5f, 0.9f);
                gl.glVertex2f(0.9f, -0.9f);
                gl.glEnd();
                two_quads(gl);
            },
            d, 40, 40));
        EXPECT_TRUE(pictures_alike(d)) << c.name;
    }
}

TEST(Fragments, FogModes) {
    for (GLenum mode : {GL_LINEAR, GL_EXP, GL_EXP2}) {
        Drawn d;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                gl.glClearColor(0, 0, 0, 1);
                gl.glClear(GL_COLOR_BUFFER_BIT);
                gl.glMatrixMode(GL_PROJECTION);
                // The floor runs from z -1.5 to -19, inside near 1 and far 20. Its distance spans
                // fog start 2 to end 15 and beyond, so each mode shows its whole curve.
                gl.glFrustum(-1, 1, -1, 1, 1, 20);
                gl.glMatrixMode(GL_MODELVIEW);
                gl.glEnable(GL_FOG);
                gl.glFogi(GL_FOG_MODE, static_cast<GLint>(mode));
                const float color[4] = {0.6f, 0.7f, 0.8f, 1};
                gl.glFogfv(GL_FOG_COLOR, color);
                gl.glFogf(GL_FOG_DENSITY, 0.15f);
                gl.glFogf(GL_FOG_START, 2);
                gl.glFogf(GL_FOG_END, 15);
                // A floor running away from the viewer.
                gl.glBegin(GL_QUADS);
                gl.glColor3f(0.9f, 0.1f, 0.1f);
                gl.glVertex3f(-3, -1, -1.5f);
                gl.glVertex3f(3, -1, -1.5f);
                gl.glVertex3f(3, -1, -19);
                gl.glVertex3f(-3, -1, -19);
                gl.glEnd();
            },
            d, 48, 48));
        // Guards against a blank picture on both sides, which would still pass as alike.
        EXPECT_TRUE(has_drawing(d.picture[0]));
        EXPECT_TRUE(pictures_alike(d)) << "mode 0x" << std::hex << mode;
    }
}

}  // namespace
}  // namespace orvex_test
