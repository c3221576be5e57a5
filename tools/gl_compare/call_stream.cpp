/*
 * Records OpenGL and GLU calls as a byte stream and replays such streams through a GlApi table.
 * Function numbers come from one X-macro list, which builds the names, the invokers that decode
 * and call, and the encoders that write. Decoding and encoding both keep each integer argument as
 * it goes, so that `reach` can size a later pointer argument from the arguments before it and from
 * the pixel-store settings followed so far. StreamWriter and StreamPlayer each update their own
 * PixelStores only after a glPixelStore call is accepted, so the writer and the player size the
 * same call in the same way.
 */
#include "tools/gl_compare/call_stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>

#include "platform/gl/gl.h"

namespace orvex_gl_compare {

namespace {

// Indexed by function number, in the order of gl_functions.h; kInvokers and kEncoders are built
// from the same list, so one index means the same function in all three.
const char* const kNames[] = {
#define ORVEX_GL_FUNCTION(result, fn, parameters, arguments) #fn,
#include "platform/gl/gl_functions.h"
#undef ORVEX_GL_FUNCTION
};
constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
// The writer stores a function's number in a single byte, so every number must be below 256.
static_assert(kCount <= 256, "a function's number is one byte");

// As a pointer's length, this marks a null pointer, so a real length must stay below it.
constexpr std::uint32_t kNull = 0xFFFFFFFF;

// ---- what a pointer parameter reaches

enum class Reach {
    none,
    counted,      // `count` elements
    names,        // argument 0 elements (glGenTextures, glDeleteTextures)
    call_lists,   // argument 0 offsets of the type in argument 1
    unpacked,     // an image read under the unpack settings
    packed,       // an image written under the pack settings
    texture_level // glGetTexImage: the level's image under the pack settings
};

// For images: the argument numbers of format, type, width and height.
struct ReachRule {
    Reach reach = Reach::none;
    int count = 0;
    int format = 0, type = 0, width = 0, height = 0;
};

ReachRule image(Reach r, int format, int type, int width, int height) {
    ReachRule rule;
    rule.reach = r;
    rule.format = format;
    rule.type = type;
    rule.width = width;
    rule.height = height;
    return rule;
}

ReachRule counted(int n) {
    ReachRule rule;
    rule.reach = Reach::counted;
    rule.count = n;
    return rule;
}

// The rule of a function's pointer parameter number `index`.
ReachRule rule_of(const std::string& name, int index) {
    auto is = [&](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
    };
    // Numbers are argument positions in the call: glTexImage2D(target, level, internalformat,
    // width, height, border, format, type, pixels) gives width 3, height 4, format 6 and type 7.
    if (name == "glTexImage2D") return image(Reach::unpacked, 6, 7, 3, 4);
    if (name == "glTexSubImage2D") return image(Reach::unpacked, 6, 7, 4, 5);
    if (name == "glReadPixels") return image(Reach::packed, 4, 5, 2, 3);
    // The width and height positions go unused here; argument 1 is the level, whose size `reach`
    // asks of level_size.
    if (name == "glGetTexImage") return image(Reach::texture_level, 2, 3, 1, 1);
    if (name == "gluBuild2DMipmaps") return image(Reach::unpacked, 4, 5, 2, 3);
    // Argument 4 of gluScaleImage is the input image, read with the input sizes and type; the
    // other pointer is the output, sized by arguments 5 to 7.
    if (name == "gluScaleImage")
        return index == 4 ? image(Reach::unpacked, 0, 3, 1, 2) : image(Reach::packed, 0, 7, 5, 6);
    if (is({"glGenTextures", "glDeleteTextures"})) return ReachRule{Reach::names};
    if (name == "glCallLists") return ReachRule{Reach::call_lists};
    if (is({"glLoadMatrixf", "glLoadMatrixd", "glMultMatrixf", "glMultMatrixd"})) return counted(16);
    if (is({"glGetBooleanv", "glGetIntegerv", "glGetFloatv", "glGetDoublev"})) return counted(16);
    if (is({"glGetTexLevelParameteriv", "glGetTexLevelParameterfv"})) return counted(1);
    // glVertex3fv, glColor4ubv, ...: the digit says how many.
    const auto digit = name.find_first_of("234");
    // Only names ending in 'v' with a 2, 3 or 4 reach here; glVertex3fv gives 3 and glTexCoord2fv
    // gives 2.
    if (name.back() == 'v' && digit != std::string::npos) return counted(name[digit] - '0');
    // Parameters of lights, materials, the light model, fog, textures, the
    // texture environment and generation: at most four values.
    return counted(4);
}

// The number of components per pixel; 0 for an unknown format, which makes pixel_extent return 0.
std::size_t component_count(GLenum format) {
    switch (format) {
        case GL_LUMINANCE_ALPHA: return 2;
        case GL_RGB:
        case GL_BGR_EXT: return 3;
        case GL_RGBA:
        case GL_BGRA_EXT: return 4;
        case GL_RED:
        case GL_GREEN:
        case GL_BLUE:
        case GL_ALPHA:
        case GL_LUMINANCE:
        case GL_COLOR_INDEX:
        case GL_STENCIL_INDEX:
        case GL_DEPTH_COMPONENT: return 1;
        default: return 0;
    }
}

// Bytes per component, and for glCallLists bytes per name; GL_BITMAP is counted here as one byte.
std::size_t type_size(GLenum type) {
    switch (type) {
        case GL_UNSIGNED_BYTE:
        case GL_BYTE:
        case GL_BITMAP: return 1;
        case GL_UNSIGNED_SHORT:
        case GL_SHORT:
        case GL_2_BYTES: return 2;
        case GL_3_BYTES: return 3;
        case GL_UNSIGNED_INT:
        case GL_INT:
        case GL_FLOAT:
        case GL_4_BYTES: return 4;
        default: return 0;
    }
}

struct Playing;

// ---- reading a stream

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    bool at_end() const { return pos_ >= bytes_.size(); }
    // After a failure nothing more is handed out, because ok_ stays false. pos_ never passes
    // size(), so the subtraction cannot wrap.
    const std::uint8_t* take(std::size_t n) {
        if (!ok_ || bytes_.size() - pos_ < n) {
            ok_ = false;
            return nullptr;
        }
        const std::uint8_t* p = bytes_.data() + pos_;
        pos_ += n;
        return p;
    }
    // Gives a zero value when the bytes run out, and the caller finds out through ok().
    template <class T>
    T number() {
        T v{};
        if (const std::uint8_t* p = take(sizeof v)) std::memcpy(&v, p, sizeof v);
        return v;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// The state of decoding one call: integer arguments by position, for sizing later pointers, and
// the buffers those pointers point into. The buffers must outlive the call. Moving an inner vector
// when `buffers` grows keeps its data where it is, so pointers already handed out stay valid.
struct Frame {
    long long value[12] = {};
    int count = 0;
    std::vector<std::vector<std::uint8_t>> buffers;
    bool skip = false;
};

// What each invoker needs to know about the player: its pixel-store settings and level_size, the
// table to call through, and the largest buffer allowed.
struct Playing {
    StreamPlayer& player;
    const GlApi& api;
    std::size_t limit;
};

using LevelSize = std::function<bool(GLint level, GLsizei& width, GLsizei& height)>;

// The bytes pointer parameter `index` of function `number` reaches, for the
// integer arguments before it.
std::size_t reach(int number, int index, const long long* values, const PixelStores& stores,
                  const LevelSize& level_size, std::size_t element) {
    const ReachRule rule = rule_of(kNames[number], index);
    auto arg = [&](int k) { return values[k]; };
    // Clamping to [0, 2^30] keeps a huge or negative 64-bit argument from wrapping when it is cast
    // to GLsizei, and keeps pixel_extent's products within 64 bits.
    auto clamp_size = [](long long v) { return static_cast<GLsizei>(std::clamp<long long>(v, 0, 1 << 30)); };
    switch (rule.reach) {
        case Reach::counted: return static_cast<std::size_t>(rule.count) * element;
        // A negative count gives 0 bytes.
        case Reach::names: return static_cast<std::size_t>(std::max(0LL, arg(0))) * element;
        case Reach::call_lists:
            return static_cast<std::size_t>(std::max(0LL, arg(0))) * type_size(static_cast<GLenum>(arg(1)));
        case Reach::unpacked:
        case Reach::packed:
            return pixel_extent(static_cast<GLenum>(arg(rule.format)), static_cast<GLenum>(arg(rule.type)),
                                clamp_size(arg(rule.width)), clamp_size(arg(rule.height)),
                                rule.reach == Reach::unpacked ? stores.unpack : stores.pack);
        case Reach::texture_level: {
            GLsizei w = 0, h = 0;
            // With no level_size, or one that fails, the pointer gets only the length the stream
            // gave.
            if (!level_size || !level_size(static_cast<GLint>(arg(1)), w, h)) return 0;
            return pixel_extent(static_cast<GLenum>(arg(rule.format)), static_cast<GLenum>(arg(rule.type)), w, h,
                                stores.pack);
        }
        default: return 0;
    }
}

// A void pointer counts in bytes.
template <class E>
constexpr std::size_t element_size() {
    if constexpr (std::is_void_v<E>) {
        return 1;
    } else {
        return sizeof(E);
    }
}

template <class T>
T decode(Reader& r, Frame& f, const Playing& p, int number) {
    // Every parameter takes a position, pointers included, so the values in f.value line up with
    // the argument numbers that rule_of uses.
    const int index = f.count++;
    if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_pointer_t<T>;
        constexpr bool reads = std::is_const_v<Pointee>;
        const auto length = r.number<std::uint32_t>();
        if (!r.ok() || length == kNull) return nullptr;
        // Only pointers to const carry bytes in the stream; for an output pointer, `length` only
        // says how large a buffer to make.
        const std::uint8_t* data = reads ? r.take(length) : nullptr;
        if (!r.ok()) return nullptr;
        const std::size_t need = reach(number, index, f.value, p.player.stores, p.player.level_size,
                                       element_size<std::remove_cv_t<Pointee>>());
        // The stream's length cannot shrink the buffer below what the call may touch. For
        // glVertex3fv with length 4, the buffer is 12 bytes, and the last 8 are zero.
        const std::size_t size = std::max<std::size_t>(length, need);
        // The whole call is skipped, but the rest of its arguments are still decoded, so the
        // reader ends up at the next call.
        if (size > p.limit) {
            f.skip = true;
            return nullptr;
        }
        // At least one byte, so that even a zero-length pointer passes a non-null address.
        std::vector<std::uint8_t>& buffer = f.buffers.emplace_back(std::max<std::size_t>(size, 1), 0);
        if (reads && length > 0) std::memcpy(buffer.data(), data, length);
        return reinterpret_cast<T>(buffer.data());
    } else {
        const T v = r.number<T>();
        if constexpr (std::is_integral_v<T>) f.value[index] = static_cast<long long>(v);
        return v;
    }
}

enum class Outcome { ended, made, skipped };

template <class R, class... A>
Outcome invoke(R (*function)(A...), Reader& r, [[maybe_unused]] const Playing& p, [[maybe_unused]] int number) {
    Frame f;
    // A braced initializer evaluates its elements left to right. That order is what makes the
    // arguments decode in stream order and the positions count up one by one.
    std::tuple<A...> args{decode<A>(r, f, p, number)...};
    // A call cut off by the end of the stream is never made.
    if (!r.ok()) return Outcome::ended;
    if (f.skip) return Outcome::skipped;
    std::apply(function, args);
    return Outcome::made;
}

using Invoker = Outcome (*)(Reader&, const Playing&, int);
// The function number selects an invoker, which decodes that function's parameters and calls
// through the player's table.
const Invoker kInvokers[] = {
#define ORVEX_GL_FUNCTION(result, fn, parameters, arguments) \
    [](Reader& r, const Playing& p, int number) { return invoke(p.api.fn, r, p, number); },
#include "platform/gl/gl_functions.h"
#undef ORVEX_GL_FUNCTION
};

// ---- writing a stream

template <class T>
void put(std::vector<std::uint8_t>& out, T v) {
    // Writes the value's bytes in host order.
    std::uint8_t b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.insert(out.end(), b, b + sizeof v);
}

// The writer's counterpart of Frame. It records integer arguments so that `reach` gives the same
// sizes the player will compute.
struct Encoding {
    int number;
    const PixelStores& stores;
    long long value[12] = {};
    int count = 0;
};

template <class T>
bool encode_one(const StreamArg& a, std::vector<std::uint8_t>& out, Encoding& e) {
    const int index = e.count++;
    if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_pointer_t<T>;
        constexpr bool reads = std::is_const_v<Pointee>;
        // Both a null-kind argument and a pointer-kind argument with no address are written as the
        // null marker.
        if (a.kind == StreamArg::Kind::null || (a.kind == StreamArg::Kind::pointer && !a.pointer)) {
            put(out, kNull);
            return true;
        }
        if (a.kind == StreamArg::Kind::pointer) {
            // What the call reaches through the program's pointer.
            const std::size_t n =
                reach(e.number, index, e.value, e.stores, {}, element_size<std::remove_cv_t<Pointee>>());
            // A length that would equal the null marker or not fit in 32 bits rejects the call.
            if (n >= kNull) return false;
            put(out, static_cast<std::uint32_t>(n));
            if constexpr (reads) {
                const auto* p = static_cast<const std::uint8_t*>(a.pointer);
                out.insert(out.end(), p, p + n);
            }
            return true;
        }
        if (a.kind != StreamArg::Kind::bytes || a.bytes.size() >= kNull) return false;
        put(out, static_cast<std::uint32_t>(a.bytes.size()));
        if constexpr (reads) out.insert(out.end(), a.bytes.begin(), a.bytes.end());
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (a.kind != StreamArg::Kind::integer) return false;
        put(out, static_cast<T>(a.i));
        // The recorded value is the one after conversion to the parameter's type, which is also
        // what the player reads back.
        e.value[index] = static_cast<long long>(static_cast<T>(a.i));
        return true;
    } else {
        if (a.kind == StreamArg::Kind::real) {
            put(out, static_cast<T>(a.d));
        } else if (a.kind == StreamArg::Kind::integer) {
            put(out, static_cast<T>(a.i));
        } else {
            return false;
        }
        return true;
    }
}

template <class R, class... A>
bool encode(R (*)(A...), const std::vector<StreamArg>& args, std::vector<std::uint8_t>& out, Encoding& e) {
    if (args.size() != sizeof...(A)) return false;
    std::size_t k = 0;
    // The && fold evaluates left to right and stops at the first argument that does not fit. The
    // caller then discards the partial output.
    return (encode_one<A>(args[k++], out, e) && ...);
}

using Encoder = bool (*)(const std::vector<StreamArg>&, std::vector<std::uint8_t>&, Encoding&);
const Encoder kEncoders[] = {
#define ORVEX_GL_FUNCTION(result, fn, parameters, arguments)                                  \
    [](const std::vector<StreamArg>& args, std::vector<std::uint8_t>& out, Encoding& e) {      \
        return encode(static_cast<result(*) parameters>(nullptr), args, out, e);               \
    },
#include "platform/gl/gl_functions.h"
#undef ORVEX_GL_FUNCTION
};

}  // namespace

int function_count() { return kCount; }
// Out of range gives an empty name, not null.
const char* function_name(int number) { return number >= 0 && number < kCount ? kNames[number] : ""; }
int function_number(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

std::size_t pixel_extent(GLenum format, GLenum type, GLsizei width, GLsizei height, const PixelStoreState& store) {
    const std::size_t n = component_count(format), s = type_size(type);
    // An unknown format or type, or an empty rectangle, spans nothing.
    if (n == 0 || s == 0 || width <= 0 || height <= 0) return 0;
    // Sizes below 2^31 each: products below 2^62 fit in 64 bits.
    const std::uint64_t pixels = store.row_length > 0 ? static_cast<std::uint64_t>(store.row_length)
                                                      : static_cast<std::uint64_t>(width);
    const std::uint64_t a = static_cast<std::uint64_t>(std::max(store.alignment, 1));
    const std::uint64_t row = n * s * pixels;
    // Rows are padded to the alignment only when a component is smaller than it. For GL_RGB,
    // GL_UNSIGNED_BYTE, width 3, alignment 4: row 9, stride 12.
    const std::uint64_t stride = s >= a ? row : (row + a - 1) / a * a;
    // The full stride for each row before the last, then only the skipped and used pixels of the
    // last row. With the example above and height 2: 1×12 + 3×3 = 21 bytes.
    const std::uint64_t bytes = static_cast<std::uint64_t>(std::max(store.skip_rows, 0) + height - 1) * stride +
                                (static_cast<std::uint64_t>(std::max(store.skip_pixels, 0)) + static_cast<std::uint64_t>(width)) * n * s;
    // Anything above half the address space becomes SIZE_MAX, which exceeds any player limit, so
    // the call is skipped.
    return bytes > std::numeric_limits<std::size_t>::max() / 2 ? std::numeric_limits<std::size_t>::max()
                                                                  : static_cast<std::size_t>(bytes);
}

bool StreamWriter::call(int number, const std::vector<StreamArg>& args) {
    if (number < 0 || number >= kCount) return false;
    // The call is built apart from bytes_, so a call that fails to encode leaves the stream as it
    // was.
    std::vector<std::uint8_t> call{static_cast<std::uint8_t>(number)};
    Encoding e{number, stores_};
    if (!kEncoders[number](args, call, e)) return false;
    bytes_.insert(bytes_.end(), call.begin(), call.end());
    // Looked up once, on the first call.
    static const int pixel_storei = function_number("glPixelStorei");
    static const int pixel_storef = function_number("glPixelStoref");
    // The writer follows pixel-store calls as the player will, so later image pointers are sized
    // under the same settings on both sides. A float value is rounded.
    if ((number == pixel_storei || number == pixel_storef) && args.size() == 2)
        stores_.follow(static_cast<GLenum>(args[0].i),
                       args[1].kind == StreamArg::Kind::real ? std::llround(args[1].d) : args[1].i);
    return true;
}

void PixelStores::follow(GLenum pname, long long value) {
    // The pack names sort at or above GL_PACK_SWAP_BYTES and the unpack names below it, so the
    // name picks the direction.
    PixelStoreState& s = pname >= GL_PACK_SWAP_BYTES ? pack : unpack;
    // Clamping first keeps a 64-bit value from wrapping in the GLint cast; negative values are
    // then ignored below.
    const GLint v = static_cast<GLint>(std::clamp<long long>(value, -1, 1 << 30));
    switch (pname) {
        case GL_UNPACK_ALIGNMENT:
        case GL_PACK_ALIGNMENT:
            // Any other alignment leaves the setting as it was.
            if (v == 1 || v == 2 || v == 4 || v == 8) s.alignment = v;
            break;
        case GL_UNPACK_ROW_LENGTH:
        case GL_PACK_ROW_LENGTH:
            if (v >= 0) s.row_length = v;
            break;
        case GL_UNPACK_SKIP_ROWS:
        case GL_PACK_SKIP_ROWS:
            if (v >= 0) s.skip_rows = v;
            break;
        case GL_UNPACK_SKIP_PIXELS:
        case GL_PACK_SKIP_PIXELS:
            if (v >= 0) s.skip_pixels = v;
            break;
        default: break;
    }
}

StreamPlayer::StreamPlayer(const GlApi& api, std::size_t max_pointer_bytes)
    : api_(api), max_pointer_bytes_(max_pointer_bytes) {
    // Asks about the GL_TEXTURE_2D level of whatever is bound. The result is true even when the
    // queries leave both sizes at 0.
    level_size = [this](GLint level, GLsizei& w, GLsizei& h) {
        w = h = 0;
        api_.glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        api_.glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
        return true;
    };
}

std::size_t StreamPlayer::play(std::span<const std::uint8_t> stream, const std::function<void(int)>& after_each) {
    static const int pixel_storei = function_number("glPixelStorei");
    static const int pixel_storef = function_number("glPixelStoref");
    Reader r(stream);
    const Playing p{*this, api_, max_pointer_bytes_};
    std::size_t made = 0;
    while (!r.at_end()) {
        // The modulo maps every byte to some function, so any byte sequence replays.
        const int number = r.number<std::uint8_t>() % kCount;
        // The arguments of glPixelStore are looked at before the call.
        Reader peek = r;
        const auto pname = peek.number<GLenum>();
        const long long value = number == pixel_storef ? std::llround(peek.number<GLfloat>()) : peek.number<GLint>();
        const Outcome outcome = kInvokers[number](r, p, number);
        // A call cut off by the end of the stream stops the replay, and nothing after it is tried.
        if (outcome == Outcome::ended) break;
        if (outcome == Outcome::skipped) {
            ++skipped_;
            continue;
        }
        // Settings change only after the call has been made, so a skipped call does not affect
        // later extents.
        if (number == pixel_storei || number == pixel_storef) stores.follow(pname, value);
        ++made;
        if (after_each) after_each(number);
    }
    return made;
}

}  // namespace orvex_gl_compare
