// The OpenGL window: creation with its optional menu bar and status bar, the
// pixel format and rendering context, and the teardown.
#include <cstring>

#include "framework/window/window.h"

namespace orvex {

// Sets up and tears down the OpenGL window, with all state kept in globals that other code reads.
// CREATEOGLWINDOW stores the requested size, depth and mode, registers the class, and creates the
// window through WINDOWCREATE. It then optionally adds a menu bar and a status bar, and WINDOWINIT
// takes the device context, sets a pixel format and makes a rendering context current.
// DELETEOGLWINDOW releases HWINDOW, DCWINDOW and RCWINDOW in the reverse order.
HWND HWINDOW = nullptr;
HDC DCWINDOW = nullptr;
HGLRC RCWINDOW = nullptr;
std::int32_t WIDTH = 0;
std::int32_t HEIGHT = 0;
std::int32_t BITS = 0;
bool FULLSCREEN = false;
std::int32_t PIXEL_FORMAT_FLAGS = 0;
bool SHOWMENUBAR = false;
void (*CREATEMENUBAR)() = nullptr;
bool SHOWSTATUSBAR = false;
HWND HSTATUS = nullptr;
HWND AWND = nullptr;
char FILENAME[261] = {};
// Status-bar part edges, indexed 1 to 20; CREATESTATUSBAR copies the first MAXSTATUSITEM of them
// into EDGES, whose contiguous storage is handed to SB_SETPARTS.
CheckedArray<std::int32_t, 1, 20> STATUSITEM;
CheckedArray<std::int32_t, 1, 20> EDGES;
// The part count sent to SB_SETPARTS; set it before CREATEOGLWINDOW when SHOWSTATUSBAR is on.
std::int32_t MAXSTATUSITEM = 0;

namespace {
constexpr DWORD kWindowedStyle =
    WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFullScreenStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | WS_SYSMENU;
static_assert(kWindowedStyle == 0x96CA0000u && kFullScreenStyle == 0x96880000u);

// The flags every pixel format request carries, besides PIXEL_FORMAT_FLAGS.
constexpr DWORD kPixelFormatFlags = PFD_DOUBLEBUFFER | PFD_STEREO | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL |
                                    PFD_GENERIC_FORMAT | PFD_GENERIC_ACCELERATED;
static_assert(kPixelFormatFlags == 4199);
// The request states the record's size, 40 bytes, and asks for the overlay
// plane: layer 1, as it always has.
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);
static_assert(PFD_OVERLAY_PLANE == 1);
}  // namespace

bool CREATEOGLWINDOW(const char* APPNAME, std::int32_t APPWIDTH, std::int32_t APPHEIGHT, std::int32_t APPBITS,
                     bool APPFULLSCREEN) {
    // Stored first because WINDOWCREATE reads WIDTH, HEIGHT and FULLSCREEN, and WINDOWINIT reads
    // BITS.
    WIDTH = APPWIDTH;
    HEIGHT = APPHEIGHT;
    BITS = APPBITS;
    FULLSCREEN = APPFULLSCREEN;
    if (!WINDOWREGISTER()) THROWERROR("Errore di registro per la rispettiva applicazione!");
    HWINDOW = WINDOWCREATE(APPNAME);
    // Runs only when both SHOWMENUBAR and the callback are set.
    if (SHOWMENUBAR && CREATEMENUBAR) CREATEMENUBAR();
    if (SHOWSTATUSBAR) HSTATUS = CREATESTATUSBAR(HWINDOW);
    if (!HWINDOW) THROWERROR("Impossibile creare la finestra per la rispettiva applicazione!");
    // "è" is the single Windows-1252 byte E8.
    if (!WINDOWINIT(HWINDOW)) THROWERROR("la rispettiva applicazione non \xE8 stata inizilizata!");
    return true;
}

HWND WINDOWCREATE(const char* PCAPPLICATIONNAME) {
    DWORD style = kWindowedStyle;
    // Full screen discards the requested size: 800 by 600 becomes the primary screen's size, and
    // the caption and minimize box give way to a border.
    if (FULLSCREEN) {
        WIDTH = GetSystemMetrics(SM_CXSCREEN);
        HEIGHT = GetSystemMetrics(SM_CYSCREEN);
        style = kFullScreenStyle;
    }
    // "GLWindow" must be the class that WINDOWREGISTER registered.
    HWND handle = CreateWindowExA(0, "GLWindow", PCAPPLICATIONNAME, style, CW_USEDEFAULT, CW_USEDEFAULT, WIDTH,
                                  HEIGHT, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (handle) {
        // The show command the process was started with.
        ShowWindow(handle, SW_SHOWDEFAULT);
        UpdateWindow(handle);
    }
    return handle;
}

bool WINDOWINIT(HWND HPARENT) {
    int FUNCTIONERROR = 0;
    DCWINDOW = GetDC(HPARENT);

    PIXELFORMATDESCRIPTOR pfd;
    std::memset(&pfd, 0, sizeof pfd);
    // BITS must fit a byte; the same value, for example 32, is asked for colour, alpha,
    // accumulation, depth, stencil and auxiliary buffers.
    const BYTE bits = static_cast<BYTE>(check_index(BITS, 0, 255, "WINDOWINIT: BITS"));
    const std::int32_t flags = PIXEL_FORMAT_FLAGS | static_cast<std::int32_t>(kPixelFormatFlags);
    check_index(flags, 0, 0x7FFFFFFF, "WINDOWINIT: PIXEL_FORMAT_FLAGS");
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = static_cast<DWORD>(flags);
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = bits;
    pfd.cAlphaBits = bits;
    pfd.cAccumBits = bits;
    pfd.cDepthBits = bits;
    pfd.cStencilBits = bits;
    pfd.cAuxBuffers = bits;
    pfd.iLayerType = PFD_OVERLAY_PLANE;

    int IFORMAT = ChoosePixelFormat(DCWINDOW, &pfd);
    // The steps go on regardless; only the result reports failure, with a missing context (2)
    // overriding a missing format (1).
    if (IFORMAT == 0) FUNCTIONERROR = 1;
    SetPixelFormat(DCWINDOW, IFORMAT, &pfd);
    RCWINDOW = wglCreateContext(DCWINDOW);
    if (!RCWINDOW) FUNCTIONERROR = 2;
    // From here on, GL calls on this thread draw into the window.
    wglMakeCurrent(DCWINDOW, RCWINDOW);
    return FUNCTIONERROR == 0;
}

HWND CREATESTATUSBAR(HWND PARENT) {
    std::memset(FILENAME, 0, sizeof FILENAME);
    std::memcpy(FILENAME, "Percorso file", sizeof "Percorso file");
    // 30482 is passed as the status bar's control identifier.
    AWND = CreateStatusWindowA(static_cast<LONG>(WS_CHILD | WS_VISIBLE), FILENAME, PARENT, 30482);
    if (AWND) {
        for (std::int32_t I = 1; I <= MAXSTATUSITEM; ++I) EDGES.at(I, "EDGES") = STATUSITEM.at(I, "STATUSITEM");
        SendMessageA(AWND, SB_SETPARTS, static_cast<WPARAM>(MAXSTATUSITEM), reinterpret_cast<LPARAM>(EDGES.data()));
    }
    return AWND;
}

void DELETEOGLWINDOW() {
    // The context is detached before it is deleted, and the device context is released before the
    // window is destroyed.
    wglMakeCurrent(DCWINDOW, nullptr);
    wglDeleteContext(RCWINDOW);
    ReleaseDC(HWINDOW, DCWINDOW);
    DestroyWindow(HWINDOW);
}

}  // namespace orvex
