// Paths in the temporary directory that no other process uses: the test
// programs of other builds may run beside these, with the same file names.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace orvex_test {

inline std::string scratch_path(const std::string& name) {
    return testing::TempDir() + std::to_string(::getpid()) + "-" + name;
}

}  // namespace orvex_test
