/*
 * Turns a header's text into the names it declares at namespace scope, and reads identifiers and
 * entry names out of a Markdown page. declared_names first reduces the header to code with
 * code_only. It then walks that code one character at a time, cutting a declaration at each
 * top-level ';' and after each routine body's closing brace, and passes every piece to
 * declared_name. declared_name strips attributes and a template head, then tries ignored forms,
 * aliases and type definitions before treating the rest as a routine, a routine pointer or a
 * variable. The two page readers work line by line and share only identifier_char with the header
 * side.
 */
#include "tests/api/declared_names.h"

#include <cctype>
#include <regex>
#include <sstream>

namespace orvex_test {

namespace {

bool identifier_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The header without comments and preprocessor lines; string and character
// literals are kept as empty ones, so that nothing inside them is read as
// code.
std::string code_only(std::string_view in) {
    std::string out;
    bool line_start = true;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (line_start && c == '#') {
            // A preprocessor line, with its continuations.
            while (i < in.size() && in[i] != '\n') {
                // A backslash before a newline skips that newline too, so the directive's next
                // line is swallowed as well; one newline then stands for all of them.
                if (in[i] == '\\' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
                ++i;
            }
            out += '\n';
            continue;
        }
        // A line comment is dropped up to its newline, which is still written so that a '#' on the
        // next line is seen at a line start.
        if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            while (i < in.size() && in[i] != '\n') ++i;
            out += '\n';
            line_start = true;
            continue;
        }
        if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
            const std::size_t end = in.find("*/", i + 2);
            i = end == std::string_view::npos ? in.size() : end + 1;
            out += ' ';
            continue;
        }
        if (c == '"' || c == '\'') {
            // A backslash skips the character after it, so an escaped quote does not end the
            // literal; an unclosed literal runs to the end of the input.
            std::size_t j = i + 1;
            while (j < in.size() && in[j] != c) j += in[j] == '\\' ? 2 : 1;
            // Only the two quotes are kept: "a;b}" becomes "", so no ';' or brace inside a literal
            // splits or closes a declaration.
            out += c;
            out += c;
            i = j;
            line_start = false;
            continue;
        }
        out += c;
        if (c == '\n')
            line_start = true;
        else if (!std::isspace(static_cast<unsigned char>(c)))
            line_start = false;
    }
    return out;
}

std::string last_identifier(std::string_view s) {
    // Trailing spaces and punctuation are skipped before the last run of identifier characters is
    // taken: "int *count " gives "count"; text without identifier characters gives an empty
    // string.
    std::size_t end = s.size();
    while (end > 0 && !identifier_char(s[end - 1])) --end;
    std::size_t begin = end;
    while (begin > 0 && identifier_char(s[begin - 1])) --begin;
    return std::string(s.substr(begin, end - begin));
}

// The part of a declaration before the first of `stops` that stands outside
// every bracket, parenthesis and template argument list.
std::string_view before_outermost(std::string_view s, std::string_view stops) {
    // Angle brackets nest like the others, so "std::map<int, int> m = {}" with stops "=" passes
    // the comma and gives "std::map<int, int> m "; with no stop outside brackets the whole text
    // comes back.
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (depth == 0 && stops.find(c) != std::string_view::npos) return s.substr(0, i);
        if (c == '(' || c == '[' || c == '{' || c == '<') ++depth;
        if (c == ')' || c == ']' || c == '}' || c == '>') --depth;
    }
    return s;
}

// The name one namespace-scope declaration introduces; empty for those that
// introduce none (using-directives, static assertions).
std::string declared_name(std::string decl) {
    static const std::regex attributes(R"(\[\[[^\]]*\]\])");
    // Attributes become a space so the patterns anchored at the start still see the keyword:
    // "[[nodiscard]] int f()" reads as " int f()".
    decl = std::regex_replace(decl, attributes, " ");
    // A template's parameter list.
    static const std::regex template_head(R"(^\s*template\s*<)");
    std::smatch m;
    if (std::regex_search(decl, m, template_head)) {
        std::size_t i = static_cast<std::size_t>(m.length(0));
        // Counting starts at 1 for the '<' already matched; the loop ends one past the matching
        // '>', so "template <typename T> T max(T, T)" keeps " T max(T, T)".
        for (int depth = 1; i < decl.size() && depth > 0; ++i) {
            if (decl[i] == '<') ++depth;
            if (decl[i] == '>') --depth;
        }
        decl.erase(0, i);
    }
    static const std::regex ignored(R"(^\s*(using\s+namespace|static_assert)\b)");
    if (std::regex_search(decl, ignored)) return {};
    static const std::regex alias(R"(^\s*using\s+(\w+)\s*=)");
    if (std::regex_search(decl, m, alias)) return m[1];
    static const std::regex type(R"(^\s*(struct|class|union|enum(\s+class|\s+struct)?)\s+(\w+))");
    if (std::regex_search(decl, m, type)) {
        // A forward declaration only names a type declared elsewhere.
        if (decl.find('{') == std::string::npos) return {};
        // Group 3 is the type's name, after any class or struct that follows enum: "enum class
        // Mode : int { a }" gives "Mode".
        return m[3];
    }

    // A routine or a variable: cut off the initializer and the body.
    const std::string head(before_outermost(decl, "={"));
    const std::size_t paren = before_outermost(head, "(").size();
    if (paren < head.size()) {
        // "void (*NAME)(...)" and "R (CALLBACK* NAME)(...)" declare a routine pointer.
        std::size_t close = head.find(')', paren);
        // The text between the first top-level '(' and the next ')': for "void (*on_exit)(int)" it
        // is "*on_exit", which the pattern turns into "on_exit"; for "int area(int w)" it does not
        // match and "area" is taken instead.
        const std::string group = head.substr(paren + 1, close == std::string::npos ? std::string::npos : close - paren - 1);
        static const std::regex pointer(R"(^\s*(\w+\s*)?\*\s*(\w+)\s*$)");
        if (std::regex_search(group, m, pointer)) return m[2];
        return last_identifier(std::string_view(head).substr(0, paren));
    }
    return last_identifier(before_outermost(head, "["));
}

}  // namespace

std::vector<std::string> declared_names(std::string_view header) {
    const std::string code = code_only(header);
    std::vector<std::string> names;
    std::string decl;
    int depth = 0;       // brackets open inside the current declaration
    int namespaces = 0;  // namespace blocks open around it
    static const std::regex namespace_head(R"(^\s*(inline\s+)?namespace(\s+[\w:]+)?\s*$)");
    // A declaration starting with one of these keywords is not finished at its closing brace, so
    // "struct S { } s;" stays one declaration up to its ';'.
    static const std::regex routine_body(R"(^\s*(struct|class|union|enum)\b)");
    auto finish = [&] {
        if (const std::string name = declared_name(decl); !name.empty()) names.push_back(name);
        decl.clear();
    };
    for (const char c : code) {
        if (depth == 0) {
            // The namespace's brace enters neither decl nor depth, so the declarations inside it
            // are read at depth 0 like those outside.
            if (c == '{' && std::regex_search(decl, namespace_head)) {
                ++namespaces;
                decl.clear();
                continue;
            }
            if (c == '}') {  // the end of a namespace block
                if (namespaces > 0) --namespaces;
                decl.clear();
                continue;
            }
            if (c == ';') {
                finish();
                continue;
            }
        }
        // Inside brackets every character, ';' included, is gathered, so class members and
        // statements in a routine body never end a declaration of their own.
        decl += c;
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') {
            --depth;
            // A routine's body ends its definition; a class body is followed by ';'.
            if (depth == 0 && c == '}' && !std::regex_search(decl, routine_body)) finish();
        }
    }
    return names;
}

std::set<std::string> documented_identifiers(std::string_view page) {
    std::set<std::string> found;
    bool fenced = false;
    std::size_t pos = 0;
    while (pos < page.size()) {
        std::size_t end = page.find('\n', pos);
        if (end == std::string_view::npos) end = page.size();
        const std::string_view line = page.substr(pos, end - pos);
        pos = end + 1;
        // A line whose first non-blank text is ``` opens or closes a fenced block; the fence line
        // itself is never read for spans.
        if (line.find("```") != std::string_view::npos && line.find_first_not_of(" \t") == line.find("```")) {
            fenced = !fenced;
            continue;
        }
        if (fenced) continue;
        for (std::size_t open = line.find('`'); open != std::string_view::npos;) {
            const std::size_t close = line.find('`', open + 1);
            if (close == std::string_view::npos) break;
            const std::string_view span = line.substr(open + 1, close - open - 1);
            // Every run of identifier characters in the span counts, digit-only runs too:
            // "`orvex::OPEN(path)`" adds "orvex", "OPEN" and "path".
            for (std::size_t i = 0; i < span.size();) {
                if (!identifier_char(span[i])) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < span.size() && identifier_char(span[j])) ++j;
                found.insert(std::string(span.substr(i, j - i)));
                i = j;
            }
            open = line.find('`', close + 1);
        }
    }
    return found;
}

std::vector<std::string> entry_names(std::string_view page) {
    std::vector<std::string> names;
    // A list item marked '-' or '*' whose text starts with a code span; the capture is the span's
    // first identifier, so "- `orvex::OPEN(path)`: ..." gives "orvex" and "- `OPEN(path)`" gives
    // "OPEN".
    static const std::regex entry(R"(^\s*[-*]\s+`([A-Za-z_]\w*))");
    std::stringstream lines{std::string(page)};
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, entry)) names.push_back(m[1]);
    }
    return names;
}

}  // namespace orvex_test
