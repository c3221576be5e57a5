// picture-compare: how far apart two pictures of one size are, as the
// layer's pictures are held against the desktop library's.
//
//   picture-compare A B [--diff OUT.ppm]
//
// A and B are PNG or binary PPM (P6) files. Prints the mean absolute
// difference per colour channel in levels of 255, the share of pixels with a
// channel more than 8 levels apart, and the largest difference; --diff
// writes a picture of where they differ (white: more than 8 levels, grey:
// any). Exit status 0, or 1 when the pictures cannot be read or differ in
// size.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // top row first
};

bool read_ppm(const std::string& path, Picture& p) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    int max = 0;
    const bool header = std::fscanf(f, "P6 %d %d %d", &p.width, &p.height, &max) == 3 && std::fgetc(f) != EOF;
    const bool sized = header && max == 255 && p.width > 0 && p.height > 0 && p.width <= 1 << 15 && p.height <= 1 << 15;
    if (sized) {
        p.rgb.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
        const bool whole = std::fread(p.rgb.data(), 1, p.rgb.size(), f) == p.rgb.size();
        std::fclose(f);
        return whole;
    }
    std::fclose(f);
    return false;
}

bool read_png(const std::string& path, Picture& p) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

bool read(const std::string& path, Picture& p) {
    const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    return png ? read_png(path, p) : read_ppm(path, p);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--diff") == 0)) {
        std::fprintf(stderr, "usage: picture-compare A B [--diff OUT.ppm]\n");
        return 2;
    }
    Picture a, b;
    if (!read(argv[1], a) || !read(argv[2], b)) {
        std::fprintf(stderr, "picture-compare: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "picture-compare: %dx%d and %dx%d differ in size\n", a.width, a.height, b.width, b.height);
        return 1;
    }
    double sum = 0;
    long over = 0;
    int largest = 0;
    std::vector<std::uint8_t> diff(a.rgb.size());
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        int most = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const int d = std::abs(a.rgb[i + k] - b.rgb[i + k]);
            sum += d;
            most = std::max(most, d);
        }
        largest = std::max(largest, most);
        over += most > 8;
        const std::uint8_t shade = most > 8 ? 255 : most > 0 ? 96 : 0;
        std::fill_n(&diff[i], 3, shade);
    }
    const double pixels = static_cast<double>(a.rgb.size() / 3);
    std::printf("%dx%d: mean %.3f levels, %.3f%% of pixels more than 8 levels apart, largest %d\n", a.width, a.height,
                sum / static_cast<double>(a.rgb.size()), 100.0 * static_cast<double>(over) / pixels, largest);
    if (argc == 5) {
        std::FILE* f = std::fopen(argv[4], "wb");
        if (!f) return 1;
        std::fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
        std::fwrite(diff.data(), 1, diff.size(), f);
        std::fclose(f);
    }
    return 0;
}
