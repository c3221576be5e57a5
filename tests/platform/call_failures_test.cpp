// Failed calls on the platform layer: the codes Windows sets where Wine,
// which the portable cases run on, answers otherwise; the failures a test
// provokes; the call log's record of a failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/platform_control.h"
#include "platform/win32.h"

namespace {

using orvex_platform::Failure;

// Window procedure for the test windows: it leaves every message to the default handling.
LRESULT CALLBACK plain_proc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(wnd, msg, wparam, lparam);
}

// Registers the class on the first call only, through the static's initialiser, then makes a new
// 40 by 40 window on every call; the caller must destroy it.
HWND plain_window() {
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = plain_proc;
        wc.lpszClassName = "call failures";
        return RegisterClassA(&wc) != 0;
    }();
    // Checked on every call, so a failed registration shows up in each test that asks for a
    // window, not only the first.
    EXPECT_TRUE(registered);
    return CreateWindowExA(0, "call failures", "", WS_OVERLAPPEDWINDOW, 0, 0, 40, 40, nullptr, nullptr, nullptr,
                           nullptr);
}

// One provoked failure: `code` is the last-error value expected once `fails` has returned true.
struct FailureCase {
    const char* call;
    DWORD code;
    std::function<bool()> fails;  // makes the call; true when it failed
};

// Injected failures stand for a system out of what the call needs.
bool with_failure(Failure what, const std::function<bool()>& call) {
    // The injection is on only for the length of `call` and is turned off again, so later cases
    // and tests see the real calls.
    orvex_platform::inject_failure(what, true);
    const bool failed = call();
    orvex_platform::inject_failure(what, false);
    return failed;
}

TEST(CallFailures, EachGivesItsCode) {
    const FailureCase cases[] = {
        // Windows sets these; Wine answers ERROR_ACCESS_DENIED and
        // ERROR_CLASS_DOES_NOT_EXIST.
        {"DestroyWindow of a destroyed window", ERROR_INVALID_WINDOW_HANDLE,
         [] {
             HWND w = plain_window();
             DestroyWindow(w);
             // Cleared after the first destroy, so the code checked is the one the second
             // DestroyWindow sets.
             SetLastError(ERROR_SUCCESS);
             return !DestroyWindow(w);
         }},
        {"CreateWindowExA of a class never registered", ERROR_CANNOT_FIND_WND_CLASS,
         [] {
             return CreateWindowExA(0, "never registered", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                    nullptr) == nullptr;
         }},
        {"GetWindowLongPtrA of an index that is none", ERROR_INVALID_INDEX,
         [] {
             HWND w = plain_window();
             SetLastError(ERROR_SUCCESS);
             // The class gives the window no extra bytes (wc{} leaves cbWndExtra at 0), so index
             // 4000 lies outside them. A stored value of 0 would also read as 0, which is why the
             // code was cleared first.
             const bool failed = GetWindowLongPtrA(w, 4000) == 0;
             const DWORD code = GetLastError();
             DestroyWindow(w);
             // DestroyWindow may set a code of its own, so the lookup's code is put back for the
             // loop's check.
             SetLastError(code);
             return failed;
         }},
        {"GlobalUnlock of a block not locked", ERROR_NOT_LOCKED,
         [] {
             // A new moveable block has a lock count of zero, so unlocking it fails with
             // ERROR_NOT_LOCKED.
             HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 8);
             const bool failed = !GlobalUnlock(mem);
             const DWORD code = GetLastError();
             GlobalFree(mem);
             SetLastError(code);
             return failed;
         }},
        {"CreateWindowExA without the memory for a window", ERROR_NOT_ENOUGH_MEMORY,
         [] { return with_failure(Failure::create_window, [] { return plain_window() == nullptr; }); }},
        {"GlobalAlloc without the memory", ERROR_NOT_ENOUGH_MEMORY,
         [] { return with_failure(Failure::global_alloc, [] { return GlobalAlloc(GMEM_FIXED, 8) == nullptr; }); }},
        {"CreateCompatibleDC without the memory", ERROR_NOT_ENOUGH_MEMORY,
         [] { return with_failure(Failure::create_dc, [] { return CreateCompatibleDC(nullptr) == nullptr; }); }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.call);
        // Clearing the code before each case stops a code left by an earlier case from matching.
        SetLastError(ERROR_SUCCESS);
        const bool failed = c.fails();
        EXPECT_TRUE(failed) << "the call did not fail";
        EXPECT_EQ(GetLastError(), c.code);
    }
}

// Two locks leave a lock count of 2. The first unlock takes it to 1 and answers TRUE. The second
// takes it to 0 and answers FALSE with ERROR_SUCCESS. A third finds nothing locked.
TEST(CallFailures, UnlockingTheLastLockAnswersFalseWithoutAnError) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_NE(GlobalLock(mem), nullptr);
    ASSERT_NE(GlobalLock(mem), nullptr);
    // A non-zero code set beforehand shows that a successful unlock leaves the code untouched.
    SetLastError(ERROR_INVALID_HANDLE);
    EXPECT_TRUE(GlobalUnlock(mem)) << "still locked once";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << "a success leaves the code";
    EXPECT_FALSE(GlobalUnlock(mem));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "unlocked: no error";
    EXPECT_FALSE(GlobalUnlock(mem));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    GlobalFree(mem);
}

// A window procedure that makes a call of its own fail while the platform
// sends it a message.
LRESULT CALLBACK failing_proc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_USER) {
        RECT r;
        // Fails inside the procedure while SendMessageA is still in progress.
        GetWindowRect(nullptr, &r);
        return 1;
    }
    return DefWindowProcA(wnd, msg, wparam, lparam);
}

TEST(CallFailures, TheCallLogRecordsTheCodeBesideTheFailedCallOnly) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = failing_proc;
    wc.lpszClassName = "failing procedure";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND w = CreateWindowExA(0, "failing procedure", "", WS_OVERLAPPED, 0, 0, 40, 40, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(w, nullptr);
    // The log is cleared and then enabled, so only the calls up to the disable are recorded.
    orvex_platform::clear_call_log();
    orvex_platform::enable_call_log(true);
    RECT r;
    GetWindowRect(w, &r);
    GetWindowRect(nullptr, &r);
    // Makes two entries: GlobalAlloc, then the failing GlobalUnlock.
    GlobalUnlock(GlobalAlloc(GMEM_MOVEABLE, 4));
    SendMessageA(w, WM_USER, 0, 0);
    orvex_platform::enable_call_log(false);
    const std::vector<std::string> log = orvex_platform::call_log();
    // The six entries, in order: GetWindowRect (succeeds), GetWindowRect of null (1400),
    // GlobalAlloc, GlobalUnlock (158), SendMessageA, and the procedure's GetWindowRect (1400).
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].find(" -> error"), std::string::npos) << log[0];
    // rfind(prefix, 0) == 0 checks that the entry starts with the prefix; a null handle is written
    // as 0x0.
    EXPECT_EQ(log[1].rfind("GetWindowRect(0x0, ", 0), 0u) << log[1];
    EXPECT_TRUE(log[1].ends_with(") -> error 1400")) << log[1];
    EXPECT_EQ(log[2].find(" -> error"), std::string::npos) << "a success: " << log[2];
    EXPECT_EQ(log[3].rfind("GlobalUnlock(", 0), 0u) << log[3];
    EXPECT_TRUE(log[3].ends_with(") -> error 158")) << log[3];
    // The procedure's own failed call is its own, not the send's.
    EXPECT_EQ(log[4].rfind("SendMessageA(", 0), 0u);
    EXPECT_EQ(log[4].find(" -> error"), std::string::npos) << log[4];
    EXPECT_EQ(log[5].rfind("GetWindowRect(0x0, ", 0), 0u) << log[5];
    EXPECT_TRUE(log[5].ends_with(") -> error 1400")) << log[5];
    DestroyWindow(w);
}

}  // namespace
