// The optional log of platform operations (see platform_control.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>

#include "platform/win32.h"

namespace orvex_platform {

bool call_log_enabled();
// Appends an entry; answers where it is, for a failure to be recorded beside it.
struct LoggedCall {
    std::size_t index = 0;
    std::size_t generation = 0;  // of the log: clear_call_log starts a new one
    bool logged = false;
};
LoggedCall append_call(std::string entry);

// Only the operations the program calls are logged: while the platform is
// inside one of its own operations the calls it makes itself are not, but
// the window procedures it calls are program code again.
int& api_depth();

// One platform operation under way. The one the program called (the
// outermost) takes the failures noted while it runs, its own and those of
// the operations it makes itself, and records the last beside its entry
// (" -> error 1400").
class ApiScope {
public:
    explicit ApiScope(LoggedCall entry);
    ~ApiScope();
    ApiScope(const ApiScope&) = delete;
    ApiScope& operator=(const ApiScope&) = delete;

private:
    friend void note_failure(DWORD code);
    LoggedCall entry_;
    bool outermost_;
    bool failed_ = false;
    DWORD failure_ = 0;
};
// A failure of the operation under way (set_last_error, last_error.h).
void note_failure(DWORD code);

struct ProgramCodeScope {
    ProgramCodeScope();
    ~ProgramCodeScope();
    ProgramCodeScope(const ProgramCodeScope&) = delete;
    ProgramCodeScope& operator=(const ProgramCodeScope&) = delete;
    int saved_depth;
    ApiScope* saved_call;
};

namespace detail {
inline void put(std::ostringstream& out, const char* text) {
    if (!text) {
        out << "null";
    } else if (reinterpret_cast<std::uintptr_t>(text) >> 16 == 0) {
        out << "#" << reinterpret_cast<std::uintptr_t>(text);  // an integer resource name
    } else {
        out << '"' << text << '"';
    }
}
inline void put(std::ostringstream& out, char* text) { put(out, static_cast<const char*>(text)); }
inline void put(std::ostringstream& out, bool v) { out << (v ? "true" : "false"); }
void put(std::ostringstream& out, const PIXELFORMATDESCRIPTOR* pfd);
template <class T>
void put(std::ostringstream& out, T v) {
    if constexpr (std::is_pointer_v<T>) {
        out << "0x" << std::hex << reinterpret_cast<std::uintptr_t>(v) << std::dec;
    } else if constexpr (std::is_enum_v<T>) {
        out << static_cast<long long>(v);
    } else {
        out << +v;
    }
}
}  // namespace detail

// Logs "name(arg, arg, ...)" when the log is on.
template <class... A>
LoggedCall log_call(const char* name, A... args) {
    if (!call_log_enabled() || api_depth() > 0) return {};
    std::ostringstream out;
    out << name << '(';
    bool first = true;
    ((out << (first ? "" : ", "), detail::put(out, args), first = false), ...);
    out << ')';
    return append_call(out.str());
}

// The first statement of every platform operation, given the operation's
// arguments: logs the call under the function's own name and marks what
// follows as the platform's own work. A test (platform_api_entries) holds
// every WINAPI definition of the platform to it.
#define ORVEX_API(...) \
    ::orvex_platform::ApiScope orvex_api_scope_(::orvex_platform::log_call(__func__ __VA_OPT__(, ) __VA_ARGS__))

}  // namespace orvex_platform
