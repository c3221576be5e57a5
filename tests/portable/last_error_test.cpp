// What GetLastError gives after a failed call: the code Windows sets for the
// failure, on the platform layer and on the real Win32 API (the Windows
// build, under Wine) alike. Each case makes what it needs first, clears the
// last error, makes the one failing call and reads the code.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "framework/orvex.h"
#include "tests/portable/window_once.h"

namespace {

// The window procedure of kClass hands every message to DefWindowProcA, so the class's windows
// behave as default windows and no case depends on message handling of its own.
LRESULT CALLBACK plain_proc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(wnd, msg, wparam, lparam);
}

// fixture() registers this class once and keeps one of its windows alive. The "already registered"
// and "class that has windows" cases rely on both staying that way for the whole run.
constexpr const char* kClass = "last error cases";

// This is the handle of the running executable. The class is registered under it, and the
// "program's own resource" cursor case loads from it.
HINSTANCE module() { return GetModuleHandleA(nullptr); }

// Only the procedure, instance and name are set; every other field stays zero. The same builder
// registers kClass in the fixture and re-registers it in the case that must fail with
// ERROR_CLASS_ALREADY_EXISTS.
WNDCLASSA plain_class(const char* name) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = plain_proc;
    wc.hInstance = module();
    wc.lpszClassName = name;
    return wc;
}

// This makes a 50 by 50 window of kClass, so kClass must already be registered: call it only after
// fixture(). With WS_CHILD and no parent it fails with ERROR_TLW_WITH_WSCHILD; with a destroyed
// parent it fails with ERROR_INVALID_WINDOW_HANDLE.
HWND plain_window(DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = nullptr) {
    return CreateWindowExA(0, kClass, "", style, 0, 0, 50, 50, parent, nullptr, module(), nullptr);
}

// Handles that named objects of their kind, made and let go again.
struct Gone {
    // Each handle was once a real object of its kind, made and released in fixture(). A failing
    // call therefore meets a stale handle rather than a null or invented one.
    HWND window = nullptr;
    HDC dc = nullptr;
    // The context is made on the OpenGL window's device context, which has a pixel format, so
    // wglCreateContext succeeds before it is deleted.
    HGLRC context = nullptr;
    HGLOBAL block = nullptr;
};

// What the cases work on, made once: a window of the class kClass, a
// window device context without a pixel format, a memory device context,
// the OpenGL window's device context, a region, handles let go.
struct Fixture {
    HWND window = nullptr;
    // GetDC of a window whose pixel format was never set. wglCreateContext fails on it with
    // ERROR_INVALID_PIXEL_FORMAT.
    HDC plain_dc = nullptr;
    // A live source for BitBlt, so in that case only the deleted destination is at fault.
    HDC memory_dc = nullptr;
    // This borrows the device context of the window that open_window_once opened; the fixture does
    // not make or release it.
    HDC gl_dc = nullptr;
    // A 4 by 4 region, handed to GetObjectA with a BITMAP buffer, a record a region does not have.
    HRGN region = nullptr;
    Gone gone;
};

// The static local is built by the lambda on the first call only, and every later call returns the
// same object. The handles are never released; they last until the process ends.
Fixture& fixture() {
    static Fixture f = [] {
        // The OpenGL window must exist before gl_dc is read and before wglCreateContext runs on it
        // below.
        orvex_test::open_window_once();
        Fixture x;
        const WNDCLASSA wc = plain_class(kClass);
        RegisterClassA(&wc);
        x.window = plain_window();
        x.plain_dc = GetDC(x.window);
        x.memory_dc = CreateCompatibleDC(nullptr);
        x.gl_dc = orvex::DCWINDOW;
        x.region = CreateRectRgn(0, 0, 4, 4);
        // Each "gone" handle is made and released at once, in pairs, before any case runs.
        x.gone.window = plain_window();
        DestroyWindow(x.gone.window);
        x.gone.dc = CreateCompatibleDC(nullptr);
        DeleteDC(x.gone.dc);
        x.gone.context = wglCreateContext(x.gl_dc);
        wglDeleteContext(x.gone.context);
        x.gone.block = GlobalAlloc(GMEM_MOVEABLE, 16);
        GlobalFree(x.gone.block);
        return x;
    }();
    return f;
}

// The test clears the last error before calling fails and reads it right after. Any step a lambda
// takes after its failing call must therefore leave that call's code in place, as the
// GlobalReAlloc case does.
struct Case {
    const char* call;  // what fails, and why
    DWORD code;        // what GetLastError gives after it
    // Makes the call; true when it reported failure as Windows does.
    std::function<bool(Fixture&)> fails;
};

// A size beyond any memory: the request fails as on a machine without it.
constexpr SIZE_T kTooLarge = ~SIZE_T{0} / 2;

// Every case is meant to fail without changing the shared fixture, so each later case sees the
// same handles and classes.
const Case kCases[] = {
    // Windows and messages.
    {"GetWindowRect of a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { RECT r; return !GetWindowRect(f.gone.window, &r); }},
    {"ShowWindow of a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { return !ShowWindow(f.gone.window, SW_SHOW); }},
    {"SetWindowPos of a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { return !SetWindowPos(f.gone.window, nullptr, 0, 0, 10, 10, SWP_NOZORDER); }},
    {"ClientToScreen of a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { POINT p{}; return !ClientToScreen(f.gone.window, &p); }},
    {"SetWindowTextA of a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { return !SetWindowTextA(f.gone.window, "title"); }},
    {"GetWindowLongPtrA of a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { return GetWindowLongPtrA(f.gone.window, GWL_STYLE) == 0; }},
    {"SetPropA on a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { return !SetPropA(f.gone.window, "property", f.window); }},
    {"SendMessageA to a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { return SendMessageA(f.gone.window, WM_USER, 0, 0) == 0; }},
    {"PostMessageA to a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { return !PostMessageA(f.gone.window, WM_USER, 0, 0); }},
    {"InvalidateRect of a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { return !InvalidateRect(f.gone.window, nullptr, TRUE); }},
    {"GetDC of a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { return GetDC(f.gone.window) == nullptr; }},
    {"BeginPaint of a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { PAINTSTRUCT ps; return BeginPaint(f.gone.window, &ps) == nullptr; }},
    {"SetWindowRgn of a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { return SetWindowRgn(f.gone.window, nullptr, FALSE) == 0; }},
    {"SetForegroundWindow of a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { return !SetForegroundWindow(f.gone.window); }},
    {"CreateWindowExA of a child of a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { return plain_window(WS_CHILD, f.gone.window) == nullptr; }},
    {"CreateWindowExA of a child without a parent", ERROR_TLW_WITH_WSCHILD,
     [](Fixture&) { return plain_window(WS_CHILD) == nullptr; }},
    {"CreateStatusWindowA on a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
     [](Fixture& f) { return CreateStatusWindowA(WS_CHILD, "", f.gone.window, 1) == nullptr; }},
    // Window classes.
    {"RegisterClassA of a class already registered", ERROR_CLASS_ALREADY_EXISTS,
     [](Fixture&) { const WNDCLASSA wc = plain_class(kClass); return RegisterClassA(&wc) == 0; }},
    {"RegisterClassExA with a wrong cbSize", ERROR_INVALID_PARAMETER,
     [](Fixture&) {
         WNDCLASSEXA wc{};
         // One byte short of the structure is the only thing wrong with this class. The
         // ERROR_INVALID_PARAMETER therefore comes from cbSize alone.
         wc.cbSize = sizeof wc - 1;
         wc.lpfnWndProc = plain_proc;
         wc.hInstance = module();
         wc.lpszClassName = "wrong size";
         return RegisterClassExA(&wc) == 0;
     }},
    {"GetClassInfoExA of a class never registered", ERROR_CLASS_DOES_NOT_EXIST,
     [](Fixture&) { WNDCLASSEXA wc{}; wc.cbSize = sizeof wc; return !GetClassInfoExA(module(), "never registered", &wc); }},
    {"UnregisterClassA of a class never registered", ERROR_CLASS_DOES_NOT_EXIST,
     [](Fixture&) { return !UnregisterClassA("never registered", module()); }},
    {"UnregisterClassA of a class that has windows", ERROR_CLASS_HAS_WINDOWS,
     [](Fixture&) { return !UnregisterClassA(kClass, module()); }},
    // Cursors, icons and images: the program has no resources of its own.
    {"LoadCursorA of the program's own resource", ERROR_RESOURCE_DATA_NOT_FOUND,
     [](Fixture&) { return LoadCursorA(module(), "cursor") == nullptr; }},
    {"LoadImageA of a resource", ERROR_RESOURCE_NAME_NOT_FOUND,
     [](Fixture&) { return LoadImageA(nullptr, "picture.bmp", IMAGE_BITMAP, 0, 0, 0) == nullptr; }},
    {"LoadImageA of a file that is not there", ERROR_FILE_NOT_FOUND,
     [](Fixture&) { return LoadImageA(nullptr, "not there.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE) == nullptr; }},
    {"LoadImageA of a file in a folder that is not there", ERROR_PATH_NOT_FOUND,
     [](Fixture&) {
         // No "no folder" directory exists in the working directory, so the lookup stops at the
         // folder: ERROR_PATH_NOT_FOUND, not ERROR_FILE_NOT_FOUND.
         return LoadImageA(nullptr, "no folder/picture.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE) == nullptr;
     }},
    {"LoadImageA of a directory", ERROR_ACCESS_DENIED,
     [](Fixture&) { return LoadImageA(nullptr, ".", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE) == nullptr; }},
    {"LoadCursorFromFileA of a file that is not there", ERROR_FILE_NOT_FOUND,
     [](Fixture&) { return LoadCursorFromFileA("not there.cur") == nullptr; }},
    // GDI.
    {"SelectObject into a deleted device context", ERROR_INVALID_HANDLE,
     [](Fixture& f) { return SelectObject(f.gone.dc, GetStockObject(WHITE_BRUSH)) == nullptr; }},
    {"DeleteDC of a deleted device context", ERROR_INVALID_HANDLE,
     [](Fixture& f) { return !DeleteDC(f.gone.dc); }},
    {"BitBlt to a deleted device context", ERROR_INVALID_HANDLE,
     [](Fixture& f) { return !BitBlt(f.gone.dc, 0, 0, 1, 1, f.memory_dc, 0, 0, SRCCOPY); }},
    {"SelectPalette into a deleted device context", ERROR_INVALID_HANDLE,
     [](Fixture& f) {
         // The stock default palette is valid, so only the deleted device context can make this
         // call fail.
         return SelectPalette(f.gone.dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE) == nullptr;
     }},
    {"GetObjectA of a region, which has no such record", ERROR_INVALID_HANDLE,
     [](Fixture& f) { BITMAP bm; return GetObjectA(f.region, sizeof bm, &bm) == 0; }},
    {"ExtCreateRegion without its data", ERROR_INVALID_PARAMETER,
     [](Fixture&) { return ExtCreateRegion(nullptr, 0, nullptr) == nullptr; }},
    // Pixel formats and rendering contexts.
    {"ChoosePixelFormat on a deleted device context", ERROR_INVALID_HANDLE,
     [](Fixture& f) {
         // The descriptor asks for an ordinary double-buffered OpenGL window format with 24 colour
         // bits. The failure can then come only from the deleted device context.
         PIXELFORMATDESCRIPTOR pfd{};
         pfd.nSize = sizeof pfd;
         pfd.nVersion = 1;
         pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
         pfd.cColorBits = 24;
         return ChoosePixelFormat(f.gone.dc, &pfd) == 0;
     }},
    {"DescribePixelFormat on a deleted device context", ERROR_INVALID_HANDLE,
     [](Fixture& f) { PIXELFORMATDESCRIPTOR pfd; return DescribePixelFormat(f.gone.dc, 1, sizeof pfd, &pfd) == 0; }},
    {"wglCreateContext on a window without a pixel format", ERROR_INVALID_PIXEL_FORMAT,
     [](Fixture& f) { return wglCreateContext(f.plain_dc) == nullptr; }},
    {"wglMakeCurrent of a deleted context", ERROR_INVALID_HANDLE,
     [](Fixture& f) { return !wglMakeCurrent(f.gl_dc, f.gone.context); }},
    {"wglDeleteContext of a deleted context", ERROR_INVALID_HANDLE,
     [](Fixture& f) { return !wglDeleteContext(f.gone.context); }},
    {"SwapBuffers of a deleted device context", ERROR_INVALID_HANDLE,
     [](Fixture& f) { return !SwapBuffers(f.gone.dc); }},
    // Kernel services.
    {"GlobalAlloc of more than there is", ERROR_NOT_ENOUGH_MEMORY,
     [](Fixture&) { return GlobalAlloc(GMEM_MOVEABLE, kTooLarge) == nullptr; }},
    {"GlobalReAlloc to more than there is", ERROR_NOT_ENOUGH_MEMORY,
     [](Fixture&) {
         // A real 16-byte block, so the reallocation fails because of its size, not because of its
         // handle.
         HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 16);
         // Cleared after the allocation, so the code read next belongs to GlobalReAlloc alone.
         SetLastError(ERROR_SUCCESS);
         const bool failed = GlobalReAlloc(mem, kTooLarge, GMEM_MOVEABLE) == nullptr;
         // Read before GlobalFree, whose own result could replace it.
         const DWORD code = GetLastError();
         GlobalFree(mem);
         // Put back, so the test's GetLastError sees the reallocation's code rather than the
         // free's.
         SetLastError(code);
         return failed;
     }},
    {"GlobalSize of a freed block", ERROR_INVALID_HANDLE,
     [](Fixture& f) { return GlobalSize(f.gone.block) == 0; }},
    {"GetModuleHandleA of a module not loaded", ERROR_MOD_NOT_FOUND,
     [](Fixture&) { return GetModuleHandleA("not loaded.dll") == nullptr; }},
};

TEST(LastError, EachFailureGivesWindowsCode) {
    Fixture& f = fixture();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.call);
        // Clearing before each case keeps a code left by an earlier case, or by the fixture's
        // setup, from passing for this one.
        SetLastError(ERROR_SUCCESS);
        const bool failed = c.fails(f);
        // Read straight after the call, before any test macro runs.
        const DWORD code = GetLastError();
        // Both checks run on every case: a call that did not fail still has its code compared, so
        // the report shows both mismatches.
        EXPECT_TRUE(failed) << "the call did not fail";
        EXPECT_EQ(code, c.code);
        // The case's own window is the one the OpenGL window must not lose.
        wglMakeCurrent(orvex::DCWINDOW, orvex::RCWINDOW);
    }
}

// The value set is the value read, including 0x20000001, which has bit 29 set: the bit Windows
// leaves to applications for their own codes.
TEST(LastError, SetLastErrorIsWhatGetLastErrorGives) {
    for (DWORD code : {DWORD{ERROR_SUCCESS}, DWORD{ERROR_INVALID_HANDLE}, DWORD{0x20000001}}) {
        SetLastError(code);
        EXPECT_EQ(GetLastError(), code);
    }
}

}  // namespace
