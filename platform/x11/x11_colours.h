// Colours as the pixel values of the display's default visual
// (x11_colours.cpp).
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace orvex_x11 {

// The pixel value of each 0xRRGGBB colour on the default visual, with no
// round trip to the server for each pixel.
//
// A visual of colour masks (TrueColor, DirectColor) gives it by arithmetic.
// A visual with a colour map gives it from the map. A map of cells to
// allocate (8-bit PseudoColor, GrayScale) gives the first colours asked for
// (those of texts and controls) a cell of their own, each allocated once.
// Past those, or once the map has no free cell, a picture's many colours
// share the cells held: a colour cube is allocated then, and each colour
// takes the nearest of the cells the program holds. A static map
// (StaticColor, StaticGray) is read once, and each colour takes the
// nearest of its cells.
class ColourMap {
public:
    ColourMap(Display* dpy, int screen);
    ColourMap(const ColourMap&) = delete;
    ColourMap& operator=(const ColourMap&) = delete;

    unsigned long pixel(std::uint32_t rgb);
    // Whether colours come from a colour map rather than from masks.
    bool indexed() const { return indexed_; }

    // How many colours get a cell of their own, and the levels of each
    // channel of the cube the others share.
    static constexpr std::size_t kOwnCells = 64;
    static constexpr int kCubeLevels = 5;

private:
    // A channel of the masks: where it lies and how many bits it has.
    struct Channel {
        int shift = 0;
        int bits = 0;
        unsigned long value(std::uint32_t eight_bits) const;
    };
    unsigned long from_map(std::uint32_t rgb);
    bool allocate(XColor& c);
    void start_sharing();
    unsigned long shared(std::uint32_t rgb);

    Display* dpy_;
    Colormap map_;
    bool indexed_;
    bool cells_to_allocate_ = false;  // PseudoColor, GrayScale
    Channel red_, green_, blue_;
    std::unordered_map<std::uint32_t, unsigned long> own_;  // the colours with a cell of their own
    bool sharing_ = false;           // past those: colours share the cells held
    std::vector<XColor> held_;       // the cells that may be shared
    // The shared cell of each colour cut to 5 bits a channel, found when
    // first needed (kUnknown until then).
    static constexpr unsigned long kUnknown = ~0ul;
    std::vector<unsigned long> shared_;
};

}  // namespace orvex_x11
