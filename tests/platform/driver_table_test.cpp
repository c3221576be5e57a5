// A display driver the core has never heard of, plugged in through a driver
// table of its own: this program links the platform core alone, none of the
// drivers of the tree, so it also shows that the core depends on none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/driver.h"
#include "platform/core/driver_services.h"
#include "platform/platform_control.h"

namespace {

// Just enough of a display: a screen of a size of its own, windows in memory.
class ProbeDriver final : public orvex_platform::Driver {
public:
    const char* name() const override { return "probe"; }
    SIZE screen_size() override { return SIZE{640, 360}; }
    void window_created(orvex_platform::WindowRecord& w) override { created = w.handle; }
    void window_destroyed(orvex_platform::WindowRecord&) override {}
    void window_changed(orvex_platform::WindowRecord&) override {}
    void window_painted(orvex_platform::WindowRecord&) override {}
    bool pump(bool) override { return false; }
    void capture_changed(HWND) override {}
    POINT cursor_pos() override { return POINT{}; }
    void set_cursor_pos(POINT) override {}
    HWND foreground() override { return nullptr; }
    void set_foreground(HWND) override {}
    int message_box(HWND, const std::string&, const std::string&, UINT) override { return IDOK; }
    unsigned egl_platform() const override { return 0; }
    void* egl_native_display() override { return nullptr; }
    bool egl_window_surfaces() const override { return false; }
    void* egl_native_window(orvex_platform::WindowRecord&) override { return nullptr; }
    void before_swap(orvex_platform::WindowRecord&) override {}

    HWND created = nullptr;
};

ProbeDriver* g_probe = nullptr;

std::unique_ptr<orvex_platform::Driver> open_probe(std::string&) {
    auto d = std::make_unique<ProbeDriver>();
    g_probe = d.get();
    return d;
}

std::unique_ptr<orvex_platform::Driver> open_nothing(std::string& why_not) {
    why_not = "the absent display is absent";
    return nullptr;
}

constexpr orvex_platform::DriverEntry kDrivers[] = {
    {"absent", "absent", false, open_nothing},
    {"probe", "probe", true, open_probe},
    {"unbuilt", "Unbuilt", false, nullptr},
};

}  // namespace

extern "C" const std::span<const orvex_platform::DriverEntry> orvex_driver_table{kDrivers};

namespace {

LRESULT CALLBACK plain_proc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(wnd, msg, wparam, lparam);
}

TEST(DriverTable, TheAutomaticDriverOfTheTableRunsAndSeesTheWindows) {
    unsetenv("ORVEX_DRIVER");
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_STREQ(orvex_platform::driver_name(), "probe");
    WNDCLASSA wc{};
    wc.lpfnWndProc = plain_proc;
    wc.lpszClassName = "probe window";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND w = CreateWindowExA(0, "probe window", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(g_probe, nullptr);
    EXPECT_EQ(g_probe->created, w);
    DestroyWindow(w);
}

// Each runs in a fresh process, where no driver has been opened yet.
struct ChoiceCase {
    const char* what;
    const char* environment;  // ORVEX_DRIVER, null: unset
    const char* chosen;       // choose_driver's name, null: none
    const char* message;      // the line that ends the program (a regular expression: its dots match themselves too)
};

TEST(DriverTableDeathTest, ADriverThatCannotBeHadEndsTheProgramSayingWhy) {
    const ChoiceCase cases[] = {
        {"ORVEX_DRIVER names no driver of the table", "nothing", nullptr,
         "orvex: ORVEX_DRIVER is \"nothing\"; it takes absent, probe or unbuilt."},
        {"a driver whose display cannot be opened", "absent", nullptr,
         "orvex: no display: the absent display is absent. "},
        {"a driver this build does not have", "unbuilt", nullptr, "orvex: no display: this build has no Unbuilt driver. "},
        {"choose_driver naming no driver of the table", nullptr, "nothing",
         "orvex: there is no driver \"nothing\"; there are absent, probe or unbuilt."},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                if (c.environment)
                    setenv("ORVEX_DRIVER", c.environment, 1);
                else
                    unsetenv("ORVEX_DRIVER");
                if (c.chosen) orvex_platform::choose_driver(c.chosen);
                GetSystemMetrics(SM_CXSCREEN);
            },
            testing::ExitedWithCode(orvex_platform::EXIT_DISPLAY_UNAVAILABLE), c.message);
    }
}

}  // namespace
