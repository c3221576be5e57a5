// Display lists: compiled, executed, nested, deleted, named in ranges, and
// the errors around them, through the layer and the desktop library.
#include <vector>

#include "tests/gl/layer_cases.h"

namespace orvex_test {
namespace {

// Draws one triangle 0.6 wide, centred on x and spanning y from -0.5 to 0.5. The colour is set
// inside glBegin, so a list that records the triangle also records its colour.
void triangle(const GlApi& gl, float x, float r, float g, float b) {
    gl.glBegin(GL_TRIANGLES);
    gl.glColor3f(r, g, b);
    gl.glVertex2f(x - 0.3f, -0.5f);
    gl.glVertex2f(x + 0.3f, -0.5f);
    gl.glVertex2f(x, 0.5f);
    gl.glEnd();
}

// The modelview matrix's translation in x after a drawing, and its error.
struct Outcome {
    // Taken from m[12], which is the x translation in OpenGL's column-major 4x4 layout.
    float x = 0;
    GLenum error = GL_NO_ERROR;
};

// Runs the same drawing on both sides from plain_view, then requires identical pictures, final x
// translations and error codes. side relies on draw_on_both calling the lambda once for index 0
// and then once for index 1.
template <class Draw>
void expect_same(const char* name, Draw draw) {
    Drawn d;
    Outcome outcome[2];
    int side = 0;
    ASSERT_TRUE(draw_on_both(
        [&](const GlApi& gl) {
            plain_view(gl);
            draw(gl);
            float m[16];
            gl.glGetFloatv(GL_MODELVIEW_MATRIX, m);
            outcome[side].x = m[12];
            outcome[side].error = gl.glGetError();
            ++side;
        },
        d));
    // Limits of 0.0 mean the mean difference must be zero, so the two pictures must match exactly.
    EXPECT_TRUE(pictures_alike(d, 0.0, 0.0)) << name;
    EXPECT_EQ(outcome[1].x, outcome[0].x) << name;
    EXPECT_EQ(outcome[1].error, outcome[0].error) << name;
}

TEST(DisplayLists, CompiledAndExecutedAsTheDesktopLibraryDoes) {
    // Each call adds a translation of 0.2, so the triangle is drawn at x -0.3 and then at -0.1,
    // and the final x is 0.4.
    expect_same("compile, then call twice", [](const GlApi& gl) {
        const GLuint l = gl.glGenLists(1);
        gl.glNewList(l, GL_COMPILE);
        gl.glTranslatef(0.2f, 0, 0);
        triangle(gl, -0.5f, 1, 0, 0);
        gl.glEndList();
        gl.glCallList(l);
        gl.glCallList(l);
    });
    // Name 5 is used without glGenLists. GL_COMPILE only records, so nothing is drawn and x stays
    // 0.
    expect_same("compile only draws nothing", [](const GlApi& gl) {
        gl.glNewList(5, GL_COMPILE);
        triangle(gl, 0, 0, 1, 0);
        gl.glTranslatef(0.5f, 0, 0);
        gl.glEndList();
    });
    // The list runs once while it is compiled and once more through glCallList: triangles at -0.4
    // and 0.0, and a final x of 0.8.
    expect_same("compile and execute draws once more", [](const GlApi& gl) {
        gl.glNewList(5, GL_COMPILE_AND_EXECUTE);
        triangle(gl, -0.4f, 0, 1, 0);
        gl.glTranslatef(0.4f, 0, 0);
        gl.glEndList();
        gl.glCallList(5);
    });
    // List 2 stores a call to list 1 by name, so redefining list 1 afterwards changes what list 2
    // draws: the yellow triangle at 0.6 + 0.3 = 0.9.
    expect_same("nested: a list calls another, redefined after", [](const GlApi& gl) {
        gl.glNewList(1, GL_COMPILE);
        triangle(gl, -0.6f, 0, 0, 1);
        gl.glEndList();
        gl.glNewList(2, GL_COMPILE);
        gl.glTranslatef(0.3f, 0, 0);
        gl.glCallList(1);
        gl.glEndList();
        gl.glNewList(1, GL_COMPILE);
        triangle(gl, 0.6f, 1, 1, 0);
        gl.glEndList();
        gl.glCallList(2);
    });
    // Each level of recursion adds 0.01 to x. The final x depends on the nesting limit, so both
    // sides must stop at the same depth.
    expect_same("a list calling itself stops at the nesting limit", [](const GlApi& gl) {
        gl.glNewList(3, GL_COMPILE);
        gl.glTranslatef(0.01f, 0, 0);
        gl.glCallList(3);
        gl.glEndList();
        gl.glCallList(3);
    });
    // The middle name is deleted. Calling it draws nothing and raises nothing, so only the
    // triangles at -0.6 and 0.6 appear.
    expect_same("deleted lists do nothing", [](const GlApi& gl) {
        const GLuint base = gl.glGenLists(3);
        for (GLuint i = 0; i < 3; ++i) {
            gl.glNewList(base + i, GL_COMPILE);
            triangle(gl, -0.6f + 0.6f * static_cast<float>(i), 0.3f * static_cast<float>(i), 0.5f, 1);
            gl.glEndList();
        }
        gl.glDeleteLists(base + 1, 1);
        gl.glCallList(base);
        gl.glCallList(base + 1);
        gl.glCallList(base + 2);
    });
    // Each list adds 0.1 to x. With base 10, the bytes {0,2} call lists 10 and 12 and the shorts
    // {3,1} call 13 and 11. GL_2_BYTES reads each pair high byte first, so {0,1} and {0,3} call 11
    // and 13, and the float 2.0 calls 12. Seven calls in all give x = 0.7.
    expect_same("glCallLists with a base and offsets of each type", [](const GlApi& gl) {
        for (GLuint i = 10; i < 14; ++i) {
            gl.glNewList(i, GL_COMPILE);
            gl.glTranslatef(0.1f, 0, 0);
            triangle(gl, -0.8f + 0.3f * static_cast<float>(i - 10), 0.9f, 0.2f * static_cast<float>(i - 10), 0.4f);
            gl.glEndList();
        }
        gl.glListBase(10);
        const GLubyte bytes[] = {0, 2};
        gl.glCallLists(2, GL_UNSIGNED_BYTE, bytes);
        const GLshort shorts[] = {3, 1};
        gl.glCallLists(2, GL_SHORT, shorts);
        const GLubyte two_bytes[] = {0, 1, 0, 3};
        gl.glCallLists(2, GL_2_BYTES, two_bytes);
        const GLfloat floats[] = {2.0f};
        gl.glCallLists(1, GL_FLOAT, floats);
    });
    expect_same("state, matrices and textures inside a list", [](const GlApi& gl) {
        // Four RGB texels with 6-byte rows. At alignment 4 each row would be padded to 8 bytes, so
        // these 12 bytes fit only at alignment 1.
        const std::vector<std::uint8_t> texels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
        gl.glNewList(7, GL_COMPILE);
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // not compiled: takes effect now
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.glEnable(GL_TEXTURE_2D);
        gl.glPushMatrix();
        gl.glRotatef(20, 0, 0, 1);
        gl.glBegin(GL_QUADS);
        gl.glTexCoord2f(0, 0);
        gl.glVertex2f(-0.7f, -0.7f);
        gl.glTexCoord2f(1, 0);
        gl.glVertex2f(0.7f, -0.7f);
        gl.glTexCoord2f(1, 1);
        gl.glVertex2f(0.7f, 0.7f);
        gl.glTexCoord2f(0, 1);
        gl.glVertex2f(-0.7f, 0.7f);
        gl.glEnd();
        gl.glPopMatrix();
        gl.glDisable(GL_TEXTURE_2D);
        gl.glEndList();
        // Alignment goes back to 4 before the call, so a correct picture shows the list kept the
        // texels as they were unpacked at compile time.
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl.glCallList(7);
    });
    // The list holds a colour and one vertex, which become the third vertex of the triangle that
    // is open when the list is called.
    expect_same("a list called between glBegin and glEnd adds vertices", [](const GlApi& gl) {
        gl.glNewList(8, GL_COMPILE);
        gl.glColor3f(0.2f, 0.8f, 0.9f);
        gl.glVertex2f(0.8f, 0.8f);
        gl.glEndList();
        gl.glBegin(GL_TRIANGLES);
        gl.glVertex2f(-0.8f, -0.8f);
        gl.glVertex2f(0.8f, -0.8f);
        gl.glCallList(8);
        gl.glEnd();
    });
}

TEST(DisplayLists, NamesAndErrorsAsTheDesktopLibraryGivesThem) {
    struct Answers {
        GLuint first = 0, second = 0;
        GLboolean generated = 0, compiled = 0, deleted = 0, never = 0;
        GLenum errors[6] = {};
    } a[2];
    int side = 0;
    Drawn d;
    ASSERT_TRUE(draw_on_both(
        [&](const GlApi& gl) {
            // side++ depends on draw_on_both's call order: a[0] is the desktop side and a[1] the
            // layer.
            Answers& s = a[side++];
            s.first = gl.glGenLists(4);
            s.second = gl.glGenLists(2);
            s.generated = gl.glIsList(s.first + 1);
            gl.glNewList(s.first, GL_COMPILE);
            gl.glNewList(s.first + 1, GL_COMPILE);  // already compiling
            // Expected GL_INVALID_OPERATION: glNewList while a list is already being compiled.
            s.errors[0] = gl.glGetError();
            gl.glEndList();
            s.compiled = gl.glIsList(s.first);
            // The first glEndList closed list s.first, so this second one has nothing open.
            gl.glEndList();  // nothing being compiled
            s.errors[1] = gl.glGetError();
            // Name 0 gives GL_INVALID_VALUE, an unknown mode gives GL_INVALID_ENUM and a negative
            // count gives GL_INVALID_VALUE, one read after each call.
            gl.glNewList(0, GL_COMPILE);
            s.errors[2] = gl.glGetError();
            gl.glNewList(9, 0x1234);
            s.errors[3] = gl.glGetError();
            gl.glGenLists(-1);
            s.errors[4] = gl.glGetError();
            // Deletes s.first and s.first + 1.
            gl.glDeleteLists(s.first, 2);
            s.deleted = gl.glIsList(s.first);
            s.never = gl.glIsList(12345);
            // An invalid enumerant compiled into a list raises when it runs.
            gl.glNewList(20, GL_COMPILE);
            gl.glEnable(0x1234);
            gl.glEndList();
            const GLenum while_compiled = gl.glGetError();
            gl.glCallList(20);
            // While compiling, no error is expected, so while_compiled should be 0. Shifting it
            // into the high 16 bits makes any compile-time error change errors[5] away from
            // GL_INVALID_ENUM.
            s.errors[5] = gl.glGetError() | (while_compiled << 16);
        },
        d));
    // List names and glIsList answers only have to agree between the two sides; error codes are
    // also checked against fixed values.
    EXPECT_EQ(a[1].first, a[0].first);
    EXPECT_EQ(a[1].second, a[0].second);
    EXPECT_EQ(a[1].generated, a[0].generated);
    EXPECT_EQ(a[1].compiled, a[0].compiled);
    EXPECT_EQ(a[1].deleted, a[0].deleted);
    EXPECT_EQ(a[1].never, a[0].never);
    const GLenum expected[6] = {GL_INVALID_OPERATION, GL_INVALID_OPERATION, GL_INVALID_VALUE, GL_INVALID_ENUM,
                                GL_INVALID_VALUE, GL_INVALID_ENUM};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(a[0].errors[k], expected[k]) << "desktop, error " << k;
        EXPECT_EQ(a[1].errors[k], expected[k]) << "layer, error " << k;
    }
}

}  // namespace
}  // namespace orvex_test
