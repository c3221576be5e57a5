// Why an image file that is there cannot be loaded. The texture loaders
// fail without a word (a BMP file), or with a box that does not name the
// file (a TGA file); the program names each such file on stderr with the
// reason, read from the file as the loaders would read it.
#pragma once

#include <filesystem>
#include <string>

namespace grass {

// Empty when the BMP texture loader (TEXTURELOADID) uploads the file's
// image; else why it does not: the file cannot be opened, is not a BMP
// file, is of a depth or compression the loader does not take, has a
// header the platform refuses, is too large, or is truncated.
std::string bmp_file_problem(const std::filesystem::path& file);

// Empty when the TGA texture loader (TEXTURELOADTGAID) decodes the file;
// else why it does not: the file cannot be opened, is not of an image type
// the loader takes, has no pixels or a depth it does not take, is too
// large, is truncated, or its run-length data goes past the image.
std::string tga_file_problem(const std::filesystem::path& file);

}  // namespace grass
