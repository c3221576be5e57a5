// What the layer does with input the desktop library would crash on or
// refuse: null pointers where OpenGL takes data, negative and huge sizes,
// unknown names. Each gets OpenGL's error code and changes nothing; the
// sanitizer build runs these too. Without a current context every call
// does nothing.
#include <limits>
#include <vector>

#include "platform/gl/contexts.h"
#include "tests/gl/layer_cases.h"
#include "tools/gl_compare/call_stream.h"

namespace orvex_test {
namespace {

// One bad call to make, the error code glGetError must report right after it, and a name that is
// printed when an expectation fails.
struct Case {
    const char* name;
    GLenum expected;
    std::function<void(const GlApi&)> call;
};

// Built once, on the first call, as a function-local static and then reused. Each lambda runs in a
// fresh SideBySide made by the test loop, so texture images, pixel-store settings and generated
// list names from one case never reach the next.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"glVertex3fv(null)", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glVertex3fv(nullptr); }},
        {"glColor4ubv(null)", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glColor4ubv(nullptr); }},
        {"glNormal3fv(null)", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glNormal3fv(nullptr); }},
        {"glTexCoord2fv(null)", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glTexCoord2fv(nullptr); }},
        {"glLoadMatrixf(null)", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glLoadMatrixf(nullptr); }},
        {"glMultMatrixd(null)", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glMultMatrixd(nullptr); }},
        {"glLightfv(null)", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glLightfv(GL_LIGHT0, GL_POSITION, nullptr); }},
        {"glMaterialfv(null)", GL_INVALID_VALUE,
         [](const GlApi& gl) { gl.glMaterialfv(GL_FRONT, GL_AMBIENT, nullptr); }},
        {"glLightModelfv(null)", GL_INVALID_VALUE,
         [](const GlApi& gl) { gl.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, nullptr); }},
        {"glFogfv(null)", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glFogfv(GL_FOG_COLOR, nullptr); }},
        {"glTexParameterfv(null)", GL_INVALID_VALUE,
         [](const GlApi& gl) { gl.glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, nullptr); }},
        {"glTexEnvfv(null)", GL_INVALID_VALUE,
         [](const GlApi& gl) { gl.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, nullptr); }},
        {"glGetIntegerv(null)", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glGetIntegerv(GL_VIEWPORT, nullptr); }},
        {"glGetFloatv(null)", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glGetFloatv(GL_MODELVIEW_MATRIX, nullptr); }},
        {"glGetLightfv(null)", GL_INVALID_VALUE,
         [](const GlApi& gl) { gl.glGetLightfv(GL_LIGHT0, GL_AMBIENT, nullptr); }},
        {"glGenTextures(null)", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glGenTextures(2, nullptr); }},
        {"glDeleteTextures(null)", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glDeleteTextures(2, nullptr); }},
        {"glCallLists(null)", GL_INVALID_VALUE, [](const GlApi& gl) { gl.glCallLists(3, GL_UNSIGNED_BYTE, nullptr); }},
        {"glReadPixels(null)", GL_INVALID_VALUE,
         [](const GlApi& gl) { gl.glReadPixels(0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); }},
        {"glGetTexImage(null)", GL_INVALID_VALUE,
         [](const GlApi& gl) {
             // A 2x2 RGBA image needs exactly 16 bytes. Defining level 0 first means only the null
             // destination of glGetTexImage can raise the expected GL_INVALID_VALUE, not a missing
             // image.
             const GLubyte p[16] = {};
             gl.glTexImage2D(GL_TEXTURE_2D, 0, 4, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, p);
             gl.glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
         }},
        {"gluBuild2DMipmaps(null) leaves no error", GL_NO_ERROR,
         [](const GlApi& gl) { gl.gluBuild2DMipmaps(GL_TEXTURE_2D, 4, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); }},
        {"glTexImage2D(null) defines the level", GL_NO_ERROR,
         [](const GlApi& gl) { gl.glTexImage2D(GL_TEXTURE_2D, 0, 4, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); }},
        {"negative texture width", GL_INVALID_VALUE,
         [](const GlApi& gl) { gl.glTexImage2D(GL_TEXTURE_2D, 0, 4, -1, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); }},
        {"huge texture", GL_INVALID_VALUE,
         [](const GlApi& gl) {
             // 2^20 texels on each side is 2^40 texels, or 2^42 bytes at four bytes each. The case
             // expects GL_INVALID_VALUE for the size, not GL_OUT_OF_MEMORY.
             gl.glTexImage2D(GL_TEXTURE_2D, 0, 4, 1 << 20, 1 << 20, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
         }},
        {"texture one beyond the largest size", GL_INVALID_VALUE,
         [](const GlApi& gl) {
             // The limit is queried at run time, so the case follows whatever largest size this
             // context reports; largest + 1 is the smallest width that must be refused.
             GLint largest = 0;
             gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
             gl.glTexImage2D(GL_TEXTURE_2D, 0, 4, largest + 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
         }},
        {"level beyond the last", GL_INVALID_VALUE,
         [](const GlApi& gl) { gl.glTexImage2D(GL_TEXTURE_2D, 40, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); }},
        {"border of 2", GL_INVALID_VALUE,
         [](const GlApi& gl) { gl.glTexImage2D(GL_TEXTURE_2D, 0, 4, 4, 4, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); }},
        {"glTexSubImage2D without an image", GL_INVALID_VALUE,
         [](const GlApi& gl) {
             // The context is fresh and no glTexImage2D comes before this call, so level 0 of the
             // bound 2D texture has no image to update.
             const GLubyte p[4] = {};
             gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
         }},
        {"glTexSubImage2D with a negative offset", GL_INVALID_VALUE,
         [](const GlApi& gl) {
             // A 4x4 RGBA image is 64 bytes, so p is large enough for both the full image and the
             // one-texel update; only the x offset of -1 is wrong.
             const GLubyte p[64] = {};
             gl.glTexImage2D(GL_TEXTURE_2D, 0, 4, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, p);
             gl.glTexSubImage2D(GL_TEXTURE_2D, 0, -1, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
         }},
        {"glTexSubImage2D reaching past the level", GL_INVALID_VALUE,
         [](const GlApi& gl) {
             // An offset of 3 plus a width of the largest GLsizei does not fit in a GLsizei. The
             // expected GL_INVALID_VALUE requires the bound check to see the region reach past the
             // 4-texel level.
             const GLubyte p[64] = {};
             gl.glTexImage2D(GL_TEXTURE_2D, 0, 4, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, p);
             gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 3, 0, std::numeric_limits<GLsizei>::max(), 1, GL_RGBA,
                                GL_UNSIGNED_BYTE, p);
         }},
        {"glReadPixels of a negative size", GL_INVALID_VALUE,
         [](const GlApi& gl) {
             // p is left uninitialised because the width of -2 must be refused before anything is
             // written to it.
             GLubyte p[16];
             gl.glReadPixels(0, 0, -2, 2, GL_RGBA, GL_UNSIGNED_BYTE, p);
         }},
        {"glReadPixels of depth", GL_INVALID_OPERATION,
         [](const GlApi& gl) {
             // The sizes are valid and p holds the four floats a 2x2 depth read would need, so the
             // expected code is GL_INVALID_OPERATION, not GL_INVALID_VALUE.
             GLfloat p[4];
             gl.glReadPixels(0, 0, 2, 2, GL_DEPTH_COMPONENT, GL_FLOAT, p);
         }},
        {"glReadPixels whose rows pass the address range", GL_INVALID_VALUE,
         [](const GlApi& gl) {
             // With rows spaced the largest GLint pixels apart, the largest GLint rows skipped and
             // the largest GLsizei height, at 16 bytes per RGBA float pixel, the last row's offset
             // is about 2^66 bytes. The call must be refused before touching the 16-byte p.
             GLubyte p[16];
             gl.glPixelStorei(GL_PACK_ROW_LENGTH, std::numeric_limits<GLint>::max());
             gl.glPixelStorei(GL_PACK_SKIP_ROWS, std::numeric_limits<GLint>::max());
             gl.glReadPixels(0, 0, 2, std::numeric_limits<GLsizei>::max(), GL_RGBA, GL_FLOAT, p);
         }},
        {"glGenLists of more names than are left", GL_OUT_OF_MEMORY,
         [](const GlApi& gl) {
             // Two runs of 2^31 - 1 names fit below 2^32, a third does not.
             for (int i = 0; i < 3; ++i) gl.glGenLists(std::numeric_limits<GLsizei>::max());
         }},
        {"glDeleteLists of every name", GL_NO_ERROR,
         [](const GlApi& gl) { gl.glDeleteLists(0, std::numeric_limits<GLsizei>::max()); }},
        {"glCallList of a name never used", GL_NO_ERROR, [](const GlApi& gl) { gl.glCallList(0xFFFFFFFFu); }},
        {"glEnable of an enumerant in no list", GL_INVALID_ENUM, [](const GlApi& gl) { gl.glEnable(0xFFFFFFFFu); }},
        {"glGetIntegerv of an enumerant in no list", GL_INVALID_ENUM,
         [](const GlApi& gl) {
             // v has room for sixteen integers, enough for a 4x4 matrix answer, so only the
             // unknown enumerant can fail.
             GLint v[16];
             gl.glGetIntegerv(0xFFFFFFFFu, v);
         }},
    };
    return all;
}

// Each case must raise exactly its expected error and leave the current colour and the modelview
// stack depth as they were.
TEST(BadInput, GetsOpenGLsErrorAndChangesNothing) {
    for (const Case& c : cases()) {
        // A new 8x8 pair of contexts for every case, so each case starts from default state.
        orvex_gl_compare::SideBySide sides(8, 8);
        ASSERT_TRUE(sides.ready()) << sides.why_not();
        // Only the layer is given these inputs; the desktop library is never called with them
        // here.
        const GlApi& gl = sides.layer();
        // A known current colour, set before the bad call. Its blue component, 0.75, is checked
        // afterwards to show the call did not write a colour.
        gl.glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
        c.call(gl);
        // This read clears the error. The glGetError at the end must then give GL_NO_ERROR, so a
        // case that leaves a second error pending, or whose follow-up queries raise one, fails.
        EXPECT_EQ(gl.glGetError(), c.expected) << c.name;
        // The state a refused call could have touched is as it was.
        GLfloat color[4] = {};
        gl.glGetFloatv(GL_CURRENT_COLOR, color);
        EXPECT_EQ(color[2], 0.75f) << c.name;
        GLint depth = 0;
        gl.glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        // Depth 1 means nothing the case ran left a matrix pushed on the modelview stack.
        EXPECT_EQ(depth, 1) << c.name;
        EXPECT_EQ(gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
    }
}

// Every function of the layer, its integers -1, its floats not numbers and
// its pointers null, while no context is current: nothing happens, nothing
// is kept for later.
TEST(BadInput, WithoutACurrentContextEveryCallDoesNothing) {
    orvex_gl_compare::SideBySide sides(8, 8);
    ASSERT_TRUE(sides.ready()) << sides.why_not();
    // The ASSERT below confirms the layer sees no current context before the junk calls start.
    sides.desktop();  // the layer's context is not current now
    ASSERT_FALSE(orvex_gl::has_current_context());
    // The layer's own entry points, taken from orvex_gl_compare::layer_api() rather than from
    // sides.
    const GlApi& api = orvex_gl_compare::layer_api();
    // Every function number gets exactly one call.
    for (int number = 0; number < orvex_gl_compare::function_count(); ++number) {
        // The function's number, then bytes of all ones.
        std::vector<std::uint8_t> call(1, static_cast<std::uint8_t>(number));
        call.resize(1 + 128, 0xFF);
        // A fresh StreamPlayer for each function, so nothing decoded for one call carries over
        // into the next.
        orvex_gl_compare::StreamPlayer player(api);
        player.play(call);
    }
    // With no context, these two queries show that no error was recorded and no version string is
    // returned.
    EXPECT_EQ(api.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(api.glGetString(GL_VERSION), nullptr);
    // The layer context's state is then read through sides.layer(): no pushed matrix, lighting
    // still off and no list 1 must show that none of the calls took effect later.
    const GlApi& gl = sides.layer();
    GLint depth = 0;
    gl.glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(gl.glIsEnabled(GL_LIGHTING), GL_FALSE);
    EXPECT_EQ(gl.glIsList(1), GL_FALSE);
    EXPECT_EQ(gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace orvex_test
