// Bitmaps with palettes, and regions from the opaque pixels of bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "framework/buttons/buttons.h"
#include "framework/core/checked.h"
#include "platform/platform_control.h"
#include "tests/buttons/bmp_pictures.h"
#include "tests/buttons/region_rects.h"

namespace {

using orvex_test::BmpSpec;

// Counts GDI objects the same way as Gdi; each test writes its pictures into a temporary directory
// the fixture owns.
class Files : public ::testing::Test {
protected:
    void SetUp() override { objects_before_ = orvex_platform::gdi_object_count(); }
    void TearDown() override {
        // Turns the call log off even when a failed assert skipped a test's own disable.
        orvex_platform::enable_call_log(false);
        EXPECT_EQ(orvex_platform::gdi_object_count(), objects_before_) << "GDI objects leaked";
    }
    // Writes spec as a BMP named name in the temporary directory and returns its path; reusing a
    // name overwrites the file.
    std::string write(const std::string& name, const BmpSpec& spec) {
        const std::string path = dir_.path(name);
        orvex_test::write_bmp(path, spec);
        return path;
    }
    orvex_test::TempDir dir_;
    std::size_t objects_before_ = 0;
};

std::vector<PALETTEENTRY> entries_of(HPALETTE p) {
    // The first call, with no buffer, returns the count that sizes the vector for the second.
    std::vector<PALETTEENTRY> e(GetPaletteEntries(p, 0, 0, nullptr));
    GetPaletteEntries(p, 0, static_cast<UINT>(e.size()), e.data());
    return e;
}

// ---- LOADBMPFROMFILE --------------------------------------------------------------

TEST_F(Files, PaletteOfAnIndexedFileIsItsColourTableFilledTo256) {
    struct Case {
        int bits;
        int table;  // colours in the file's table
    } cases[] = {{8, 256}, {8, 10}, {4, 16}, {1, 2}};
    for (const Case& c : cases) {
        BmpSpec s;
        s.width = 3;
        s.height = 2;
        s.bits = c.bits;
        // Entry i gets red (7i + 1) & 255, green 255 - i, blue i, so the entries differ and none
        // is black: entry 3 is (22, 252, 3).
        for (int i = 0; i < c.table; ++i)
            s.colors.push_back((static_cast<std::uint32_t>((i * 7 + 1) & 255) << 16) |
                               (static_cast<std::uint32_t>(255 - i) << 8) | static_cast<std::uint32_t>(i));
        // Pixels alternate indices 0 and 1 in a checkerboard.
        s.pixel = [](int x, int y) { return static_cast<std::uint32_t>((x + y) & 1); };
        const std::string file = write("indexed.bmp", s);

        HPALETTE pal = nullptr;
        HBITMAP bmp = orvex::LOADBMPFROMFILE(file, pal);
        ASSERT_TRUE(bmp) << c.bits;
        ASSERT_TRUE(pal) << c.bits;
        const std::vector<PALETTEENTRY> e = entries_of(pal);
        // Tables of 2, 10 or 16 colours are filled to 256, the added entries black with zero
        // flags.
        ASSERT_EQ(e.size(), 256u);
        for (int i = 0; i < 256; ++i) {
            const bool in_table = i < c.table;
            EXPECT_EQ(e[i].peRed, in_table ? (i * 7 + 1) & 255 : 0) << c.bits << " bits, entry " << i;
            EXPECT_EQ(e[i].peGreen, in_table ? 255 - i : 0) << c.bits << " bits, entry " << i;
            EXPECT_EQ(e[i].peBlue, in_table ? i : 0) << c.bits << " bits, entry " << i;
            EXPECT_EQ(e[i].peFlags, 0);
        }
        BITMAP bm{};
        GetObjectA(bmp, sizeof bm, &bm);
        EXPECT_EQ(bm.bmBitsPixel, c.bits) << "the section keeps the file's format";
        EXPECT_TRUE(DeleteObject(bmp));
        EXPECT_TRUE(DeleteObject(pal));
    }
}

// 16-, 24- and 32-bit files carry no table, so their palette must equal a halftone palette made
// from the screen, compared byte for byte.
TEST_F(Files, DeepFilesGetTheHalftonePalette) {
    HDC screen = GetDC(nullptr);
    HPALETTE reference = CreateHalftonePalette(screen);
    ReleaseDC(nullptr, screen);
    const std::vector<PALETTEENTRY> halftone = entries_of(reference);
    DeleteObject(reference);
    for (int bits : {16, 24, 32}) {
        BmpSpec s;
        s.width = 2;
        s.height = 2;
        s.bits = bits;
        s.pixel = [](int x, int) { return x ? 0xFF0000u : 0x00FF00u; };
        HPALETTE pal = nullptr;
        HBITMAP bmp = orvex::LOADBMPFROMFILE(write("deep.bmp", s), pal);
        ASSERT_TRUE(bmp && pal) << bits;
        const std::vector<PALETTEENTRY> e = entries_of(pal);
        ASSERT_EQ(e.size(), halftone.size());
        EXPECT_EQ(std::memcmp(e.data(), halftone.data(), e.size() * sizeof(PALETTEENTRY)), 0) << bits;
        DeleteObject(bmp);
        DeleteObject(pal);
    }
}

TEST_F(Files, MissingFileGivesNothingAndLeavesThePaletteVariable) {
    // A non-null marker shows the variable is left as it was, not cleared, when loading fails.
    HPALETTE pal = reinterpret_cast<HPALETTE>(0x1234);
    EXPECT_EQ(orvex::LOADBMPFROMFILE(dir_.path("absent.bmp"), pal), nullptr);
    EXPECT_EQ(pal, reinterpret_cast<HPALETTE>(0x1234));
    std::FILE* f = std::fopen(dir_.path("garbage.bmp").c_str(), "wb");
    std::fputs("not a bitmap at all", f);
    std::fclose(f);
    // A file that exists but is not a bitmap fails the same way.
    EXPECT_EQ(orvex::LOADBMPFROMFILE(dir_.path("garbage.bmp"), pal), nullptr);
    EXPECT_EQ(pal, reinterpret_cast<HPALETTE>(0x1234));
}

TEST_F(Files, LoadingTwiceGivesIndependentObjects) {
    BmpSpec s = orvex_test::picture({"X."}, [](char) { return 0x102030u; });
    const std::string file = write("twice.bmp", s);
    HPALETTE p1 = nullptr, p2 = nullptr;
    HBITMAP b1 = orvex::LOADBMPFROMFILE(file, p1);
    HBITMAP b2 = orvex::LOADBMPFROMFILE(file, p2);
    ASSERT_TRUE(b1 && b2 && p1 && p2);
    // Each load makes new objects, so deleting one pair leaves the other usable.
    EXPECT_NE(b1, b2);
    EXPECT_NE(p1, p2);
    EXPECT_TRUE(DeleteObject(b1));
    EXPECT_TRUE(DeleteObject(p1));
    BITMAP bm{};
    EXPECT_EQ(GetObjectA(b2, sizeof bm, &bm), static_cast<int>(sizeof bm)) << "the second survives the first";
    EXPECT_EQ(GetPaletteEntries(p2, 0, 0, nullptr), 256u);
    DeleteObject(b2);
    DeleteObject(p2);
}

// ---- BITMAPTOREGION ----------------------------------------------------------------

using orvex_test::rects_of;

// Writes rectangles as (left,top,right,bottom) with no separators, the form the cases below use.
std::string describe(const std::vector<RECT>& rects) {
    std::ostringstream s;
    for (const RECT& r : rects) s << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
    return s.str();
}

// Returns white whatever the character.
std::uint32_t white(char) { return 0xFFFFFF; }

// The platform calls whose names start with `name`, with their arguments.
std::vector<std::vector<std::string>> calls(const std::string& name) {
    // Reads each log entry of the form Name(a, b); the prefix match includes the "(", so a name
    // never matches a longer one that begins with it.
    std::vector<std::vector<std::string>> out;
    for (const std::string& c : orvex_platform::call_log()) {
        if (c.compare(0, name.size() + 1, name + "(") != 0) continue;
        std::vector<std::string> args;
        // Drops the name, the "(" and the closing ")".
        std::string inner = c.substr(name.size() + 1, c.size() - name.size() - 2);
        std::size_t at = 0;
        // Splits on ", "; the <= bound lets an empty argument list yield one empty argument.
        while (at <= inner.size()) {
            std::size_t comma = inner.find(", ", at);
            args.push_back(inner.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
            if (comma == std::string::npos) break;
            at = comma + 2;
        }
        out.push_back(args);
    }
    return out;
}

// Each opaque run in a row becomes a rectangle, and identical rows directly below one another join
// into one, as in the first case.
TEST_F(Files, RegionCoversTheOpaqueRunsOfEachRow) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::string rects;
    } cases[] = {
        {"no transparent pixel", {"XXXX", "XXXX", "XXXX"}, "(0,0,4,3)"},
        {"a transparent pixel splits a row", {"XXX.XXX"}, "(0,0,3,1)(4,0,7,1)"},
        {"an outline", {"..X..", ".XXX.", "XX.XX", ".XXX.", "..X.."},
         "(2,0,3,1)(1,1,4,2)(0,2,2,3)(3,2,5,3)(1,3,4,4)(2,4,3,5)"},
        {"runs at both edges", {"X...X", "....."}, "(0,0,1,1)(4,0,5,1)"},
    };
    for (const Case& c : cases) {
        // Transparent colour 0xFF00FF with tolerance 1; the file name is reused for each case.
        HRGN r = orvex::BITMAPTOREGION(write("shape.bmp", orvex_test::picture(c.rows, white)), 0xFF00FF, 1);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(describe(rects_of(r)), c.rects) << c.what;
        EXPECT_TRUE(DeleteObject(r));
    }
}

TEST_F(Files, AllTransparentGivesAValidEmptyRegion) {
    HRGN r = orvex::BITMAPTOREGION(write("empty.bmp", orvex_test::picture({"...", "..."}, white)), 0xFF00FF, 1);
    ASSERT_NE(r, nullptr);
    RECT box;
    // A picture with no opaque pixel still gives a region handle, whose box is empty.
    EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
    EXPECT_TRUE(DeleteObject(r));
}

TEST_F(Files, ToleranceWidensTheTransparentColourUpwardsOnly) {
    struct Case {
        std::uint32_t transcolor;  // 0x00BBGGRR
        std::uint8_t tolerance;
        std::uint32_t pixel;       // 0x00RRGGBB
        bool transparent;
    } cases[] = {
        {0xFF00FF, 1, 0xFF00FF, true},  {0xFF00FF, 1, 0xFF01FF, true},  {0xFF00FF, 1, 0xFE00FF, false},
        {0xFF00FF, 1, 0xFF02FF, false}, {0xFF00FF, 0, 0xFF00FF, true},  {0xFF00FF, 0, 0xFF01FF, false},
        {0x0000FA, 10, 0xFA0000, true}, {0x0000FA, 10, 0xFF0A0A, true}, {0x0000FA, 10, 0xF90000, false},
        {0x0000FA, 10, 0xFF0B00, false}, {0x123456, 0, 0x563412, true}, {0x123456, 255, 0xFFFFFF, true},
        {0x123456, 255, 0x553412, false},
    };
    // Each channel is transparent from the transparent colour's value up to that value plus the
    // tolerance: for 0x0000FA (red 0xFA) with tolerance 10, pixel 0xFF0A0A is transparent, while
    // 0xFF0B00 (green 11) and 0xF90000 (red below 0xFA) stay opaque.
    for (const Case& c : cases) {
        BmpSpec s;
        s.width = 1;
        s.height = 1;
        s.bits = 24;
        s.pixel = [&](int, int) { return c.pixel; };
        HRGN r = orvex::BITMAPTOREGION(write("one.bmp", s), c.transcolor, c.tolerance);
        ASSERT_TRUE(r);
        // The region covers only opaque pixels, so a point outside it is transparent.
        EXPECT_EQ(PtInRegion(r, 0, 0) == FALSE, c.transparent)
            << std::hex << "colour " << c.transcolor << " tolerance " << std::dec << int(c.tolerance) << " pixel "
            << std::hex << c.pixel;
        DeleteObject(r);
    }
}

TEST_F(Files, IndexedPicturesAreScannedThroughTheirColours) {
    BmpSpec s;
    s.width = 4;
    s.height = 1;
    s.bits = 8;
    // Entry 0 is the transparent magenta and entry 1 a dark red; only x = 1 uses index 0.
    s.colors = {0xFF00FF, 0xC80000};
    s.pixel = [](int x, int) { return x == 1 ? 0u : 1u; };
    HRGN r = orvex::BITMAPTOREGION(write("indexed.bmp", s), 0xFF00FF, 1);
    ASSERT_TRUE(r);
    // Matching goes by the table's colours, so the index-0 pixel leaves a gap between two runs.
    EXPECT_EQ(describe(rects_of(r)), "(0,0,1,1)(2,0,4,1)");
    DeleteObject(r);
}

// Rows of `runs` one-pixel runs: the region builder makes one rectangle of each.
BmpSpec runs_picture(int runs_per_row, int rows, int extra) {
    BmpSpec s;
    // Odd columns are transparent, so every even-column pixel is a run of its own: runs_per_row x
    // rows rectangles, plus extra in one added row.
    s.width = runs_per_row * 2;
    s.height = rows + (extra > 0 ? 1 : 0);
    s.bits = 24;
    s.pixel = [=](int x, int y) -> std::uint32_t {
        if (x % 2) return 0xFF00FF;
        // The added row is opaque only in its first extra even columns.
        if (y == rows) return x / 2 < extra ? 0x000000 : 0xFF00FF;
        return 0x000000;
    };
    return s;
}

// Sizes are RGNDATA byte counts, a 32-byte header plus 16 bytes per RECT: 1632 holds 100
// rectangles, 3232 holds 200 and 32032 holds 2000.
TEST_F(Files, BufferGrowsBy100AndBatchesOf2000AreMerged) {
    struct Case {
        const char* what;
        int runs, rows, extra;
        int reallocs;              // GlobalReAlloc calls
        std::string last_realloc;  // its size argument
        std::vector<std::string> region_sizes;  // the size argument of each ExtCreateRegion
        int combines;
    } cases[] = {
        {"100 rectangles fit the first block", 50, 2, 0, 0, "", {"1632"}, 0},
        {"the 101st grows it to 200", 50, 2, 1, 1, "3232", {"3232"}, 0},
        {"2000 make a batch, the last flush is empty", 50, 40, 0, 19, "32032", {"32032", "32032"}, 1},
        {"2001 leave one for the last flush", 50, 40, 1, 19, "32032", {"32032", "32032"}, 1},
        {"4500 make two batches and a rest", 90, 50, 0, 19, "32032", {"32032", "32032", "32032"}, 2},
    };
    // Growing from 100 to 2000 in steps of 100 takes 19 reallocations, and the count stays 19 for
    // 4500 rectangles (90 x 50), so the buffer is not shrunk after a batch; those make batches at
    // 2000 and 4000 and a rest of 500, so three regions and two merges.
    for (const Case& c : cases) {
        const std::string file = write("runs.bmp", runs_picture(c.runs, c.rows, c.extra));
        // Cleared per case, so only this call's platform calls are counted.
        orvex_platform::clear_call_log();
        orvex_platform::enable_call_log(true);
        HRGN r = orvex::BITMAPTOREGION(file, 0xFF00FF, 1);
        orvex_platform::enable_call_log(false);
        ASSERT_TRUE(r) << c.what;

        const auto reallocs = calls("GlobalReAlloc");
        EXPECT_EQ(static_cast<int>(reallocs.size()), c.reallocs) << c.what;
        if (!reallocs.empty()) {
            // Argument 1 is the new size, and the first growth is always to 200 rectangles.
            EXPECT_EQ(reallocs.front()[1], "3232") << c.what;
            EXPECT_EQ(reallocs.back()[1], c.last_realloc) << c.what;
        }
        const auto allocs = calls("GlobalAlloc");
        ASSERT_EQ(allocs.size(), 1u) << c.what;
        EXPECT_EQ(allocs[0][1], "1632") << c.what;
        EXPECT_EQ(calls("GlobalFree").size(), 1u) << c.what;
        std::vector<std::string> sizes;
        // Each ExtCreateRegion gets the full buffer size, even the final flush with no rectangles
        // left.
        for (const auto& a : calls("ExtCreateRegion")) sizes.push_back(a[1]);
        EXPECT_EQ(sizes, c.region_sizes) << c.what;
        EXPECT_EQ(static_cast<int>(calls("CombineRgn").size()), c.combines) << c.what;
        EXPECT_EQ(calls("DeleteObject").size(), static_cast<std::size_t>(c.combines) + 3)
            << c.what << ": each merged batch, the scan image, the palette and the bitmap";

        // Whatever the batches, the region is the picture's opaque pixels.
        const BmpSpec s = runs_picture(c.runs, c.rows, c.extra);
        // Compares the region with the picture pixel by pixel and counts mismatches.
        int wrong = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                wrong += (PtInRegion(r, x, y) != FALSE) != (s.pixel(x, y) != 0xFF00FF);
        EXPECT_EQ(wrong, 0) << c.what;
        DeleteObject(r);
    }
}

TEST_F(Files, MissingFileGivesNoRegionAndCreatesNothing) {
    orvex_platform::clear_call_log();
    orvex_platform::enable_call_log(true);
    EXPECT_EQ(orvex::BITMAPTOREGION(dir_.path("absent.bmp"), 0xFF00FF, 1), nullptr);
    orvex_platform::enable_call_log(false);
    // A missing file stops before any buffer or context is made.
    EXPECT_TRUE(calls("GlobalAlloc").empty());
    EXPECT_TRUE(calls("CreateCompatibleDC").empty());
}

TEST_F(Files, FailuresOfTheSystemGiveNoRegionAndLeaveNothingBehind) {
    using orvex_platform::Failure;
    struct Case {
        const char* what;
        Failure failure;
        bool buffer_allocated;  // the failure comes after the rectangle buffer was made
    } cases[] = {
        {"no memory context", Failure::create_dc, false},
        {"no scan image", Failure::create_dib_section, false},
        {"no rectangle buffer", Failure::global_alloc, false},
        {"the buffer cannot grow at the 101st rectangle", Failure::global_realloc, true},
    };
    // 150 rectangles: the buffer must grow once.
    const std::string file = write("runs.bmp", runs_picture(50, 3, 0));
    for (const Case& c : cases) {
        orvex_platform::clear_call_log();
        orvex_platform::enable_call_log(true);
        // The failure is on only around the one call and off again before anything is checked.
        orvex_platform::inject_failure(c.failure, true);
        HRGN r = orvex::BITMAPTOREGION(file, 0xFF00FF, 1);
        orvex_platform::inject_failure(c.failure, false);
        orvex_platform::enable_call_log(false);
        EXPECT_EQ(r, nullptr) << c.what;
        // Checked inside each case, so a leaked object is tied to the failure that left it.
        EXPECT_EQ(orvex_platform::gdi_object_count(), objects_before_) << c.what;
        // The buffer must be freed once it exists; earlier failures have nothing to free.
        EXPECT_EQ(calls("GlobalFree").size(), c.buffer_allocated ? 1u : 0u) << c.what;
        if (c.buffer_allocated) {
            EXPECT_EQ(calls("ExtCreateRegion").size(), 0u) << c.what << ": no batch was made before the failure";
            // Every lock of the buffer is matched by an unlock.
            EXPECT_EQ(calls("GlobalLock").size(), calls("GlobalUnlock").size()) << c.what;
        }
    }
}

TEST_F(Files, TransparentColourWithTheTopBitSetIsARangeError) {
    const std::string file = write("x.bmp", orvex_test::picture({"X"}, white));
    // EXPECT_EXIT runs the call in a child process, which must exit with EXIT_RANGE_ERROR and
    // print a message matching TRANSCOLOR on stderr; here the top bit of 0x80FF00FF is set.
    EXPECT_EXIT(orvex::BITMAPTOREGION(file, 0x80FF00FFu, 1), ::testing::ExitedWithCode(orvex::EXIT_RANGE_ERROR),
                "TRANSCOLOR");
}

}  // namespace
