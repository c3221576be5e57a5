// The TGA reader on files in the working directory, as the program reads
// its grass textures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/orvex.h"
#include "framework/textures/tga_reader.h"
#include "tools/image_writers/bmp_writer.h"
#include "tools/image_writers/tga_writer.h"

namespace {

using namespace orvex;

using orvex_image_writers::tga_header;
using orvex_image_writers::write_file;

TEST(TgaFiles, UncompressedTrueColourBecomesRgb) {
    auto bytes = tga_header(2, 2, 1, 24, 0);
    // Blue, green, red in the file: a red and a blue pixel.
    for (unsigned char b : {0, 0, 255, 255, 0, 0}) bytes.push_back(b);
    const std::string name = "portable_uncompressed.tga";
    ASSERT_TRUE(write_file(name, bytes));
    TGATEXTURE t{};
    ASSERT_TRUE(LOADTGA(t, name));
    EXPECT_EQ(t.WIDTH, 2u);
    EXPECT_EQ(t.HEIGHT, 1u);
    EXPECT_EQ(t.BPP, 24u);
    EXPECT_EQ(t.TYP, static_cast<std::uint32_t>(GL_RGB));
    std::vector<unsigned char> pixels(t.IMAGEDATA, t.IMAGEDATA + 6);
    EXPECT_EQ(pixels, (std::vector<unsigned char>{255, 0, 0, 0, 0, 255}));
    std::free(t.IMAGEDATA);
    std::remove(name.c_str());
}

TEST(TgaFiles, RunLengthPacketsWithAlphaAreExpanded) {
    auto bytes = tga_header(10, 2, 2, 32, 0);
    // A run of three half-transparent green pixels, then one raw white pixel.
    for (unsigned char b : {0x82, 0, 255, 0, 128, 0x00, 255, 255, 255, 255}) bytes.push_back(b);
    const std::string name = "portable_rle.tga";
    ASSERT_TRUE(write_file(name, bytes));
    TGATEXTURE t{};
    ASSERT_TRUE(LOADTGA(t, name));
    EXPECT_EQ(t.WIDTH, 2u);
    EXPECT_EQ(t.HEIGHT, 2u);
    EXPECT_EQ(t.BPP, 32u);
    EXPECT_EQ(t.TYP, static_cast<std::uint32_t>(GL_RGBA));
    std::vector<unsigned char> pixels(t.IMAGEDATA, t.IMAGEDATA + 16);
    EXPECT_EQ(pixels, (std::vector<unsigned char>{0, 255, 0, 128, 0, 255, 0, 128, 0, 255, 0, 128, 255, 255, 255,
                                                  255}));
    std::free(t.IMAGEDATA);
    std::remove(name.c_str());
}

}  // namespace
