// PNG files of what the headless display shows: the pictures a headless
// script names, and those of the snapshot tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvex_headless {

// Writes an opaque picture, top row first, 3 bytes a pixel (red, green,
// blue); false with a reason on failure.
bool write_png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
               std::string& error);

// Whether a file can be written at `path`, asked before anything is drawn:
// the file is opened for writing without being truncated, and removed
// again if it was not there before. False with a reason when it cannot be.
bool can_write_file(const std::string& path, std::string& error);

}  // namespace orvex_headless
