// The seven image files of the grass scene, which it reads from its working
// directory, and what is missing of them or cannot be loaded.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace grass {

// The ground and the wall (BMP), then the grasses of the keys 1 to 5 (TGA).
inline constexpr std::array<const char*, 7> IMAGE_FILES = {
    "Floor04.bmp", "wall.bmp", "grassb00.tga", "grassb01.tga", "grassb02.tga", "grassc00.tga", "grassc01.tga"};
inline constexpr std::size_t BMP_FILES = 2;  // the first two

// The names of IMAGE_FILES that are not regular files in `dir`, in order.
std::vector<std::string> missing_image_files(const std::filesystem::path& dir);

// Writes one line on stderr for each image file of the working directory
// that the program cannot load, naming the file and the directory, and why
// when the file is there: "grass: image file "wall.bmp" not found in DIR",
// "grass: image file "wall.bmp" in DIR cannot be loaded: REASON".
void report_image_file_problems();

}  // namespace grass
