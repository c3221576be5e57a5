// The web display driver: a program's windows as elements of a web page,
// its rendering contexts WebGL contexts on their canvases, its input the
// page's events, its message boxes dialogs in the page (web_display.js).
#pragma once

#include <memory>
#include <string>

namespace orvex_platform {
class Driver;
}

namespace orvex_web {

// Opens the driver, for the platform's driver table (it always opens).
std::unique_ptr<orvex_platform::Driver> open_driver(std::string& why_not);

}  // namespace orvex_web
