// Which display driver runs: the one a test or tool chose, else the one
// ORVEX_DRIVER names, else the automatic one of the driver table. A program
// that cannot have the display it asked for ends here, saying why.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/driver.h"
#include "platform/core/driver_services.h"
#include "platform/platform_control.h"

namespace orvex_platform {

namespace {
// By choose_driver, empty: none. Held by a function so that a program may
// choose while its own globals are made, before this file's are.
std::string& chosen() {
    static std::string name;
    return name;
}
std::string g_line_before_failure;
std::unique_ptr<Driver>& instance() {
    static std::unique_ptr<Driver> d;
    return d;
}

// "headless or x11": the table's names as a message lists them.
std::string driver_names() {
    std::string names;
    const std::size_t n = orvex_driver_table.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) names += i + 1 == n ? " or " : ", ";
        names += orvex_driver_table[i].name;
    }
    return names;
}

const DriverEntry* entry_named(const std::string& name) {
    for (const DriverEntry& e : orvex_driver_table)
        if (name == e.name) return &e;
    return nullptr;
}

// The first automatic driver this build has, else the first it lacks (whose
// opening then says so).
const DriverEntry* automatic_entry() {
    const DriverEntry* lacking = nullptr;
    for (const DriverEntry& e : orvex_driver_table) {
        if (!e.automatic) continue;
        if (e.open) return &e;
        if (!lacking) lacking = &e;
    }
    return lacking;
}

// `by_environment`: whether ORVEX_DRIVER named it.
const DriverEntry& chosen_entry(bool& by_environment) {
    by_environment = false;
    if (!chosen().empty()) {
        if (const DriverEntry* e = entry_named(chosen())) return *e;
        fatal_display_error("there is no driver \"" + chosen() + "\"; there are " + driver_names() + ".");
    }
    // Unset or empty: no choice.
    const char* v = std::getenv("ORVEX_DRIVER");
    if (v && *v) {
        by_environment = true;
        if (const DriverEntry* e = entry_named(v)) return *e;
        fatal_display_error(std::string("ORVEX_DRIVER is \"") + v + "\"; it takes " + driver_names() + ".");
    }
    if (const DriverEntry* e = automatic_entry()) return *e;
    fatal_display_error("this build has no display driver.");
}

[[noreturn]] void no_display(const std::string& what_failed) {
    fatal_display_error("no display: " + what_failed +
                        ". Without a display, a program that gives itself its input (a test, a snapshot"
                        " tool) runs with ORVEX_DRIVER=headless; grass-snapshot draws the grass scene.");
}

std::unique_ptr<Driver> open(const DriverEntry& e) {
    if (!e.open) no_display(std::string("this build has no ") + e.title + " driver");
    std::string why_not;
    std::unique_ptr<Driver> d = e.open(why_not);
    if (!d) no_display(why_not);
    return d;
}
}  // namespace

void set_line_before_display_failure(std::string line) { g_line_before_failure = std::move(line); }

void fatal_display_error(const std::string& why) {
    std::fflush(stdout);
    if (!g_line_before_failure.empty()) std::fprintf(stderr, "%s\n", g_line_before_failure.c_str());
    std::fprintf(stderr, "orvex: %s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_DISPLAY_UNAVAILABLE);
}

void display_lost(const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "orvex: %s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_DISPLAY_LOST);
}

void choose_driver(const char* name) { chosen() = name ? name : ""; }

Driver& driver() {
    auto& d = instance();
    if (!d) {
        bool by_environment = false;
        d = open(chosen_entry(by_environment));
        d->started(by_environment);
    }
    return *d;
}

const char* driver_name() { return driver().name(); }

}  // namespace orvex_platform
