// Colours as pixel values: by the visual's masks, or from its colour map.
#include "platform/x11/x11_colours.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace orvex_x11 {

namespace {
int lowest_bit(unsigned long mask) {
    int shift = 0;
    while (shift < 64 && !((mask >> shift) & 1)) ++shift;
    return shift;
}

int bit_count(unsigned long mask, int shift) {
    int bits = 0;
    while (shift + bits < 64 && ((mask >> (shift + bits)) & 1)) ++bits;
    return bits;
}

std::uint32_t channel_of(std::uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

// The squared distance of two colours, 8 bits a channel.
long distance(std::uint32_t rgb, const XColor& c) {
    const long dr = static_cast<long>(channel_of(rgb, 16)) - (c.red >> 8);
    const long dg = static_cast<long>(channel_of(rgb, 8)) - (c.green >> 8);
    const long db = static_cast<long>(channel_of(rgb, 0)) - (c.blue >> 8);
    return dr * dr + dg * dg + db * db;
}

XColor x_colour(std::uint32_t rgb) {
    XColor c{};
    c.red = static_cast<unsigned short>(channel_of(rgb, 16) * 257);
    c.green = static_cast<unsigned short>(channel_of(rgb, 8) * 257);
    c.blue = static_cast<unsigned short>(channel_of(rgb, 0) * 257);
    return c;
}

// A colour cut to 5 bits a channel, as an index of 15 bits; and back, to
// the middle of the colours it stands for.
std::size_t index_15(std::uint32_t rgb) {
    return (channel_of(rgb, 16) >> 3) << 10 | (channel_of(rgb, 8) >> 3) << 5 | channel_of(rgb, 0) >> 3;
}
std::uint32_t colour_15(std::size_t index) {
    auto channel = [&](int shift) { return static_cast<std::uint32_t>(((index >> shift) & 31) << 3 | 4); };
    return channel(10) << 16 | channel(5) << 8 | channel(0);
}
}  // namespace

unsigned long ColourMap::Channel::value(std::uint32_t eight_bits) const {
    if (bits <= 0) return 0;
    // 0..255 onto 0..2^bits-1, rounded: white stays white at every depth.
    const unsigned long top = (1ul << bits) - 1;
    return ((eight_bits * top + 127) / 255) << shift;
}

ColourMap::ColourMap(Display* dpy, int screen) : dpy_(dpy), map_(DefaultColormap(dpy, screen)) {
    Visual* v = DefaultVisual(dpy, screen);
    // DirectColor's default map holds a ramp: its pixels are reckoned as TrueColor's.
    indexed_ = v->c_class != TrueColor && v->c_class != DirectColor;
    cells_to_allocate_ = v->c_class == PseudoColor || v->c_class == GrayScale;
    if (indexed_) return;
    auto channel = [](unsigned long mask) {
        Channel c;
        c.shift = lowest_bit(mask);
        c.bits = std::min(bit_count(mask, c.shift), 16);
        return c;
    };
    red_ = channel(v->red_mask);
    green_ = channel(v->green_mask);
    blue_ = channel(v->blue_mask);
}

unsigned long ColourMap::pixel(std::uint32_t rgb) {
    if (!indexed_) return red_.value(channel_of(rgb, 16)) | green_.value(channel_of(rgb, 8)) | blue_.value(channel_of(rgb, 0));
    return from_map(rgb);
}

bool ColourMap::allocate(XColor& c) {
    c.flags = DoRed | DoGreen | DoBlue;
    return XAllocColor(dpy_, map_, &c) != 0;
}

unsigned long ColourMap::from_map(std::uint32_t rgb) {
    rgb &= 0xFFFFFF;
    auto own = own_.find(rgb);
    if (own != own_.end()) return own->second;
    if (cells_to_allocate_ && !sharing_ && own_.size() < kOwnCells) {
        XColor c = x_colour(rgb);
        if (allocate(c)) {
            own_.emplace(rgb, c.pixel);
            held_.push_back(c);  // as the map holds it
            return c.pixel;
        }
    }
    if (!sharing_) start_sharing();
    return shared(rgb);
}

void ColourMap::start_sharing() {
    sharing_ = true;
    shared_.assign(std::size_t{1} << 15, kUnknown);
    Visual* v = DefaultVisual(dpy_, DefaultScreen(dpy_));
    if (!cells_to_allocate_) {
        // A static map's cells never change: all of them, read once.
        held_.resize(static_cast<std::size_t>(std::max(v->map_entries, 0)));
        for (std::size_t i = 0; i < held_.size(); ++i) held_[i].pixel = i;
        if (!held_.empty()) XQueryColors(dpy_, map_, held_.data(), static_cast<int>(held_.size()));
        return;
    }
    // Black and white, which the server keeps; then as much of the cube as
    // the map has cells for.
    XColor black{}, white{};
    black.pixel = BlackPixel(dpy_, DefaultScreen(dpy_));
    white.pixel = WhitePixel(dpy_, DefaultScreen(dpy_));
    XQueryColor(dpy_, map_, &black);
    XQueryColor(dpy_, map_, &white);
    held_.push_back(black);
    held_.push_back(white);
    auto level = [](int i) { return static_cast<std::uint32_t>(i * 255 / (kCubeLevels - 1)); };
    for (int r = 0; r < kCubeLevels; ++r)
        for (int g = 0; g < kCubeLevels; ++g)
            for (int b = 0; b < kCubeLevels; ++b) {
                XColor c = x_colour(level(r) << 16 | level(g) << 8 | level(b));
                if (!allocate(c)) return;  // the map is full
                held_.push_back(c);
            }
}

unsigned long ColourMap::shared(std::uint32_t rgb) {
    unsigned long& cell = shared_[index_15(rgb)];
    if (cell != kUnknown) return cell;
    const std::uint32_t middle = colour_15(index_15(rgb));
    auto best = std::min_element(held_.begin(), held_.end(), [&](const XColor& a, const XColor& b) {
        return distance(middle, a) < distance(middle, b);
    });
    // Nothing held (a static map of no cells): black or white, whichever is nearer.
    if (best == held_.end())
        cell = channel_of(rgb, 16) + channel_of(rgb, 8) + channel_of(rgb, 0) > 384 ? WhitePixel(dpy_, DefaultScreen(dpy_))
                                                                                : BlackPixel(dpy_, DefaultScreen(dpy_));
    else
        cell = best->pixel;
    return cell;
}

}  // namespace orvex_x11
