// The grass program's reasons for image files that are there but cannot be
// loaded: small damaged files, each with the reason it is given, and for
// every one of them the verdict the texture loaders themselves reach.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/textures/textures.h"
#include "platform/headless/headless.h"
#include "scene/image_file_check.h"
#include "tests/textures/gl_context.h"
#include "tests/textures/image_file_builders.h"

using namespace orvex_test;

namespace {

// One file under test: a label for the trace, its bytes, and the exact text the check must return.
struct Case {
    const char* what;
    Bytes bytes;
    std::string reason;  // empty: the file loads
};

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The pixel bytes are rows padded to 4 bytes, times the absolute height, so top-down layouts get
// the same size. For example, width 4 at 24 bits gives (96 + 31) / 32 * 4 = 12 bytes per row, and
// 48 bytes for 4 rows.
BmpLayout layout(std::int32_t width, std::int32_t height, std::uint16_t bpp) {
    BmpLayout l;
    l.width = width;
    l.height = height;
    l.bpp = bpp;
    l.pixels.assign(static_cast<std::size_t>((width * bpp + 31) / 32 * 4) * static_cast<std::size_t>(std::abs(height)),
                    0x40);
    return l;
}

// The change edits the default layout before it is built, so each case names only the fields it
// damages.
template <class Change>
Bytes bmp(std::int32_t width, std::int32_t height, std::uint16_t bpp, Change change) {
    BmpLayout l = layout(width, height, bpp);
    change(l);
    return make_bmp(l);
}
Bytes bmp(std::int32_t width, std::int32_t height, std::uint16_t bpp) {
    return make_bmp(layout(width, height, bpp));
}

// The copy is resized: a smaller size cuts the file short, and a larger size would pad it with
// zeros.
Bytes cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// The first three cases load; every other one must give its reason. A 4 by 4, 24-bit file is 54
// header bytes plus 48 pixel bytes, which is 102 bytes. That explains the byte counts given for
// the cut and misplaced files.
std::vector<Case> bmp_cases() {
    return {
        {"a 24-bit bitmap", bmp(4, 4, 24), ""},
        {"a 32-bit bitmap stored top down", bmp(4, -4, 32), ""},
        {"a 32-bit bitmap with colour masks after its header", bmp(4, 4, 32, [](BmpLayout& l) {
             // With a 40-byte header, compression 3 puts the 12 mask bytes after the header, so
             // the pixels start at byte 66.
             l.compression = 3;
             l.masks = {0xFF0000, 0xFF00, 0xFF};
         }), ""},
        {"a text file", text("plain text, long enough to fill both headers of a bitmap file ...."),
         "not a BMP file (it does not begin with \"BM\")"},
        {"an empty file", {}, "not a BMP file (it does not begin with \"BM\")"},
        {"cut inside its headers", cut(bmp(4, 4, 24), 30), "truncated: it ends inside its headers (30 of 54 bytes)"},
        {"an old core header", bmp(4, 4, 24, [](BmpLayout& l) { l.header_size = 12; }),
         "an old BMP core header, which the loader does not take"},
        {"8 bits with a colour table", bmp(4, 4, 8, [](BmpLayout& l) { l.palette.assign(256, 0x808080); }),
         "a depth of 8 bits per pixel (the loader takes 24 and 32)"},
        {"16 bits", bmp(4, 4, 16), "a depth of 16 bits per pixel (the loader takes 24 and 32)"},
        {"run-length at 24 bits", bmp(4, 4, 24, [](BmpLayout& l) { l.compression = 1; }),
         "compression 1 (RLE8) at 24 bits per pixel, which the loader does not take"},
        {"JPEG at 32 bits", bmp(4, 4, 32, [](BmpLayout& l) { l.compression = 4; }),
         "compression 4 (JPEG) at 32 bits per pixel, which the loader does not take"},
        {"colour masks at 24 bits", bmp(4, 4, 24, [](BmpLayout& l) { l.compression = 3; }),
         "compression 3 (BITFIELDS) at 24 bits per pixel, which the loader does not take"},
        {"a header of an unknown size", bmp(4, 4, 24, [](BmpLayout& l) { l.header_size = 64; }),
         "a BMP header of 64 bytes, which is none known"},
        {"two planes", bmp(4, 4, 24, [](BmpLayout& l) { l.planes = 2; }), "2 planes (a BMP file has 1)"},
        {"no width", bmp(0, 4, 24), "a width of 0 and a height of 4 pixels"},
        {"no height", bmp(4, 0, 24), "a width of 4 and a height of 0 pixels"},
        {"pixels cut short", cut(bmp(4, 4, 24), 64),
         "truncated: its pixels need 48 bytes from byte 54, and the file has 64 bytes"},
        {"masks cut short", cut(bmp(4, 4, 32, [](BmpLayout& l) {
                                    // The masks occupy bytes 54 to 65, so cutting the file to 60
                                    // bytes ends it inside them.
                                    l.compression = 3;
                                    l.masks = {0xFF0000, 0xFF00, 0xFF};
                                }),
                                60),
         "truncated: it ends inside its colour masks"},
        {"pixels said to start inside the headers", bmp(4, 4, 24, [](BmpLayout& l) { l.off_bits = 20; }),
         "its pixels would start at byte 20, inside its headers"},
        {"pixels said to start past the end", bmp(4, 4, 24, [](BmpLayout& l) { l.off_bits = 5000; }),
         "truncated: its pixels need 48 bytes from byte 5000, and the file has 102 bytes"},
        {"larger than any bitmap the platform makes", [] {
             // The default layout holds no pixel bytes, so the size check must refuse the file
             // before looking for pixels.
             BmpLayout l;  // no pixels at all: the size alone is refused
             l.width = l.height = 100000;
             return make_bmp(l);
         }(),
         "too large: 100000 by 100000 pixels"},
    };
}

// Each pixel is three bytes of 0x55.
Bytes rgb_pixels(std::size_t count) { return Bytes(count * 3, 0x55); }

// Run-length packets start with a byte whose high bit marks a run of one repeated pixel. Without
// it, raw pixels follow. The low seven bits plus one give the count. So 0x83 is a run of 4, and
// 0x02 is 3 raw pixels. A 3-pixel packet in a 2-pixel image overruns it whether all 9 bytes are
// present or the file is cut at 7.
std::vector<Case> tga_cases() {
    return {
        {"an uncompressed 24-bit image", make_tga(2, 2, 2, 24, rgb_pixels(4)), ""},
        {"a run-length 32-bit image", make_tga(10, 2, 2, 32, {0x83, 1, 2, 3, 4}), ""},
        {"a run-length image of a run and raw pixels", make_tga(10, 4, 1, 24, {0x81, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9}),
         ""},
        {"a text file", text("plain text, long enough for a header"),
         "image type 97 (the loader takes true-colour images, uncompressed or run-length: types 2 and 10)"},
        {"cut inside its header", cut(make_tga(2, 2, 2, 24, rgb_pixels(4)), 5),
         "truncated: it ends inside its 12-byte header (5 bytes)"},
        {"a grey-scale image (type 3)", make_tga(3, 2, 2, 8, Bytes(4, 9)),
         "image type 3 (the loader takes true-colour images, uncompressed or run-length: types 2 and 10)"},
        {"an image with an ID", [] {
             // The ID length is the first byte of a TGA header, so setting it to 1 announces an
             // image ID.
             Bytes b = make_tga(2, 1, 1, 24, rgb_pixels(1));
             b[0] = 1;
             return b;
         }(),
         "an image ID, a colour map or an origin, which the loader does not take"},
        {"cut after its header", cut(make_tga(2, 2, 2, 24, rgb_pixels(4)), 12),
         "truncated: it ends inside its image description (12 of 18 bytes)"},
        {"no width", make_tga(2, 0, 2, 24, {}), "a width of 0 and a height of 2 pixels"},
        {"16 bits", make_tga(2, 2, 2, 16, Bytes(8, 1)), "a depth of 16 bits per pixel (the loader takes 24 and 32)"},
        {"larger than one read takes", make_tga(2, 65535, 65535, 32, {}), "too large: 65535 by 65535 pixels"},
        {"pixels cut short", make_tga(2, 2, 2, 24, rgb_pixels(2)),
         "truncated: its pixels need 12 bytes after its header, and the file has 6"},
        {"run-length data cut short", make_tga(10, 4, 1, 24, {0x81, 1, 2, 3}),
         "truncated: its run-length data ends after 2 of 4 pixels"},
        {"a run value cut short", make_tga(10, 4, 1, 24, {0x83, 1, 2}),
         "truncated: its run-length data ends after 0 of 4 pixels"},
        {"a run past the image", make_tga(10, 4, 1, 24, {0x84, 1, 2, 3}),
         "its run-length data goes past the image's 4 pixels"},
        {"a raw packet past the image", make_tga(10, 2, 1, 24, {0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
         "its run-length data goes past the image's 2 pixels"},
        {"a raw packet past the image, cut inside its surplus pixel",
         make_tga(10, 2, 1, 24, {0x02, 1, 2, 3, 4, 5, 6, 7}),
         "truncated: its run-length data ends after 0 of 2 pixels"},
    };
}

// Whether the loaders load the file: an image in the BMP loader's texture,
// true from the TGA reader.
bool bmp_loads(const std::string& path) {
    // The loader binds the texture of slot 7. A positive level-0 width in the currently bound
    // texture then means an image was uploaded.
    orvex::TEXTURELOADID(path.c_str(), 7);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width > 0;
}
bool tga_loads(const std::string& path) {
    orvex::TGATEXTURE t{};
    // The reader's failure output is captured and discarded, and the headless message boxes it
    // raised are cleared.
    testing::internal::CaptureStderr();  // the reader's box, which nobody sees
    const bool ok = orvex::LOADTGA(t, path);
    testing::internal::GetCapturedStderr();
    orvex_headless::clear_message_boxes();
    // The image data is freed only on success, when the reader has filled it.
    if (ok) std::free(t.IMAGEDATA);
    return ok;
}

// Every case reuses one file name. write truncates the file, so no bytes carry over from the
// previous case.
TEST(ImageFileCheck, EachDamagedFileGetsItsReasonAndTheLoadersAgree) {
    ASSERT_TRUE(make_gl_current());
    ScratchDir dir;
    for (const Case& c : bmp_cases()) {
        SCOPED_TRACE(std::string("BMP: ") + c.what);
        const std::string path = dir.write("image.bmp", c.bytes);
        EXPECT_EQ(grass::bmp_file_problem(path), c.reason);
        // The loader must load the file exactly when the check finds no problem.
        EXPECT_EQ(bmp_loads(path), c.reason.empty()) << "the loader's verdict";
    }
    for (const Case& c : tga_cases()) {
        SCOPED_TRACE(std::string("TGA: ") + c.what);
        const std::string path = dir.write("image.tga", c.bytes);
        EXPECT_EQ(grass::tga_file_problem(path), c.reason);
        EXPECT_EQ(tga_loads(path), c.reason.empty()) << "the reader's verdict";
    }
}

// A directory named like an image file must be reported as a directory by both checks.
TEST(ImageFileCheck, NamesWhatIsNoFileAndWhatCannotBeOpened) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path("folder.bmp"));
    EXPECT_EQ(grass::bmp_file_problem(dir.path("folder.bmp")), "it is a directory");
    EXPECT_EQ(grass::tga_file_problem(dir.path("folder.bmp")), "it is a directory");
    // A file its reader may not open: as root, the check runs as nobody.
    const std::string locked = dir.write("locked.tga", make_tga(2, 1, 1, 24, rgb_pixels(1)));
    ::chmod(locked.c_str(), 0);
    ::chmod(dir.root().c_str(), 0755);
    // The block runs in a child process. As root it switches to user 65534, so the mode-0 file is
    // really refused, and exits with 3 if that fails, which breaks the expected exit code. Both
    // reasons go to stderr and are matched there.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && ::setuid(65534) != 0) std::_Exit(3);
            std::fprintf(stderr, "[%s] [%s]\n", grass::tga_file_problem(locked).c_str(),
                         grass::bmp_file_problem(locked).c_str());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0),
        "\\[it cannot be opened: Permission denied\\] \\[it cannot be opened: Permission denied\\]");
}

}  // namespace
