// A program run through the shell as a user runs it: its exit status, and
// what it wrote on stdout and on stderr, each on its own.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_path.h"

namespace orvex_test {

struct ProgramOutcome {
    int status = -1;  // -1: it did not end by itself
    std::string out, err;
};

inline std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the shell command `command` (its stderr redirected by this function).
inline ProgramOutcome run_program(const std::string& command) {
    const std::string err_file = scratch_path("program_run_stderr.txt");
    ProgramOutcome o;
    FILE* p = popen((command + " 2>" + err_file).c_str(), "r");
    if (!p) return o;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) o.out += buf;
    const int status = pclose(p);
    if (WIFEXITED(status)) o.status = WEXITSTATUS(status);
    o.err = file_text(err_file);
    std::remove(err_file.c_str());
    return o;
}

}  // namespace orvex_test
