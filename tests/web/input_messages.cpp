// Two windows whose window procedure writes each key, mouse button and wheel
// message it gets to standard error, for the browser tests
// (input.test.mjs), which read them from the page's #errors, one a line:
//
//   WINDOW MESSAGE WPARAM LPARAM     e.g. "first WM_KEYDOWN 00000041 001e0001"
//
// WINDOW is "first" or "second", the two top-level windows, side by side;
// WPARAM and LPARAM are hexadecimal, 8 digits. The first window has an
// OpenGL context and the cross cursor of its class, and is the foreground
// window at the start; the second has the cursor of a cursor file the
// program writes first ("dot.cur", 2 by 2 with its hot spot at (1, 0)). The
// program runs until its first window is closed.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "framework/orvex.h"

namespace {

HWND first_window{};
HWND second_window{};
bool running = true;

const char* message_name(UINT message) {
    switch (message) {
        case WM_KEYDOWN: return "WM_KEYDOWN";
        case WM_KEYUP: return "WM_KEYUP";
        case WM_SYSKEYDOWN: return "WM_SYSKEYDOWN";
        case WM_SYSKEYUP: return "WM_SYSKEYUP";
        case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
        case WM_LBUTTONUP: return "WM_LBUTTONUP";
        case WM_MBUTTONDOWN: return "WM_MBUTTONDOWN";
        case WM_MBUTTONUP: return "WM_MBUTTONUP";
        case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
        case WM_RBUTTONUP: return "WM_RBUTTONUP";
        case WM_MOUSEWHEEL: return "WM_MOUSEWHEEL";
        default: return nullptr;
    }
}

LRESULT CALLBACK log_input(HWND wnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (const char* name = message_name(message)) {
        std::fprintf(stderr, "%s %s %08lx %08lx\n", wnd == first_window ? "first" : "second", name,
                     static_cast<unsigned long>(wparam) & 0xFFFFFFFFul,
                     static_cast<unsigned long>(lparam) & 0xFFFFFFFFul);
    }
    if (message == WM_DESTROY && wnd == first_window) running = false;
    return DefWindowProcA(wnd, message, wparam, lparam);
}

void put16(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A 2 by 2 cursor with its hot spot at (1, 0): black and white on its top
// row, transparent and white below.
bool write_cursor_file(const char* name) {
    std::vector<unsigned char> b;
    put16(b, 0), put16(b, 2), put16(b, 1);           // a cursor directory of one entry
    b.insert(b.end(), {2, 2, 0, 0});                 // 2 by 2
    put16(b, 1), put16(b, 0);                        // hot spot (1, 0)
    put32(b, 40 + 8 + 8 + 8), put32(b, 22);          // the image's bytes and where they start
    put32(b, 40), put32(b, 2), put32(b, 4);          // its header: 2 wide, 4 high (image and mask)
    put16(b, 1), put16(b, 1);                        // one plane, 1 bit a pixel
    for (int i = 0; i < 6; ++i) put32(b, 0);
    put32(b, 0x000000), put32(b, 0xFFFFFF);          // colours
    // Rows bottom up, each padded to 4 bytes: the image, then the mask.
    put32(b, 0x40), put32(b, 0x40);                  // bottom: 0 1; top: 0 1
    put32(b, 0x80), put32(b, 0x00);                  // bottom: transparent, opaque; top: opaque
    std::FILE* f = std::fopen(name, "wb");
    if (!f) return false;
    const bool written = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && written;
}

HWND open_window(const char* class_name, HCURSOR cursor, const char* title, int x) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = log_input;
    wc.hCursor = cursor;
    wc.lpszClassName = class_name;
    if (!RegisterClassA(&wc)) return nullptr;
    HWND wnd = CreateWindowExA(0, class_name, title, WS_OVERLAPPEDWINDOW, x, 20, 320, 240, nullptr, nullptr,
                               nullptr, nullptr);
    if (wnd) ShowWindow(wnd, SW_SHOW);
    return wnd;
}

}  // namespace

int main() {
    if (!write_cursor_file("dot.cur")) {
        std::fprintf(stderr, "cannot write dot.cur\n");
        return 1;
    }
    first_window = open_window("Cross", LoadCursorA(nullptr, IDC_CROSS), "Input messages", 20);
    second_window = open_window("FromFile", LoadCursorFromFileA("dot.cur"), "Second window", 400);
    if (!first_window || !second_window) {
        std::fprintf(stderr, "cannot open the windows\n");
        return 1;
    }
    // The second, shown last, came to the front: the first goes before it.
    SetForegroundWindow(first_window);
    HDC dc = GetDC(first_window);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 24;
    HGLRC rc = nullptr;
    if (!SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd) || !(rc = wglCreateContext(dc)) ||
        !wglMakeCurrent(dc, rc)) {
        std::fprintf(stderr, "no OpenGL context\n");
        return 1;
    }
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    while (running) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(dc);
    }
    return 0;
}
