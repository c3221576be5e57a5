// A user at a second connection to the X server, on a thread of its own,
// while the program's thread waits in a message box.
#pragma once

#include "tests/x11/x11_fixture.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace orvex_test {

// Waits for the box (a window with the caption, shown and holding the
// focus) for up to ten seconds, then acts on it.
class BoxUser {
public:
    BoxUser(std::string caption, std::function<void(Display*, ::Window)> act)
        : caption_(std::move(caption)), act_(std::move(act)), thread_([this] { run(); }) {}
    ~BoxUser() { thread_.join(); }
    BoxUser(const BoxUser&) = delete;
    BoxUser& operator=(const BoxUser&) = delete;
    bool saw_box() const { return saw_; }
    std::string title() const { return title_; }

private:
    void run();

    std::string caption_;
    std::function<void(Display*, ::Window)> act_;
    std::atomic<bool> saw_{false};
    std::string title_;
    std::thread thread_;
};

}  // namespace orvex_test
