/*
 * Finds which of the scene's image files are missing or cannot be loaded. Files are looked up in a
 * given directory or the working directory, and the BMP or TGA check is chosen by each file's
 * position in `IMAGE_FILES`.
 */
#include "scene/image_files.h"

#include <cstdio>
#include <system_error>

#include "scene/image_file_check.h"

namespace grass {

std::vector<std::string> missing_image_files(const std::filesystem::path& dir) {
    std::vector<std::string> missing;
    for (const char* name : IMAGE_FILES) {
        std::error_code error;
        // If the status cannot be read, `error` is set and the file counts as missing rather than
        // raising an exception.
        if (!std::filesystem::is_regular_file(dir / name, error)) missing.emplace_back(name);
    }
    return missing;
}

void report_image_file_problems() {
    std::error_code error;
    std::string where = std::filesystem::current_path(error).string();
    if (error) where = "the working directory";
    for (std::size_t i = 0; i < IMAGE_FILES.size(); ++i) {
        const char* name = IMAGE_FILES[i];
        // Not there at all (a broken link counts as not there).
        if (!std::filesystem::exists(name, error)) {
            std::fprintf(stderr, "grass: image file \"%s\" not found in %s\n", name, where.c_str());
            continue;
        }
        // The first `BMP_FILES` entries are BMP files and the rest TGA, which matches the order of
        // the loader calls.
        const std::string problem = i < BMP_FILES ? bmp_file_problem(name) : tga_file_problem(name);
        if (!problem.empty())
            std::fprintf(stderr, "grass: image file \"%s\" in %s cannot be loaded: %s\n", name, where.c_str(),
                         problem.c_str());
    }
    // Flushed so the lines appear before anything the loaders show next.
    std::fflush(stderr);
}

}  // namespace grass
