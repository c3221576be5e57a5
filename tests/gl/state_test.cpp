// State through the layer and the desktop library: matrices as they are
// built, the stacks' depths and their overflow and underflow, the values
// glGet answers, calls that may not come between glBegin and glEnd, and
// glGetString.
#include <cmath>
#include <cstring>
#include <vector>

#include "tests/gl/layer_cases.h"

namespace orvex_test {
namespace {

// The current matrix of each mode after `build`, on each side.
struct Matrices {
    // Indexed [side][k][element]: side 0 is the desktop and 1 the layer, k follows the order
    // modelview, projection, texture, and the 16 elements are column-major; everything is zeroed
    // so slots that are never read compare equal.
    float m[2][3][16] = {};
};

// Each build starts in fresh contexts, where all three matrices are identity, so only what build
// changes shows up.
TEST(State, MatricesAsTheDesktopLibraryBuildsThem) {
    struct Case {
        const char* name;
        // Runs with no view set up; it may switch the matrix mode, and the reads below name each
        // matrix directly.
        std::function<void(const GlApi&)> build;
    } cases[] = {
        {"translate, rotate, scale",
         [](const GlApi& gl) {
             gl.glTranslatef(1.5f, -2, 0.25f);
             gl.glRotatef(33, 1, 2, 3);
             gl.glScalef(0.5f, 2, -1);
             gl.glRotated(-70, 0, 0, 1);
             gl.glTranslated(0.1, 0.2, 0.3);
             gl.glScaled(3, 3, 3);
         }},
        {"rotation about an unnormalized axis", [](const GlApi& gl) { gl.glRotatef(45, 0, 0, 10); }},
        {"ortho and frustum",
         [](const GlApi& gl) {
             gl.glMatrixMode(GL_PROJECTION);
             gl.glOrtho(-2, 3, -1, 4, -5, 6);
             gl.glMatrixMode(GL_TEXTURE);
             // A frustum on the texture matrix checks that glFrustum applies to whichever mode is
             // current, not only to projection.
             gl.glFrustum(-1, 1, -0.75, 0.75, 0.5, 40);
         }},
        {"gluPerspective as the framework calls it",
         [](const GlApi& gl) {
             gl.glMatrixMode(GL_PROJECTION);
             // The aspect is 800/600, about 1.333.
             gl.gluPerspective(45.0, 800.0 / 600.0, 0.1, 100.0);
         }},
        {"gluPerspective of an infinite and an undefined aspect",
         [](const GlApi& gl) {
             gl.glMatrixMode(GL_PROJECTION);
             // 1/0.0 is +infinity under IEEE arithmetic, and the next call passes NaN; the
             // comparison below treats a NaN element specially.
             gl.gluPerspective(45.0, 1.0 / 0.0, 0.1, 100.0);
             gl.glMatrixMode(GL_TEXTURE);
             gl.gluPerspective(45.0, std::nan(""), 0.1, 100.0);
         }},
        {"gluLookAt and gluOrtho2D",
         [](const GlApi& gl) {
             gl.gluLookAt(3, 4, 5, 0, 1, 0, 0.2, 1, 0.1);
             gl.glMatrixMode(GL_PROJECTION);
             gl.gluOrtho2D(-4, 4, -3, 3);
         }},
        {"load and multiply, float and double",
         [](const GlApi& gl) {
             // Column-major, so elements 12 to 14 hold the translation (4, 5, 6).
             const GLfloat f[16] = {1, 2, 0, 0, 0, 1, 3, 0, 0, 0, 1, 0, 4, 5, 6, 1};
             const GLdouble d[16] = {0.5, 0, 0, 0, 0, 0.25, 0, 0, 0, 0, 2, 0, 1, 1, 1, 1};
             // Float load times double multiply on modelview, then double load times float
             // multiply on projection, so both precisions meet in both orders.
             gl.glLoadMatrixf(f);
             gl.glMultMatrixd(d);
             gl.glMatrixMode(GL_PROJECTION);
             gl.glLoadMatrixd(d);
             gl.glMultMatrixf(f);
         }},
        {"push, change, pop",
         [](const GlApi& gl) {
             gl.glTranslatef(1, 2, 3);
             gl.glPushMatrix();
             gl.glRotatef(90, 1, 0, 0);
             // After the pop only the translation should remain; the rotation must be gone.
             gl.glPopMatrix();
         }},
    };
    for (const Case& c : cases) {
        Matrices got;
        // side counts the lambda's calls: the first fills slot 0, the desktop's, and the second
        // fills slot 1, the layer's, matching Drawn's order.
        int side = 0;
        Drawn d;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                c.build(gl);
                const GLenum names[3] = {GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX, GL_TEXTURE_MATRIX};
                // The matrices are read inside the same call as build, while that side's context
                // is still current.
                for (int k = 0; k < 3; ++k) gl.glGetFloatv(names[k], got.m[side][k]);
                ++side;
            },
            d));
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 16; ++i) {
                const float a = got.m[0][k][i], b = got.m[1][k][i];
                // A NaN on the desktop side passes only if the layer has NaN in the same element.
                if (std::isnan(a)) {
                    EXPECT_TRUE(std::isnan(b)) << c.name << ", matrix " << k << " element " << i;
                    continue;
                }
                // Relative tolerance with a floor of 1: a = 0.5 allows 2e-6, and a = 40 allows
                // 8e-5. A NaN in b alone fails, since every comparison with NaN is false.
                EXPECT_NEAR(b, a, 2e-6f * std::max(1.0f, std::fabs(a))) << c.name << ", matrix " << k << " element " << i;
            }
    }
}

// Each mode gets its own fresh pair of contexts, so every stack starts at depth 1.
TEST(State, StacksOverflowAndUnderflowWithErrorsAtTheirDepths) {
    for (GLenum mode : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE}) {
        // Each array holds one value per side, filled through the side counter in the same way as
        // the matrix test.
        GLint max_depth[2] = {}, reached[2] = {};
        GLenum overflow[2] = {}, underflow[2] = {}, after[2] = {};
        float kept[2] = {};
        int side = 0;
        Drawn d;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                gl.glMatrixMode(mode);
                // The maximum-depth, depth and matrix names are all picked from the one mode, so
                // every read concerns the stack just pushed.
                const GLenum max_name = mode == GL_MODELVIEW ? GL_MAX_MODELVIEW_STACK_DEPTH
                                        : mode == GL_PROJECTION ? GL_MAX_PROJECTION_STACK_DEPTH
                                                                : GL_MAX_TEXTURE_STACK_DEPTH;
                const GLenum depth_name = mode == GL_MODELVIEW ? GL_MODELVIEW_STACK_DEPTH
                                          : mode == GL_PROJECTION ? GL_PROJECTION_STACK_DEPTH
                                                                  : GL_TEXTURE_STACK_DEPTH;
                gl.glGetIntegerv(max_name, &max_depth[side]);
                // From depth 1, max − 1 pushes reach the maximum; with a maximum of 32 that is 31
                // pushes.
                for (GLint i = 1; i < max_depth[side]; ++i) gl.glPushMatrix();
                // Marks the top matrix so the failed push can be seen to leave it alone; starting
                // from identity, m[12] then holds exactly 7.
                gl.glTranslatef(7, 0, 0);
                gl.glPushMatrix();  // one too many
                // The error is read at once: it stays until read, and the read after the pops must
                // find no error.
                overflow[side] = gl.glGetError();
                gl.glGetIntegerv(depth_name, &reached[side]);
                float m[16];
                const GLenum matrix_name = mode == GL_MODELVIEW ? GL_MODELVIEW_MATRIX
                                           : mode == GL_PROJECTION ? GL_PROJECTION_MATRIX
                                                                   : GL_TEXTURE_MATRIX;
                gl.glGetFloatv(matrix_name, m);
                kept[side] = m[12];
                // Pops back to depth 1, which must raise nothing.
                for (GLint i = 1; i < max_depth[side]; ++i) gl.glPopMatrix();
                after[side] = gl.glGetError();
                gl.glPopMatrix();  // one too many
                underflow[side] = gl.glGetError();
                ++side;
            },
            d));
        // The smallest stack depths OpenGL 1.1 allows: 32 for modelview and 2 for projection and
        // texture.
        const GLint required = mode == GL_MODELVIEW ? 32 : 2;
        for (int s = 0; s < 2; ++s) {
            const char* who = s ? "layer" : "desktop";
            EXPECT_GE(max_depth[s], required) << who << ", mode 0x" << std::hex << mode;
            // A refused push leaves the depth at its maximum.
            EXPECT_EQ(reached[s], max_depth[s]) << who;
            EXPECT_EQ(overflow[s], static_cast<GLenum>(GL_STACK_OVERFLOW)) << who;
            // Exact comparison: the translation must not have been copied, changed or lost by the
            // refused push.
            EXPECT_EQ(kept[s], 7.0f) << who << ": the top stays as it was";
            EXPECT_EQ(after[s], static_cast<GLenum>(GL_NO_ERROR)) << who;
            EXPECT_EQ(underflow[s], static_cast<GLenum>(GL_STACK_UNDERFLOW)) << who;
        }
    }
}

// Calls that may not come between glBegin and glEnd raise
// GL_INVALID_OPERATION there and change nothing; the vertex attributes,
// materials and glCallList may.
TEST(State, CallsBetweenBeginAndEnd) {
    // allowed marks calls that are legal inside glBegin/glEnd; all the others must raise
    // GL_INVALID_OPERATION.
    struct Case {
        const char* name;
        bool allowed;
        std::function<void(const GlApi&)> call;
    } cases[] = {
        {"glEnable", false, [](const GlApi& gl) { gl.glEnable(GL_LIGHTING); }},
        {"glDisable", false, [](const GlApi& gl) { gl.glDisable(GL_DITHER); }},
        {"glMatrixMode", false, [](const GlApi& gl) { gl.glMatrixMode(GL_PROJECTION); }},
        {"glTranslatef", false, [](const GlApi& gl) { gl.glTranslatef(1, 0, 0); }},
        {"glPushMatrix", false, [](const GlApi& gl) { gl.glPushMatrix(); }},
        {"glLoadIdentity", false, [](const GlApi& gl) { gl.glLoadIdentity(); }},
        {"glClear", false, [](const GlApi& gl) { gl.glClear(GL_COLOR_BUFFER_BIT); }},
        {"glViewport", false, [](const GlApi& gl) { gl.glViewport(0, 0, 1, 1); }},
        {"glBegin", false, [](const GlApi& gl) { gl.glBegin(GL_POINTS); }},
        {"glBindTexture", false, [](const GlApi& gl) { gl.glBindTexture(GL_TEXTURE_2D, 3); }},
        {"glTexImage2D", false,
         [](const GlApi& gl) {
             const GLubyte p[4] = {};
             gl.glTexImage2D(GL_TEXTURE_2D, 0, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, p);
         }},
        {"glLightfv", false,
         [](const GlApi& gl) {
             const float v[4] = {1, 1, 1, 1};
             gl.glLightfv(GL_LIGHT0, GL_DIFFUSE, v);
         }},
        {"glGetIntegerv", false,
         [](const GlApi& gl) {
             GLint v[4];
             gl.glGetIntegerv(GL_VIEWPORT, v);
         }},
        {"glIsEnabled", false, [](const GlApi& gl) { gl.glIsEnabled(GL_LIGHTING); }},
        {"glNewList", false, [](const GlApi& gl) { gl.glNewList(4, GL_COMPILE); }},
        {"glGenLists", false, [](const GlApi& gl) { gl.glGenLists(1); }},
        {"glPixelStorei", false, [](const GlApi& gl) { gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1); }},
        {"glAlphaFunc", false, [](const GlApi& gl) { gl.glAlphaFunc(GL_GREATER, 0.5f); }},
        {"glClearColor", false, [](const GlApi& gl) { gl.glClearColor(1, 0, 0, 1); }},
        {"glShadeModel", false, [](const GlApi& gl) { gl.glShadeModel(GL_FLAT); }},
        {"glGetError", false, [](const GlApi& gl) { gl.glGetError(); }},
        {"glColor4f", true, [](const GlApi& gl) { gl.glColor4f(1, 0, 0, 1); }},
        {"glNormal3f", true, [](const GlApi& gl) { gl.glNormal3f(0, 1, 0); }},
        {"glTexCoord2f", true, [](const GlApi& gl) { gl.glTexCoord2f(0.5f, 0.5f); }},
        {"glMaterialf", true, [](const GlApi& gl) { gl.glMaterialf(GL_FRONT, GL_SHININESS, 3); }},
        {"glCallList", true, [](const GlApi& gl) { gl.glCallList(77); }},
    };
    for (const Case& c : cases) {
        GLenum error[2] = {};
        GLboolean lighting[2] = {};
        int side = 0;
        Drawn d;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                // No vertex is given, so the pair draws nothing; only the error matters.
                gl.glBegin(GL_TRIANGLES);
                c.call(gl);
                gl.glEnd();
                // Read after glEnd: an error flag raised inside the pair stays until it is read,
                // even past the valid glEnd.
                error[side] = gl.glGetError();
                // Of all the cases, only glEnable could turn lighting on, and a refused call must
                // not take effect.
                lighting[side] = gl.glIsEnabled(GL_LIGHTING);
                ++side;
            },
            d));
        // Both sides are held to the same expectation here, unlike the bad-enumerant cases below.
        const GLenum expected = c.allowed ? GL_NO_ERROR : GL_INVALID_OPERATION;
        EXPECT_EQ(error[0], expected) << "desktop, " << c.name;
        EXPECT_EQ(error[1], expected) << "layer, " << c.name;
        // Only the layer is checked; in the other cases this confirms the default, off, survived
        // the pair.
        EXPECT_FALSE(lighting[1]) << c.name;
    }
}

// Unknown names and values out of range: the error OpenGL 1.1 gives, the
// state left as it was.
TEST(State, BadEnumerantsAndValues) {
    // The desktop library also takes a vector parameter's first value from the
    // scalar forms glLightf and glMaterialf; OpenGL 1.1, and the layer, refuse
    // them.
    constexpr bool kDesktopAccepts = true;
    // expected is the layer's error; desktop_accepts marks the cases where the desktop library
    // reports no error at all.
    struct Case {
        const char* name;
        GLenum expected;
        std::function<void(const GlApi&)> call;
        bool desktop_accepts = false;
    } cases[] = {
        {"glEnable of a non-capability", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glEnable(GL_TRIANGLES + 0x1234); }},
        {"glIsEnabled of a non-capability", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glIsEnabled(0x1234); }},
        {"glBegin of an unknown mode", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glBegin(0x1234); }},
        {"glMatrixMode", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glMatrixMode(GL_COLOR); }},
        {"glDepthFunc", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glDepthFunc(GL_LIGHT0); }},
        {"glAlphaFunc", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glAlphaFunc(GL_ZERO, 0.5f); }},
        {"glBlendFunc", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glBlendFunc(GL_ONE, 0x1234); }},
        {"glCullFace", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glCullFace(GL_CW); }},
        {"glFrontFace", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glFrontFace(GL_BACK); }},
        {"glShadeModel", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glShadeModel(GL_LINE); }},
        {"glHint target", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glHint(GL_FOG, GL_NICEST); }},
        {"glHint mode", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glHint(GL_FOG_HINT, GL_LINEAR); }},
        {"glLightf of a vector parameter", GL_INVALID_ENUM,
         [](const GlApi& gl) { gl.glLightf(GL_LIGHT0, GL_POSITION, 1); }, kDesktopAccepts},
        {"glLightf of light 8", GL_INVALID_ENUM,
         [](const GlApi& gl) { gl.glLightf(GL_LIGHT0 + 8, GL_SPOT_EXPONENT, 1); }},
        {"spot exponent above 128", GL_INVALID_VALUE,
         [](const GlApi& gl) { gl.glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 129); }},
        {"spot cut-off of 91", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 91); }},
        {"negative attenuation", GL_INVALID_VALUE,
         [](const GlApi& gl) { gl.glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, -1); }},
        {"shininess above 128", GL_INVALID_VALUE,
         [](const GlApi& gl) { gl.glMaterialf(GL_FRONT, GL_SHININESS, 200); }},
        {"glMaterialf of a colour", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glMaterialf(GL_FRONT, GL_DIFFUSE, 1); },
         kDesktopAccepts},
        {"glLightModeli", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glLightModeli(GL_LIGHT0, 1); }},
        {"glColorMaterial", GL_INVALID_ENUM,
         [](const GlApi& gl) { gl.glColorMaterial(GL_FRONT, GL_SHININESS); }},
        {"glFogi mode", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glFogi(GL_FOG_MODE, GL_LINE); }},
        {"negative fog density", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glFogf(GL_FOG_DENSITY, -1); }},
        {"glClear of an unknown bit", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glClear(0x8); }},
        {"negative viewport", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glViewport(0, 0, -1, 4); }},
        {"negative scissor", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glScissor(0, 0, 4, -4); }},
        {"line width 0", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glLineWidth(0); }},
        {"point size -1", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glPointSize(-1); }},
        {"empty ortho", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glOrtho(1, 1, 0, 1, 0, 1); }},
        {"frustum behind the eye", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glFrustum(-1, 1, -1, 1, -1, 10); }},
        {"pixel store alignment 3", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glPixelStorei(GL_PACK_ALIGNMENT, 3); }},
        {"negative row length", GL_INVALID_VALUE,
         [](const GlApi& gl) { gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, -1); }},
        {"unknown pixel store", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glPixelStorei(0x1234, 1); }},
        {"glGetIntegerv of an unknown name", GL_INVALID_ENUM,
         [](const GlApi& gl) {
             GLint v[16];
             gl.glGetIntegerv(0x1234, v);
         }},
        {"glGetString of an unknown name", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glGetString(0x1234); }},
        {"glTexParameteri filter", GL_INVALID_ENUM,
         [](const GlApi& gl) { gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR_MIPMAP_LINEAR); }},
        {"glTexParameteri wrap", GL_INVALID_ENUM,
         [](const GlApi& gl) { gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_LINEAR); }},
        {"glTexEnvi mode", GL_INVALID_ENUM,
         [](const GlApi& gl) { gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_LINEAR); }},
        {"glBindTexture target", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glBindTexture(GL_TEXTURE_ENV, 1); }},
        {"glTexImage2D internal format", GL_INVALID_VALUE,
         [](const GlApi& gl) {
             const GLubyte p[4] = {};
             // Internal format 5 is outside the component counts 1 to 4 that OpenGL 1.1 accepts.
             gl.glTexImage2D(GL_TEXTURE_2D, 0, 5, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, p);
         }},
        {"glTexImage2D format", GL_INVALID_ENUM,
         [](const GlApi& gl) {
             const GLubyte p[4] = {};
             gl.glTexImage2D(GL_TEXTURE_2D, 0, 4, 1, 1, 0, GL_TEXTURE_2D, GL_UNSIGNED_BYTE, p);
         }},
        {"glTexImage2D type", GL_INVALID_ENUM,
         [](const GlApi& gl) {
             const GLubyte p[4] = {};
             gl.glTexImage2D(GL_TEXTURE_2D, 0, 4, 1, 1, 0, GL_RGBA, GL_RGBA, p);
         }},
        {"glTexImage2D negative level", GL_INVALID_VALUE,
         [](const GlApi& gl) {
             const GLubyte p[4] = {};
             gl.glTexImage2D(GL_TEXTURE_2D, -1, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, p);
         }},
        {"glTexSubImage2D outside the level", GL_INVALID_VALUE,
         [](const GlApi& gl) {
             // A 2x2 level; a 2x2 sub-image at offset (1, 1) reaches x and y of 3, past the
             // level's 2.
             const GLubyte p[64] = {};
             gl.glTexImage2D(GL_TEXTURE_2D, 0, 4, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, p);
             gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, p);
         }},
        {"glDeleteTextures of -1", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glDeleteTextures(-1, nullptr); }},
        {"glCallLists of an unknown type", GL_INVALID_ENUM,
         [](const GlApi& gl) {
             const GLuint lists[1] = {1};
             gl.glCallLists(1, GL_DOUBLE, lists);
         }},
    };
    for (const Case& c : cases) {
        GLenum error[2] = {};
        GLenum next[2] = {};
        int side = 0;
        Drawn d;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                // Each case runs alone in fresh contexts, so an error left by one cannot show up
                // in another.
                c.call(gl);
                error[side] = gl.glGetError();
                next[side] = gl.glGetError();  // reading the error clears it
                ++side;
            },
            d));
        // Where the desktop library accepts the call, it must report no error rather than the
        // layer's error.
        EXPECT_EQ(error[0], c.desktop_accepts ? GL_NO_ERROR : c.expected) << "desktop, " << c.name;
        EXPECT_EQ(error[1], c.expected) << "layer, " << c.name;
        // Only the layer is held to leaving a single error pending for the one bad call.
        EXPECT_EQ(next[1], static_cast<GLenum>(GL_NO_ERROR)) << c.name;
    }
}

// The values programs read, at first and after they are set. (Not
// GL_DOUBLEBUFFER: the desktop library answers for the pbuffer it draws
// into, single-buffered, the layer for the windows programs draw into.)
TEST(State, QueriesAnswerAsTheDesktopLibrary) {
    // Each name is read with all four glGet forms and the first four slots of each are kept, which
    // covers the widest values here: viewport, colours, texture co-ordinates and the scissor box.
    const GLenum names[] = {
        GL_MATRIX_MODE,          GL_VIEWPORT,          GL_DEPTH_RANGE,        GL_DEPTH_FUNC,       GL_DEPTH_WRITEMASK,
        GL_DEPTH_CLEAR_VALUE,    GL_COLOR_CLEAR_VALUE, GL_COLOR_WRITEMASK,    GL_CULL_FACE_MODE,   GL_FRONT_FACE,
        GL_SHADE_MODEL,          GL_BLEND_SRC,         GL_BLEND_DST,          GL_ALPHA_TEST_FUNC,  GL_ALPHA_TEST_REF,
        GL_CURRENT_COLOR,        GL_CURRENT_NORMAL,    GL_CURRENT_TEXTURE_COORDS, GL_LIGHT_MODEL_AMBIENT,
        GL_LIGHT_MODEL_LOCAL_VIEWER, GL_LIGHT_MODEL_TWO_SIDE, GL_MAX_LIGHTS,  GL_COLOR_MATERIAL_FACE,
        GL_COLOR_MATERIAL_PARAMETER, GL_FOG_MODE,      GL_FOG_DENSITY,        GL_FOG_START,        GL_FOG_END,
        GL_FOG_COLOR,            GL_TEXTURE_BINDING_2D, GL_UNPACK_ALIGNMENT,  GL_UNPACK_ROW_LENGTH,
        GL_UNPACK_SKIP_ROWS,     GL_UNPACK_SKIP_PIXELS, GL_PACK_ALIGNMENT,    GL_PACK_ROW_LENGTH,  GL_LIST_BASE,
        GL_LIST_INDEX,           GL_LIST_MODE,         GL_MAX_LIST_NESTING,   GL_LINE_WIDTH,       GL_POINT_SIZE,
        GL_POLYGON_MODE,         GL_POLYGON_OFFSET_FACTOR, GL_POLYGON_OFFSET_UNITS, GL_SCISSOR_BOX, GL_RED_BITS,
        GL_ALPHA_BITS,           GL_DEPTH_BITS,        GL_RGBA_MODE,        GL_PERSPECTIVE_CORRECTION_HINT,
        GL_LINE_SMOOTH_HINT,     GL_MODELVIEW_STACK_DEPTH, GL_DITHER,         GL_LIGHTING,         GL_LIGHT3,
        GL_TEXTURE_2D,           GL_AUTO_NORMAL,       GL_NORMALIZE,          GL_COLOR_MATERIAL,   GL_FOG,
    };
    // Run once with the defaults and once after every value below has been set.
    for (bool changed : {false, true}) {
        // values[side][type] is a flat list: entry k holds component k % 4 of names[k / 4].
        std::vector<double> values[2][4];
        int side = 0;
        Drawn d;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                if (changed) {
                    gl.glMatrixMode(GL_TEXTURE);
                    gl.glViewport(3, 4, 20, 10);
                    gl.glDepthRange(0.25, 0.75);
                    gl.glDepthFunc(GL_LEQUAL);
                    gl.glDepthMask(GL_FALSE);
                    gl.glClearDepth(0.5);
                    // Components outside 0..1 check that both sides store, or clamp, the clear
                    // colour alike.
                    gl.glClearColor(0.25f, -1.0f, 2.0f, 0.5f);
                    gl.glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
                    gl.glCullFace(GL_FRONT);
                    gl.glFrontFace(GL_CW);
                    gl.glShadeModel(GL_FLAT);
                    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                    gl.glAlphaFunc(GL_GREATER, 0.3f);
                    // Unsigned-byte colours map to value/255, so an alpha of 40 reads back as
                    // about 0.157.
                    gl.glColor4ub(10, 20, 30, 40);
                    // Signed-byte normals map -128 and 127 to the ends of -1..1.
                    gl.glNormal3b(-128, 0, 127);
                    gl.glTexCoord3i(1, 2, 3);
                    // Under the integer colour mapping, 0x7FFFFFFF reads back as 1 and -0x7FFFFFFF
                    // as -1.
                    const GLint ambient[4] = {0x7FFFFFFF, 0, -0x7FFFFFFF, 0x40000000};
                    gl.glLightModeliv(GL_LIGHT_MODEL_AMBIENT, ambient);
                    gl.glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
                    // Any nonzero value turns two-sided lighting on.
                    gl.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 5);
                    gl.glColorMaterial(GL_BACK, GL_SPECULAR);
                    gl.glFogi(GL_FOG_MODE, GL_LINEAR);
                    gl.glFogf(GL_FOG_DENSITY, 0.5f);
                    gl.glFogf(GL_FOG_START, -2);
                    gl.glFogf(GL_FOG_END, 7);
                    const float fog[4] = {0.5f, 1.5f, -0.5f, 0.25f};
                    gl.glFogfv(GL_FOG_COLOR, fog);
                    gl.glBindTexture(GL_TEXTURE_2D, 9);
                    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
                    // A float row length of 7.4 is stored as an integer, and the integer tolerance
                    // below allows a difference of one in the rounding.
                    gl.glPixelStoref(GL_UNPACK_ROW_LENGTH, 7.4f);
                    gl.glPixelStorei(GL_UNPACK_SKIP_ROWS, 3);
                    gl.glPixelStorei(GL_UNPACK_SKIP_PIXELS, 1);
                    gl.glPixelStorei(GL_PACK_ALIGNMENT, 8);
                    gl.glPixelStorei(GL_PACK_ROW_LENGTH, 11);
                    gl.glListBase(40);
                    gl.glLineWidth(2.5f);
                    gl.glPointSize(4);
                    gl.glPolygonMode(GL_BACK, GL_LINE);
                    gl.glPolygonOffset(1.5f, 2);
                    gl.glScissor(1, 2, 3, 4);
                    gl.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
                    gl.glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
                    // Back to modelview, so GL_MATRIX_MODE reads GL_MODELVIEW and the two pushes
                    // land on the modelview stack.
                    gl.glMatrixMode(GL_MODELVIEW);
                    // Two pushes from depth 1 make GL_MODELVIEW_STACK_DEPTH read 3.
                    gl.glPushMatrix();
                    gl.glPushMatrix();
                    // Dithering starts enabled, so it is the one capability here that is switched
                    // off.
                    gl.glDisable(GL_DITHER);
                    gl.glEnable(GL_LIGHTING);
                    gl.glEnable(GL_LIGHT3);
                    gl.glEnable(GL_TEXTURE_2D);
                    gl.glEnable(GL_AUTO_NORMAL);
                    gl.glEnable(GL_NORMALIZE);
                    gl.glEnable(GL_COLOR_MATERIAL);
                    gl.glEnable(GL_FOG);
                    // Opened last and closed after the queries, so GL_LIST_INDEX reads 33 and
                    // GL_LIST_MODE reads GL_COMPILE_AND_EXECUTE while the queries run; glGet calls
                    // execute at once and are not compiled into the list.
                    gl.glNewList(33, GL_COMPILE_AND_EXECUTE);
                }
                for (GLenum name : names) {
                    // Zeroed so slots a name leaves unfilled compare as 0 on both sides.
                    GLboolean b[16] = {};
                    GLint i[16] = {};
                    GLfloat f[16] = {};
                    GLdouble dv[16] = {};
                    gl.glGetBooleanv(name, b);
                    gl.glGetIntegerv(name, i);
                    gl.glGetFloatv(name, f);
                    gl.glGetDoublev(name, dv);
                    for (int k = 0; k < 4; ++k) {
                        // Every type is stored as a double, so one comparison loop serves all
                        // four.
                        values[side][0].push_back(b[k]);
                        values[side][1].push_back(i[k]);
                        values[side][2].push_back(f[k]);
                        values[side][3].push_back(dv[k]);
                    }
                }
                // The list is closed only in the pass that opened it; in the default pass no list
                // is open.
                if (changed) gl.glEndList();
                ++side;
            },
            d));
        const char* types[4] = {"boolean", "integer", "float", "double"};
        for (int t = 0; t < 4; ++t)
            for (std::size_t k = 0; k < values[0][t].size(); ++k) {
                const double a = values[0][t][k], b = values[1][t][k];
                // Integers may differ by one, since a float converted to an integer may round
                // either way; the other types allow 1e-6 relative with a floor of 1.
                EXPECT_NEAR(b, a, t == 1 ? 1.0 : 1e-6 * std::max(1.0, std::fabs(a)))
                    << (changed ? "set: " : "at first: ") << types[t] << " 0x" << std::hex << names[k / 4]
                    << std::dec << "[" << k % 4 << "]";
            }
    }
}

// Reads the layer's strings directly through a SideBySide, with no drawing and no desktop
// comparison.
TEST(State, GetStringNamesTheLayerAndVersion11) {
    orvex_gl_compare::SideBySide sides;
    // Fails here, with the reason, when the pair of sides could not be set up.
    ASSERT_TRUE(sides.ready()) << sides.why_not();
    const GlApi& gl = sides.layer();
    const std::string version = reinterpret_cast<const char*>(gl.glGetString(GL_VERSION));
    const std::string renderer = reinterpret_cast<const char*>(gl.glGetString(GL_RENDERER));
    const std::string extensions = reinterpret_cast<const char*>(gl.glGetString(GL_EXTENSIONS));
    // rfind at position 0 is a starts-with test: the version must begin with "1.1 ", including the
    // space.
    EXPECT_EQ(version.rfind("1.1 ", 0), 0u) << version;
    // The renderer string must carry the layer's name.
    EXPECT_NE(renderer.find("Orvex"), std::string::npos) << renderer;
    EXPECT_NE(extensions.find("GL_EXT_bgra"), std::string::npos) << extensions;
}

}  // namespace
}  // namespace orvex_test
