// Lighting by OpenGL 1.1's equation, its terms switched on one at a time,
// against the desktop library's lighting of the same surface.
#include <cmath>
#include <vector>

#include "tests/gl/layer_cases.h"

namespace orvex_test {
namespace {

// A dome of triangle strips facing the viewer, normals as a sphere's:
// every angle between normal, light and eye shows up somewhere on it.
void dome(const GlApi& gl, int bands = 12) {
    // Each band is one strip between two polar angles: with the default 12 bands, band 0 spans
    // theta 0 to pi/12 and band 1 starts at pi/12, so neighbouring strips share an edge and leave
    // no gap.
    for (int b = 0; b < bands; ++b) {
        gl.glBegin(GL_TRIANGLE_STRIP);
        // There are 25 columns of two vertices, so each strip has 50 vertices; phi runs 0 to pi
        // and sin(theta) is never negative, so every z is 0 or more and the dome bulges toward +z.
        for (int s = 0; s <= 24; ++s) {
            for (int k = 0; k < 2; ++k) {
                // k picks the band's upper or lower edge; alternating the two in each column is
                // what makes GL_TRIANGLE_STRIP zig-zag across the band.
                const float theta = 3.14159265f * static_cast<float>(b + k) / static_cast<float>(bands);
                const float phi = 3.14159265f * static_cast<float>(s) / 24.0f;
                // This is a point on the unit sphere: theta pi/2 with phi pi/2 gives (0, 0, 1),
                // the top of the dome facing straight out of the screen.
                const float x = std::cos(phi) * std::sin(theta), y = std::cos(theta), z = std::sin(phi) * std::sin(theta);
                // The normal is set before its vertex because glVertex takes whatever normal is
                // current; the unscaled unit point serves as that normal.
                gl.glNormal3f(x, y, z);
                // The point is scaled by 0.9 so the dome stays inside plain_view's -1..1
                // projection.
                gl.glVertex3f(0.9f * x, 0.9f * y, 0.9f * z);
            }
        }
        gl.glEnd();
    }
}

// Runs before each case's setup, so every case draws with lighting on and with the depth test
// hiding the dome's far side.
void lit_view(const GlApi& gl) {
    plain_view(gl);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glEnable(GL_LIGHTING);
    // The model turned so that the dome's inside shows at one side.
    gl.glRotatef(-70.0f, 1.0f, 0.0f, 0.0f);
}

// A named lighting setup: name labels failures, and setup runs after lit_view and before the dome
// is drawn.
struct LightCase {
    const char* name;
    std::function<void(const GlApi&)> setup;
};

// The values are taken by value so a braced list can be passed; the vector lives until the call
// returns, which covers the read glLightfv makes.
void light(const GlApi& gl, GLenum pname, std::vector<float> v, GLenum which = GL_LIGHT0) {
    gl.glLightfv(which, pname, v.data());
}
void material(const GlApi& gl, GLenum pname, std::vector<float> v, GLenum face = GL_FRONT_AND_BACK) {
    gl.glMaterialfv(face, pname, v.data());
}

// Built once, on the first call, as a function-local static and returned by reference, so the
// test's loop walks the same list.
const std::vector<LightCase>& cases() {
    static const std::vector<LightCase> all = {
        {"emission only",
         [](const GlApi& gl) { material(gl, GL_EMISSION, {0.3f, 0.5f, 0.2f, 1}); }},
        {"scene ambient",
         [](const GlApi& gl) {
             // No light is enabled, so the dome shows only emission plus this scene ambient times
             // the material's ambient.
             const float a[4] = {0.6f, 0.3f, 0.9f, 1};
             gl.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, a);
         }},
        {"light ambient",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             // The diffuse term is zeroed so only this light's ambient term reaches the dome.
             light(gl, GL_DIFFUSE, {0, 0, 0, 1});
             light(gl, GL_AMBIENT, {0.8f, 0.4f, 0.2f, 1});
         }},
        {"directional diffuse",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             // w 0 makes the light directional; the position is turned by lit_view's rotated
             // modelview, which is current at this call.
             light(gl, GL_POSITION, {1, 1, 2, 0});
         }},
        {"positional diffuse",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             light(gl, GL_POSITION, {0.5f, 0.5f, 1.5f, 1});
         }},
        {"light at the eye, w 0.1, local viewer",
         [](const GlApi& gl) {
             // Loading identity inside the push places the light at the eye-space origin,
             // (0,0,0)/0.1, instead of in the rotated model's frame; the pop restores the rotation
             // for the dome.
             gl.glPushMatrix();
             gl.glLoadIdentity();
             gl.glEnable(GL_LIGHT0);
             light(gl, GL_POSITION, {0, 0, 0, 0.1f});
             gl.glPopMatrix();
             // With a local viewer the eye is at the eye-space origin beside the light, so the
             // highlight depends on each vertex's position.
             gl.glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
             material(gl, GL_SPECULAR, {1, 1, 1, 1});
             gl.glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20);
         }},
        {"specular, infinite viewer",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             light(gl, GL_POSITION, {-1, 1, 1, 0});
             material(gl, GL_SPECULAR, {0.9f, 0.9f, 0.5f, 1});
             gl.glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 60);
         }},
        // The specular term jumps from nothing to full where the normal turns
        // to the light: the light is placed so that no vertex lies on that edge.
        {"specular, shininess 0",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             light(gl, GL_POSITION, {-1, 1.1f, 1.3f, 0});
             material(gl, GL_SPECULAR, {0.4f, 0.4f, 0.4f, 1});
         }},
        {"specular, local viewer",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             light(gl, GL_POSITION, {0.3f, 0.2f, 2, 1});
             gl.glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
             material(gl, GL_SPECULAR, {1, 1, 1, 1});
             gl.glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 30);
         }},
        {"attenuation",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             // Attenuation is 1/(0.5 + 0.3d + 0.2d²): at d = 1 it is 1, and at d = 2 it is 1/1.9,
             // about 0.53.
             light(gl, GL_POSITION, {0, 0, 2, 1});
             gl.glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 0.5f);
             gl.glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.3f);
             gl.glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0.2f);
         }},
        {"spot light",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             light(gl, GL_POSITION, {0, 0, 2, 1});
             // The direction is read as three values and turned by the modelview; the cut-off is
             // 25 degrees, and exponent 8 dims the light toward the cone's edge.
             light(gl, GL_SPOT_DIRECTION, {0.1f, 0.2f, -1});
             gl.glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 25);
             gl.glLighti(GL_LIGHT0, GL_SPOT_EXPONENT, 8);
         }},
        {"eight lights",
         [](const GlApi& gl) {
             for (int i = 0; i < 8; ++i) {
                 const GLenum l = static_cast<GLenum>(GL_LIGHT0 + i);
                 gl.glEnable(l);
                 const float a = static_cast<float>(i) * 0.8f;
                 // Light positions are 0.8 radians apart; odd i are positional and even i
                 // directional. For example, i = 3 gives angle 2.4 with w 1.
                 light(gl, GL_POSITION, {std::cos(a), std::sin(a), 1, i % 2 ? 1.0f : 0.0f}, l);
                 // Red cycles through 0, 0.15 and 0.3 with i % 3, so the lights add up to
                 // different colours across the dome.
                 light(gl, GL_DIFFUSE, {0.15f * static_cast<float>(i % 3), 0.1f, 0.2f, 1}, l);
             }
         }},
        {"colour material, ambient and diffuse",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             light(gl, GL_AMBIENT, {0.3f, 0.3f, 0.3f, 1});
             // glColorMaterial comes before the enable and glColor after it: the colour reaches
             // the material only while GL_COLOR_MATERIAL is on.
             gl.glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
             gl.glEnable(GL_COLOR_MATERIAL);
             gl.glColor3f(0.9f, 0.5f, 0.1f);
         }},
        {"colour material, emission",
         [](const GlApi& gl) {
             gl.glColorMaterial(GL_FRONT, GL_EMISSION);
             gl.glEnable(GL_COLOR_MATERIAL);
             gl.glColor3f(0.2f, 0.6f, 0.4f);
         }},
        {"colour material, specular",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             light(gl, GL_POSITION, {-1, 1, 1, 0});
             gl.glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 10);
             gl.glColorMaterial(GL_FRONT_AND_BACK, GL_SPECULAR);
             gl.glEnable(GL_COLOR_MATERIAL);
             gl.glColor3f(0.1f, 0.9f, 0.9f);
         }},
        {"colour material switched off keeps the last colour",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             gl.glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
             gl.glEnable(GL_COLOR_MATERIAL);
             gl.glColor3f(0.2f, 0.8f, 0.3f);
             // Disabled after the diffuse material took 0.2, 0.8, 0.3; the red that follows
             // changes only the current colour, which lighting does not use.
             gl.glDisable(GL_COLOR_MATERIAL);
             gl.glColor3f(1, 0, 0);
         }},
        {"normals scaled by the modelview, not normalized",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             // Normals are transformed by the inverse transpose, so a 0.6 scale lengthens them to
             // about 1.67 and brightens the diffuse term until it clamps at 1.
             gl.glScalef(0.6f, 0.6f, 0.6f);
         }},
        {"normals scaled by the modelview, normalized",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             // GL_NORMALIZE returns the normals to unit length after the scale.
             gl.glEnable(GL_NORMALIZE);
             gl.glScalef(0.6f, 0.6f, 0.6f);
         }},
        {"two-sided, back faces with the back material",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             gl.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
             material(gl, GL_DIFFUSE, {0.2f, 0.3f, 0.9f, 1}, GL_BACK);
             material(gl, GL_AMBIENT, {0.5f, 0.1f, 0.1f, 1}, GL_BACK);
         }},
        {"one-sided from behind",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             // Without two-sided lighting the back material is set but not used.
             material(gl, GL_DIFFUSE, {0.2f, 0.3f, 0.9f, 1}, GL_BACK);
         }},
        {"flat shading, positional light",
         [](const GlApi& gl) {
             // Flat shading lights every vertex but colours each triangle from a single one of
             // them, so the positional light shows up as facets.
             gl.glShadeModel(GL_FLAT);
             gl.glEnable(GL_LIGHT0);
             light(gl, GL_POSITION, {0.5f, 0.5f, 1.5f, 1});
         }},
        {"flat shading, two-sided",
         [](const GlApi& gl) {
             gl.glShadeModel(GL_FLAT);
             gl.glEnable(GL_LIGHT0);
             gl.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
             material(gl, GL_DIFFUSE, {0.9f, 0.3f, 0.2f, 1}, GL_BACK);
         }},
        {"material alpha blended",
         [](const GlApi& gl) {
             gl.glEnable(GL_LIGHT0);
             // The lit alpha comes from the diffuse alpha, 0.4 here, and the blend mixes it with
             // the grey clear colour.
             material(gl, GL_DIFFUSE, {0.8f, 0.8f, 0.2f, 0.4f});
             gl.glEnable(GL_BLEND);
             gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
         }},
    };
    return all;
}

// Each case runs in fresh contexts, so no setup carries over to the next case.
TEST(Lighting, EachTermAsTheDesktopLibraryLightsIt) {
    for (const LightCase& c : cases()) {
        Drawn d;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                lit_view(gl);
                c.setup(gl);
                dome(gl);
            },
            d, 64, 64));
        // Only the desktop picture is checked for a drawing; pictures_alike then holds the layer
        // to that picture.
        EXPECT_TRUE(has_drawing(d.picture[0])) << c.name;
        EXPECT_TRUE(pictures_alike(d)) << c.name;
        EXPECT_EQ(d.error[0], static_cast<GLenum>(GL_NO_ERROR)) << c.name;
        EXPECT_EQ(d.error[1], static_cast<GLenum>(GL_NO_ERROR)) << c.name;
    }
}

// A quad seen from behind with two-sided lighting takes the back material
// and the reversed normal: lit although its normal points away.
TEST(Lighting, TwoSidedQuadFromBehindIsLitWithTheBackMaterial) {
    for (bool two_sided : {false, true}) {
        Drawn d;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                plain_view(gl);
                gl.glEnable(GL_LIGHTING);
                gl.glEnable(GL_LIGHT0);
                // The bool is passed as 0 or 1.
                gl.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, two_sided);
                const float back[4] = {0.1f, 0.9f, 0.2f, 1};
                gl.glMaterialfv(GL_BACK, GL_DIFFUSE, back);
                gl.glBegin(GL_QUADS);
                gl.glNormal3f(0, 0, -1);  // away from the viewer, and the quad wound clockwise
                // On screen the corners go up the left side, across the top and down the right,
                // which is clockwise; under the default counter-clockwise front face this makes
                // the quad a back face.
                gl.glVertex2f(-0.8f, -0.8f);
                gl.glVertex2f(-0.8f, 0.8f);
                gl.glVertex2f(0.8f, 0.8f);
                gl.glVertex2f(0.8f, -0.8f);
                gl.glEnd();
            },
            d));
        // Zero tolerance: both sides must give every pixel the same value.
        EXPECT_TRUE(pictures_alike(d, 0.0, 0.0)) << (two_sided ? "two-sided" : "one-sided");
        // Two-sided: green from the back material at full diffuse; one-sided:
        // only the ambient term (0.2 x 0.2) remains.
        const int green = d.picture[1].at(16, 16, 1);
        if (two_sided) {
            EXPECT_NEAR(green, 0.9 * 255 + 0.2 * 0.2 * 255, 2);
        } else {
            EXPECT_NEAR(green, 0.2 * 0.2 * 255, 2);
        }
    }
}

}  // namespace
}  // namespace orvex_test
