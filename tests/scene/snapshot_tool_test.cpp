// The grass-snapshot tool as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_path.h"

namespace {

using orvex_test::scratch_path;

// Runs the tool with these arguments; its exit status, and what it printed.
int run_tool(const std::string& args, std::string* output = nullptr) {
    // The shell gets the arguments unquoted and splits them as a user's command line would, and
    // 2>&1 folds the tool's error output into the text that is read.
    std::string command = std::string(GRASS_SNAPSHOT) + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    // A pipe that cannot be opened gives -1, a status no test expects.
    if (!p) return -1;
    std::string text;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) text += buf;
    int status = pclose(p);
    if (output) *output = text;
    // A tool ended by a signal also gives -1, so it can never pass as status 0 or 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The list mixes missing values (--out), empty or unparsable values, an unknown option and a
// directory that does not exist; each must give status 2 and the usage text.
TEST(SnapshotTool, BadOptionsGetTheUsageAndStatusTwo) {
    const char* bad[] = {"--frames 0",         "--frames x",          "--answer maybe", "--screen 100",
                         "--screen 10x10",     "--key 12",            "--key !",        "--drag-left 5",
                         "--drag-right a",     "--bogus 1",           "--out",          "--out ''",
                         "--images /no/such/directory"};
    for (const char* args : bad) {
        std::string out;
        EXPECT_EQ(run_tool(args, &out), 2) << args;
        EXPECT_NE(out.find("usage: grass-snapshot"), std::string::npos) << args;
    }
}

TEST(SnapshotTool, WritesThePictureOfTheProgram) {
    std::string path = scratch_path("snapshot_tool_test.png");
    // Removed first, so that a picture left by an earlier run cannot satisfy the checks below.
    std::remove(path.c_str());
    std::string out;
    ASSERT_EQ(run_tool("--out " + path + " --frames 2 --answer yes --screen 320x240 --key 2", &out), 0) << out;
    std::ifstream png(path, std::ios::binary);
    ASSERT_TRUE(png);
    // By the PNG format, the 8-byte signature is followed by the IHDR chunk's length and type, so
    // its width is the big-endian 32-bit number at byte 16 and its height the one at byte 20.
    unsigned char head[24] = {};
    png.read(reinterpret_cast<char*>(head), sizeof head);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_TRUE(std::equal(signature, signature + 8, head));
    // Full-screen on a 320 by 240 screen: the client area inside a 1-pixel border.
    auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    // 320 less one border pixel on each side is 318; 240 less two is 238.
    EXPECT_EQ(be32(16), 318);
    EXPECT_EQ(be32(20), 238);
    // The key press needs more frames than asked for: the tool says so.
    EXPECT_NE(out.find("frames are needed"), std::string::npos) << out;
    std::remove(path.c_str());
}

// A file that cannot be opened reads as an empty string, which the callers check for.
std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SnapshotTool, ReadsTheImagesBesideItselfOrWhereToldAndNamesEachMissingOne) {
    // The tests run where the images are: the textured picture.
    const std::string args = " --frames 1 --screen 64x48";
    // This picture, drawn with all seven images found, is the reference that every case finding
    // them all must match byte for byte.
    const std::string textured = scratch_path("snapshot_textured.png");
    std::string out;
    ASSERT_EQ(run_tool("--out " + textured + args, &out), 0) << out;
    EXPECT_EQ(out.find("not found"), std::string::npos) << out;

    const std::filesystem::path empty = scratch_path("snapshot_no_images");
    std::filesystem::create_directories(empty);
    // The expected note names the working directory as the place the images are read from, so the
    // test relies on the tool and the images sitting there.
    const std::string bin = std::filesystem::current_path().string();
    const std::string partly = "grass-snapshot: the working directory holds 1 of the seven image files; reading "
                               "them from " + bin + "\n";
    const struct {
        const char* what;
        std::string options;
        bool all_found;
        bool wall_here;    // a copy of wall.bmp in the working directory
        std::string note;  // what the tool says of where it reads
    } cases[] = {
        {"from a directory without images: those beside the tool", "", true, false, ""},
        {"from a directory with some of them: those beside the tool, saying so", "", true, true, partly},
        {"--images naming where they are", " --images " + bin, true, true, ""},
        {"--images naming a directory without them: only there", " --images " + empty.string(), false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Run from the (nearly) empty directory, the picture named relative to it.
        std::filesystem::remove(empty / "picture.png");
        std::filesystem::remove(empty / "wall.bmp");
        if (c.wall_here) std::filesystem::copy_file("wall.bmp", empty / "wall.bmp");
        // Running from inside `empty` makes --out picture.png and any image lookup relative to
        // that directory.
        const std::string command = "cd " + empty.string() + " && " + GRASS_SNAPSHOT + " --out picture.png" + args +
                                    c.options + " 2>&1";
        FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string text;
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) text += buf;
        const int status = pclose(p);
        // Every case must end with status 0, even the one that finds no images.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
        const std::string picture = file_bytes((empty / "picture.png").string());
        ASSERT_FALSE(picture.empty()) << "the picture is written where it was asked for";
        if (c.all_found) {
            EXPECT_EQ(text.find("not found"), std::string::npos) << text;
            // rfind(..., 0) == 0 is a starts-with test: the output must open with the note (empty
            // in three cases) and then the line naming the written picture.
            EXPECT_EQ(text.rfind(c.note + "grass-snapshot: wrote picture.png", 0), 0u) << text;
            EXPECT_TRUE(picture == file_bytes(textured)) << "not the textured picture";
        } else {
            // Each of the seven names must be reported, with the directory in its canonical form.
            for (const char* name : {"Floor04.bmp", "wall.bmp", "grassb00.tga", "grassb01.tga", "grassb02.tga",
                                     "grassc00.tga", "grassc01.tga"})
                EXPECT_NE(text.find(std::string("grass: image file \"") + name + "\" not found in " +
                                    std::filesystem::canonical(empty).string() + "\n"),
                          std::string::npos)
                    << name << "\n" << text;
            EXPECT_FALSE(picture == file_bytes(textured)) << "the textured picture without the images";
        }
    }
    std::filesystem::remove_all(empty);
    std::remove(textured.c_str());
}

// Files that are there but cannot be loaded are named with the reason; the
// program draws as it draws without them, and shows the boxes it shows.
TEST(SnapshotTool, NamesEachImageFileThatCannotBeLoadedWithTheReason) {
    // Both directories get the same two good images; `damaged` then gets broken copies of four
    // others and lacks grassc01.tga, while `without` lacks all five, so the two pictures can be
    // compared.
    const std::filesystem::path damaged = scratch_path("snapshot_damaged_images");
    const std::filesystem::path without = scratch_path("snapshot_without_images");
    for (const auto& dir : {damaged, without}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const char* name : {"grassb01.tga", "grassc00.tga"}) std::filesystem::copy_file(name, dir / name);
    }
    // A text file that does not begin with "BM".
    std::ofstream(damaged / "Floor04.bmp") << "a note, not a picture; long enough for the headers of a bitmap file";
    const std::string wall = file_bytes("wall.bmp");
    // Cut to its first 1000 bytes, which keep the headers, so the reader gets as far as comparing
    // the pixel size it expects with the file's length.
    std::ofstream(damaged / "wall.bmp", std::ios::binary) << wall.substr(0, 1000);
    std::string grey = file_bytes("grassb00.tga");
    // Byte 2 of a TGA header is its image type.
    grey[2] = 3;  // a grey-scale image: the reader refuses it with its box
    std::ofstream(damaged / "grassb00.tga", std::ios::binary) << grey;
    // A directory that has the name of an image file.
    std::filesystem::create_directories(damaged / "grassb02.tga");

    // --images . makes the tool read only from the working directory; output is appended to
    // `text`, and -1 stands for a pipe that failed or a tool ended by a signal.
    auto run_in = [](const std::filesystem::path& dir, std::string& text) {
        const std::string command = "cd " + dir.string() + " && " + GRASS_SNAPSHOT +
                                    " --out picture.png --frames 1 --screen 64x48 --images . 2>&1";
        FILE* p = popen(command.c_str(), "r");
        if (!p) return -1;
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) text += buf;
        const int status = pclose(p);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string text, without_text;
    ASSERT_EQ(run_in(damaged, text), 0) << text;
    ASSERT_EQ(run_in(without, without_text), 0) << without_text;
    // `in` ends with a space for the "cannot be loaded" lines; the "not found" line takes it
    // without that space.
    const std::string in = " in " + std::filesystem::canonical(damaged).string() + " ";
    // The whole output is compared, so the order is fixed: the five file lines, then the box the
    // TGA reader shows for the grey image, then the tool's own line.
    EXPECT_EQ(text,
              "grass: image file \"Floor04.bmp\"" + in + "cannot be loaded: not a BMP file (it does not begin with "
              "\"BM\")\n"
              "grass: image file \"wall.bmp\"" + in + "cannot be loaded: truncated: its pixels need 196608 bytes "
              "from byte 54, and the file has 1000 bytes\n"
              "grass: image file \"grassb00.tga\"" + in + "cannot be loaded: image type 3 (the loader takes "
              "true-colour images, uncompressed or run-length: types 2 and 10)\n"
              "grass: image file \"grassb02.tga\"" + in + "cannot be loaded: it is a directory\n"
              "grass: image file \"grassc01.tga\" not found" + in.substr(0, in.size() - 1) + "\n"
              "orvex: message box \"Invalid Image\": TGA file be type 2 or type 10\n"
              "grass-snapshot: wrote picture.png (794x578, 2 frames)\n");
    // Files that cannot be loaded must leave the picture exactly as missing files do.
    EXPECT_TRUE(file_bytes((damaged / "picture.png").string()) == file_bytes((without / "picture.png").string()))
        << "drawn as without those files";
    std::filesystem::remove_all(damaged);
    std::filesystem::remove_all(without);
}

}  // namespace
