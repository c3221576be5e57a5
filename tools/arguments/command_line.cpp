/*
 * Walks argv once from argv[1] in order, sorting each word into help, an operand or an option, and
 * hands an option's value to its take function as soon as that option is met. Effects of earlier
 * options have therefore already happened when a later word is refused. read_or_exit turns the
 * Reading into an exit or the operands, and refuse prints the reason and usage and exits with
 * status 2.
 */
#include "tools/arguments/command_line.h"

#include <cstdio>
#include <cstdlib>

namespace orvex_arguments {

namespace {

bool is_help(const std::string& a) { return a == "--help" || a == "-h"; }

// An option's word: "-" followed by anything ("-" alone is an operand, as
// it often names standard input or output).
bool looks_like_option(const std::string& a) { return a.size() > 1 && a[0] == '-'; }

const Option* find_option(const CommandLine& line, const std::string& name) {
    for (const Option& o : line.options)
        if (o.name == name) return &o;
    return nullptr;
}

}  // namespace

Reading read_command_line(const CommandLine& line, int argc, const char* const* argv) {
    Reading r;
    // The refusal keeps the operands read so far in the returned copy.
    auto refuse_with = [&](std::string reason) {
        r.outcome = Reading::refused;
        r.reason = std::move(reason);
        return r;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The first decisive word wins: "--bad -h" is refused as an unknown option, while "-h
        // --bad" gives help.
        if (is_help(a)) {
            r.outcome = Reading::help;
            return r;
        }
        if (!looks_like_option(a)) {
            // With most_operands 1, "a b" is refused at "b" as "unexpected argument b".
            if (r.operands.size() == line.most_operands) return refuse_with("unexpected argument " + a);
            r.operands.push_back(a);
            continue;
        }
        // The name ends at the first '=': "--frames=5" gives "--frames" and the value "5", and
        // "--frames=" passes an empty value.
        const auto equals = a.find('=');
        const std::string name = a.substr(0, equals);
        const Option* o = find_option(line, name);
        if (!o) return refuse_with("unknown option " + name);
        std::string why;
        if (o->flag) {
            if (equals != std::string::npos) return refuse_with(name + " takes no value");
            why = o->take({});
        } else if (equals != std::string::npos) {
            why = o->take(a.substr(equals + 1));
        } else {
            if (i + 1 >= argc) return refuse_with("missing value for " + name);
            // The next word is taken as the value whatever it looks like, so "--out --help" gives
            // --out the value "--help".
            why = o->take(argv[++i]);
        }
        if (!why.empty()) return refuse_with(why);
    }
    // Too few operands is found only after every word, so an option's own refusal is reported
    // first.
    if (r.operands.size() < line.least_operands) return refuse_with(line.missing_operands);
    return r;
}

std::vector<std::string> read_or_exit(const CommandLine& line, int argc, const char* const* argv) {
    Reading r = read_command_line(line, argc, argv);
    if (r.outcome == Reading::help) {
        std::fputs(line.usage.c_str(), stdout);
        std::exit(0);
    }
    if (r.outcome == Reading::refused) refuse(line, r.reason);
    return std::move(r.operands);
}

void refuse(const CommandLine& line, const std::string& reason) {
    // Flushing first keeps earlier stdout output ahead of the refusal.
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n%s", line.program.c_str(), reason.c_str(), line.usage.c_str());
    std::exit(2);
}

}  // namespace orvex_arguments
