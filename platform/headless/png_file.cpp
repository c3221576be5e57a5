// PNG files through libpng, and the check that one can be written.
#include "platform/headless/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace orvex_headless {

bool write_png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
               std::string& error) {
    // The buffer must be exactly width × height × 3 bytes; a 4×2 picture needs 24.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3) {
        error = "no frame to write";
        return false;
    }
    // The unique_ptr closes the file on every return path.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        error = "out of memory";
        return false;
    }
    // libpng reports errors by a long jump back here, where its structures are destroyed and false
    // is returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot write " + path;
        return false;
    }
    png_init_io(png, file.get());
    // 8 bits per channel, RGB, not interlaced.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The flush makes write errors still held in the stdio buffer show up here.
    if (std::fflush(file.get()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool can_write_file(const std::string& path, std::string& error) {
    struct stat st {};
    const bool existed = ::stat(path.c_str(), &st) == 0;
    // A directory is refused before any open is tried.
    if (existed && S_ISDIR(st.st_mode)) {
        error = "cannot open " + path + " for writing: it is a directory";
        return false;
    }
    // There is no O_TRUNC, so an existing file keeps its contents. O_NONBLOCK makes the open
    // return at once instead of waiting, for example on a FIFO with no reader.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    // Only a file that this check created is removed.
    if (!existed) ::unlink(path.c_str());
    return true;
}

}  // namespace orvex_headless
