// A repaint of GDI content on the X server DISPLAY names: a window of the
// grass program's client size (794 by 578) whose WM_PAINT copies a picture
// from a memory device context, put on the screen as the X11 driver puts
// it, and waited for until the server has it. Run on an Xvfb of each depth:
// on 8 bits (PseudoColor) a repaint should take about as long as on 24.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/platform_control.h"
#include "platform/win32.h"
#include "platform/x11/x11.h"

namespace {

constexpr int kWidth = 794, kHeight = 578;

HDC g_picture = nullptr;

LRESULT CALLBACK picture_proc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        BitBlt(dc, 0, 0, kWidth, kHeight, g_picture, 0, 0, SRCCOPY);
        EndPaint(wnd, &ps);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wparam, lparam);
}

// The picture: one colour (a window's background), or 1024 colours in blocks.
void fill(std::uint32_t* pixels, int colours) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int i = colours == 1 ? 0 : (y * 32 / kHeight) * 32 + x * 32 / kWidth;
            pixels[y * kWidth + x] =
                colours == 1 ? 0xF0F0F0u
                             : static_cast<std::uint32_t>(((i & 31) * 8 + 4) << 16 | ((i >> 5) * 8 + 4) << 8 | (i * 37 & 0xFF));
        }
}

void Repaint(benchmark::State& state) {
    const int colours = static_cast<int>(state.range(0));
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = kWidth;
    bi.bmiHeader.biHeight = -kHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        state.SkipWithError("no DIB section");
        return;
    }
    fill(static_cast<std::uint32_t*>(bits), colours);
    g_picture = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(g_picture, bitmap);
    HWND w = CreateWindowExA(0, "RepaintBenchmark", "repaint", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    auto* dpy = static_cast<Display*>(orvex_x11::display());
    // Shown and painted once before the timing.
    for (int i = 0; i < 20; ++i) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        XSync(dpy, False);
    }
    const unsigned long first_request = NextRequest(dpy);
    for (auto _ : state) {
        InvalidateRect(w, nullptr, FALSE);
        UpdateWindow(w);
        XSync(dpy, False);
    }
    state.counters["requests"] = benchmark::Counter(static_cast<double>(NextRequest(dpy) - first_request),
                                                    benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(DefaultDepth(dpy, DefaultScreen(dpy))) + "-bit");
    DestroyWindow(w);
    SelectObject(g_picture, old);
    DeleteDC(g_picture);
    DeleteObject(bitmap);
}
BENCHMARK(Repaint)->Arg(1)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    orvex_platform::choose_driver("x11");
    WNDCLASSA wc{};
    wc.lpfnWndProc = picture_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "RepaintBenchmark";
    RegisterClassA(&wc);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
