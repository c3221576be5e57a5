// Decoding throughput on 1024 x 1024 images: the TGA reader (uncompressed and
// run-length of mixed, raw-only and run-only packets, read from a file) and the BMP decoder (from bytes in memory,
// and LoadImageA from a file), each beside stb_image decoding the very same
// file or bytes in the same run. Bytes/s counts the decoded pixel bytes.
//
//   textures_benchmark [--benchmark_repetitions=5 ...]
#include <benchmark/benchmark.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "framework/textures/tga_reader.h"
#include "platform/core/gdi32/bmp_decoder.h"
#include "platform/headless/headless.h"
#include "platform/win32.h"
#include "tools/image_writers/bmp_writer.h"
#include "tools/image_writers/tga_writer.h"

namespace {

// Every benchmark reports its throughput as iterations × kSize × kSize × bytes per pixel, so
// changing this changes both the test pictures and the reported Bytes/s.
constexpr int kSize = 1024;

using Bytes = std::vector<std::uint8_t>;

// A 1024 x 1024 picture that is neither trivial nor noise: rows of spans of
// one colour (1 to 40 pixels long) between stretches of varying pixels, so
// that a run-length file mixes run packets and raw packets.
std::vector<std::uint32_t> picture() {
    // The size is cast before multiplying so the product is taken in std::size_t.
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kSize) * kSize);
    // A fixed seed makes the same sequence, and so the same picture, on every run, so both
    // decoders in each pair read identical bytes.
    std::uint64_t s = 12345;
    // An xorshift step on 64 bits. It captures s by reference, so each call advances the shared
    // state.
    auto next = [&s] {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    };
    std::size_t i = 0;
    while (i < px.size()) {
        // next() % 40 is 0 to 39, so a span is 1 to 40 pixels long.
        const std::size_t span = 1 + next() % 40;
        // About half the spans are one colour; the rest draw a fresh number for every pixel.
        const bool flat = next() % 2 == 0;
        // c is drawn for every span, flat or not, so the sequence advances the same way whatever
        // flat turns out to be.
        const std::uint32_t c = static_cast<std::uint32_t>(next());
        // The check on i clips the last span at the picture's end. The cast keeps the low 32 bits,
        // so the top byte varies too.
        for (std::size_t k = 0; k < span && i < px.size(); ++k, ++i) px[i] = flat ? c : static_cast<std::uint32_t>(next());
    }
    return px;
}

using orvex_image_writers::TgaPackets;

// An uncompressed file, or a run-length one packed as `packets` says: runs
// where neighbours repeat and raw packets elsewhere (38 063 packets, 53 % of
// the uncompressed size), raw packets of 128 only (8192 packets, 100.2 %), or
// run packets only, where a pixel unlike its neighbours is a run of 1
// (548 394 packets, 65 %).
Bytes tga_file(const std::vector<std::uint32_t>& px, int bpp, bool run_length,
               TgaPackets packets = TgaPackets::mixed) {
    // This is bytes per pixel: 32 gives 4 and 24 gives 3.
    const std::size_t n = static_cast<std::size_t>(bpp / 8);
    Bytes pixels;
    pixels.reserve(px.size() * n);
    for (const std::uint32_t p : px)
        for (std::size_t k = 0; k < n; ++k) pixels.push_back(static_cast<std::uint8_t>(p >> (8 * k)));
    // The argument after bpp is 8 for 32-bit files, which carry a fourth byte a pixel, and 0 for
    // 24-bit ones.
    return orvex_image_writers::tga_bytes(kSize, kSize, static_cast<std::uint8_t>(bpp), bpp == 32 ? 8 : 0, pixels,
                                          run_length, packets);
}

// The picture's first row is the file's bottom row.
Bytes bmp_file(const std::vector<std::uint32_t>& px, int bpp) {
    // The picture is handed over as a callback rather than a buffer. The lambda holds px by
    // reference, which is enough because bmp_bytes runs before px goes away.
    orvex_image_writers::BmpPicture p;
    p.width = p.height = kSize;
    p.bits = bpp;
    // As an example, pixel(5, 0) reads px[1023 × 1024 + 5], the last picture row.
    p.pixel = [&px](int x, int y) { return px[static_cast<std::size_t>(kSize - 1 - y) * kSize + x]; };
    return orvex_image_writers::bmp_bytes(p);
}

// All the input files are built once for every benchmark. The directory name carries the process
// id, so runs at the same time do not share files.
struct Files {
    std::filesystem::path dir;
    std::string tga_raw, tga_rle, tga_rle_raw_only, tga_rle_run_only, tga24_raw, bmp24_path;
    Bytes bmp24, bmp32;
    // This runs before any decoder does, because every benchmark reaches files() before its timed
    // loop.
    Files() {
        orvex_headless::activate();
        dir = std::filesystem::temp_directory_path() / ("orvex-textures-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // One picture feeds every file, so all the encodings hold the same pixels.
        const auto px = picture();
        tga_raw = write("raw32.tga", tga_file(px, 32, false));
        tga_rle = write("rle32.tga", tga_file(px, 32, true));
        tga_rle_raw_only = write("rle32-raw-only.tga", tga_file(px, 32, true, TgaPackets::raw_only));
        tga_rle_run_only = write("rle32-run-only.tga", tga_file(px, 32, true, TgaPackets::run_only));
        tga24_raw = write("raw24.tga", tga_file(px, 24, false));
        // The BMPs stay in memory for decode_bmp and stbi_load_from_memory. Only the 24-bit one is
        // also written out, for LoadImageA and stbi_load.
        bmp24 = bmp_file(px, 24);
        bmp32 = bmp_file(px, 32);
        bmp24_path = write("bmp24.bmp", bmp24);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor of this
    // static at exit.
    ~Files() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // This aborts if a file cannot be written, rather than letting benchmarks time a missing file.
    // It returns the full path.
    std::string write(const char* name, const Bytes& b) const {
        const std::string p = (dir / name).string();
        if (!orvex_image_writers::write_file(p, b)) std::abort();
        return p;
    }
};

// The function-local static is built on the first call, which happens only inside a benchmark's
// body, so registering or listing benchmarks writes no files.
const Files& files() {
    static Files f;
    return f;
}

void tga_reader(benchmark::State& state, const std::string& path, int bpp) {
    for (auto _ : state) {
        // The reader hands back IMAGEDATA for the caller to release, so it is freed with std::free
        // on every iteration.
        orvex::TGATEXTURE t{};
        if (!orvex::LOADTGA(t, path)) {
            state.SkipWithError("the TGA reader refused the file");
            break;
        }
        benchmark::DoNotOptimize(t.IMAGEDATA);
        std::free(t.IMAGEDATA);
    }
    // This clears the headless display's message boxes once the loop ends, so none carry over into
    // the next benchmark.
    orvex_headless::clear_message_boxes();
    // The count is decoded pixel bytes, not file bytes: 4 MiB an iteration at 32 bits. That lets
    // raw-only (100.2 %) and run-only (65 %) files be compared on the same figure.
    state.SetBytesProcessed(state.iterations() * kSize * kSize * (bpp / 8));
}

// Decodes with stb_image as `load` asks it to, once an iteration.
template <class Load>
void stb_decode(benchmark::State& state, int bpp, Load load) {
    for (auto _ : state) {
        int w, h, n;
        // Asking for 0 channels keeps the file's own components, so stb_image does no conversion
        // that the other decoder skips.
        stbi_uc* p = load(&w, &h, &n);
        if (!p) {
            state.SkipWithError(stbi_failure_reason());
            break;
        }
        benchmark::DoNotOptimize(p);
        stbi_image_free(p);
    }
    state.SetBytesProcessed(state.iterations() * kSize * kSize * (bpp / 8));
}

void stb_file(benchmark::State& state, const std::string& path, int bpp) {
    stb_decode(state, bpp, [&](int* w, int* h, int* n) { return stbi_load(path.c_str(), w, h, n, 0); });
}

void BM_TgaReader_Raw32(benchmark::State& s) { tga_reader(s, files().tga_raw, 32); }
void BM_Stb_TgaRaw32(benchmark::State& s) { stb_file(s, files().tga_raw, 32); }
void BM_TgaReader_Rle32(benchmark::State& s) { tga_reader(s, files().tga_rle, 32); }
void BM_Stb_TgaRle32(benchmark::State& s) { stb_file(s, files().tga_rle, 32); }
void BM_TgaReader_Rle32RawOnly(benchmark::State& s) { tga_reader(s, files().tga_rle_raw_only, 32); }
void BM_Stb_TgaRle32RawOnly(benchmark::State& s) { stb_file(s, files().tga_rle_raw_only, 32); }
void BM_TgaReader_Rle32RunOnly(benchmark::State& s) { tga_reader(s, files().tga_rle_run_only, 32); }
void BM_Stb_TgaRle32RunOnly(benchmark::State& s) { stb_file(s, files().tga_rle_run_only, 32); }
void BM_TgaReader_Raw24(benchmark::State& s) { tga_reader(s, files().tga24_raw, 24); }
void BM_Stb_TgaRaw24(benchmark::State& s) { stb_file(s, files().tga24_raw, 24); }

// img is built inside the loop, so each iteration decodes into fresh storage.
void bmp_decoder(benchmark::State& state, const Bytes& file, int bpp) {
    for (auto _ : state) {
        orvex_platform::DibImage img;
        if (orvex_platform::decode_bmp(file.data(), file.size(), img) != orvex_platform::BmpResult::ok) {
            state.SkipWithError("the BMP decoder refused the file");
            break;
        }
        benchmark::DoNotOptimize(img.bits.data());
    }
    state.SetBytesProcessed(state.iterations() * kSize * kSize * (bpp / 8));
}

void stb_memory(benchmark::State& state, const Bytes& file, int bpp) {
    stb_decode(state, bpp, [&](int* w, int* h, int* n) {
        // stb_image takes an int length; these files, about 3 and 4 MiB, fit in it.
        return stbi_load_from_memory(file.data(), static_cast<int>(file.size()), w, h, n, 0);
    });
}

void BM_BmpDecoder_Bmp24(benchmark::State& s) { bmp_decoder(s, files().bmp24, 24); }
void BM_Stb_Bmp24(benchmark::State& s) { stb_memory(s, files().bmp24, 24); }
void BM_BmpDecoder_Bmp32(benchmark::State& s) { bmp_decoder(s, files().bmp32, 32); }
void BM_Stb_Bmp32(benchmark::State& s) { stb_memory(s, files().bmp32, 32); }

void BM_LoadImageA_Bmp24File(benchmark::State& state) {
    for (auto _ : state) {
        // LR_LOADFROMFILE reads the path written by Files. Each bitmap is deleted before the next
        // load, so handles do not pile up.
        HANDLE h = LoadImageA(nullptr, files().bmp24_path.c_str(), IMAGE_BITMAP, 0, 0,
                              LR_LOADFROMFILE | LR_CREATEDIBSECTION);
        if (!h) {
            state.SkipWithError("LoadImageA failed");
            break;
        }
        DeleteObject(h);
    }
    // The 24-bit file gives 3 decoded bytes a pixel.
    state.SetBytesProcessed(state.iterations() * kSize * kSize * 3);
}
void BM_Stb_Bmp24File(benchmark::State& s) { stb_file(s, files().bmp24_path, 24); }

BENCHMARK(BM_TgaReader_Raw32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stb_TgaRaw32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TgaReader_Rle32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stb_TgaRle32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TgaReader_Rle32RawOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stb_TgaRle32RawOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TgaReader_Rle32RunOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stb_TgaRle32RunOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TgaReader_Raw24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stb_TgaRaw24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpDecoder_Bmp24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stb_Bmp24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpDecoder_Bmp32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stb_Bmp32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadImageA_Bmp24File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stb_Bmp24File)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
