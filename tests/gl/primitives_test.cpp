// Every primitive mode of glBegin, smooth and flat, filled and under
// glPolygonMode, drawn by the layer and by the desktop library.
#include <cmath>

#include "tests/gl/layer_cases.h"

namespace orvex_test {
namespace {

struct ModeCase {
    const char* name;
    GLenum mode;
    int vertices;  // a primitive left incomplete at the end shows it is dropped
};

const ModeCase kModes[] = {
    {"points", GL_POINTS, 7},           {"lines", GL_LINES, 9},
    {"line strip", GL_LINE_STRIP, 7},   {"line loop", GL_LINE_LOOP, 7},
    {"triangles", GL_TRIANGLES, 8},     {"triangle strip", GL_TRIANGLE_STRIP, 7},
    {"triangle fan", GL_TRIANGLE_FAN, 7}, {"quads", GL_QUADS, 10},
    {"quad strip", GL_QUAD_STRIP, 9},   {"polygon", GL_POLYGON, 7},
};

// Vertices round a circle, every one its own colour, and the fan and
// polygon's first at the centre.
void vertices(const GlApi& gl, const ModeCase& m) {
    for (int i = 0; i < m.vertices; ++i) {
        const float a = static_cast<float>(i) * 0.9f;
        const float r = (m.mode == GL_TRIANGLE_FAN && i == 0) ? 0.0f : 0.8f - 0.05f * static_cast<float>(i % 3);
        gl.glColor3f(static_cast<float>(i % 3 == 0), static_cast<float>(i % 3 == 1), i % 2 ? 1.0f : 0.3f);
        gl.glVertex2f(r * std::cos(a), r * std::sin(a));
    }
}

TEST(Primitives, EveryModeSmoothAndFlatAsTheDesktopLibraryDrawsIt) {
    for (const ModeCase& m : kModes) {
        for (GLenum shading : {GL_SMOOTH, GL_FLAT}) {
            Drawn d;
            ASSERT_TRUE(draw_on_both(
                [&](const GlApi& gl) {
                    plain_view(gl);
                    gl.glShadeModel(shading);
                    gl.glPointSize(3);
                    gl.glBegin(m.mode);
                    vertices(gl, m);
                    gl.glEnd();
                },
                d, 48, 48));
            const std::string what = std::string(m.name) + (shading == GL_FLAT ? ", flat" : ", smooth");
            EXPECT_TRUE(has_drawing(d.picture[0])) << what;
            EXPECT_TRUE(pictures_alike(d)) << what;
            EXPECT_EQ(d.error[1], d.error[0]) << what;
        }
    }
}

TEST(Primitives, PolygonModesDrawEdgesAndVertices) {
    for (const ModeCase& m : kModes) {
        if (m.mode < GL_TRIANGLES) continue;
        for (GLenum polygons : {GL_LINE, GL_POINT}) {
            Drawn d;
            ASSERT_TRUE(draw_on_both(
                [&](const GlApi& gl) {
                    plain_view(gl);
                    gl.glPolygonMode(GL_FRONT_AND_BACK, polygons);
                    gl.glPointSize(2);
                    gl.glBegin(m.mode);
                    vertices(gl, m);
                    gl.glEnd();
                },
                d, 48, 48));
            const std::string what = std::string(m.name) + (polygons == GL_LINE ? " as lines" : " as points");
            EXPECT_TRUE(has_drawing(d.picture[0])) << what;
            EXPECT_TRUE(pictures_alike(d)) << what;
        }
    }
}

// Current attributes outlive glEnd: the second pair's vertices take the
// colour, normal and texture co-ordinates given before the first.
TEST(Primitives, CurrentAttributesPersistBetweenPairs) {
    Drawn d;
    ASSERT_TRUE(draw_on_both(
        [](const GlApi& gl) {
            plain_view(gl);
            gl.glColor4ub(200, 120, 40, 255);
            gl.glBegin(GL_TRIANGLES);
            gl.glVertex2f(-0.9f, -0.9f);
            gl.glVertex2f(0.0f, -0.9f);
            gl.glVertex2f(-0.45f, 0.0f);
            gl.glEnd();
            gl.glBegin(GL_QUADS);
            gl.glVertex2i(0, 0);
            gl.glVertex2f(0.9f, 0.0f);
            gl.glVertex3d(0.9, 0.9, 0.0);
            const GLfloat last[4] = {0.0f, 0.9f, 0.0f, 1.0f};
            gl.glVertex4fv(last);
            gl.glEnd();
        },
        d));
    EXPECT_TRUE(pictures_alike(d, 0.0, 0.0));
    EXPECT_EQ(d.picture[1].at(24, 24, 0), 200);
}

// Many pairs of few vertices each, as the scene draws them, gathered into
// batches: all are drawn, in order (later ones over earlier ones).
TEST(Primitives, ManySmallPairsAreAllDrawnInOrder) {
    Drawn d;
    ASSERT_TRUE(draw_on_both(
        [](const GlApi& gl) {
            plain_view(gl);
            for (int i = 0; i < 2000; ++i) {
                const float x = -1.0f + static_cast<float>(i % 50) * 0.04f, y = -1.0f + static_cast<float>(i / 50) * 0.05f;
                gl.glColor3f(static_cast<float>(i % 7) / 7.0f, static_cast<float>(i % 5) / 5.0f, static_cast<float>(i % 3) / 3.0f);
                gl.glBegin(GL_TRIANGLE_STRIP);
                gl.glVertex2f(x, y);
                gl.glVertex2f(x + 0.06f, y);
                gl.glVertex2f(x, y + 0.07f);
                gl.glVertex2f(x + 0.06f, y + 0.07f);
                gl.glEnd();
            }
        },
        d, 64, 64));
    EXPECT_TRUE(pictures_alike(d, 0.0, 0.0));
}

}  // namespace
}  // namespace orvex_test
