// TGA files, uncompressed or run-length encoded, for the tools that
// generate pictures, the tests and the benchmarks.
#pragma once

#include <cstdint>
#include <vector>

namespace orvex_image_writers {

// The 18-byte header: no identification field and no colour map.
std::vector<std::uint8_t> tga_header(std::uint8_t image_type, unsigned width, unsigned height, std::uint8_t bits,
                                     std::uint8_t descriptor);

// How a run-length file packs its pixels, at most 128 a packet.
enum class TgaPackets {
    mixed,     // runs of two or more equal pixels as run packets, the rest raw packets
    raw_only,  // raw packets only, each of 128 pixels but the last
    run_only,  // run packets only: a pixel unlike the next is a run of one
};

// A true-colour file (image type 2, or 10 with `run_length`): `pixels` holds
// bits / 8 bytes a pixel, blue first, in the file's row order; `packets`
// says how a run-length file packs them.
std::vector<std::uint8_t> tga_bytes(unsigned width, unsigned height, std::uint8_t bits, std::uint8_t descriptor,
                                    const std::vector<std::uint8_t>& pixels, bool run_length,
                                    TgaPackets packets = TgaPackets::mixed);

}  // namespace orvex_image_writers
