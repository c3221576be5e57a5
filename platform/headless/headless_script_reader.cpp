// A headless script's text read into its commands (headless_script.h).
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "platform/core/driver_services.h"
#include "platform/headless/headless_script.h"
#include "platform/headless/headless_script_hooks.h"

namespace orvex_headless {

namespace {

// Frame numbers and co-ordinates a script may name.
constexpr int kMaxFrame = 100000000;
// The largest magnitude a move, click or drag co-ordinate may have, in either sign.
constexpr int kMaxCoordinate = 100000;
constexpr int kMinScreen = 16, kMaxScreen = 16384;

struct NamedKey {
    const char* name;
    unsigned vk;
};
// Names are lower case because key_named lowers its input before comparing. Letters, digits and f1
// to f12 are handled apart from this table.
constexpr NamedKey kNamedKeys[] = {
    {"escape", VK_ESCAPE}, {"enter", VK_RETURN},   {"space", VK_SPACE},   {"tab", VK_TAB},
    {"backspace", VK_BACK}, {"delete", VK_DELETE}, {"insert", VK_INSERT}, {"home", VK_HOME},
    {"end", VK_END},       {"pageup", VK_PRIOR},   {"pagedown", VK_NEXT}, {"left", VK_LEFT},
    {"right", VK_RIGHT},   {"up", VK_UP},          {"down", VK_DOWN},     {"shift", VK_SHIFT},
    {"ctrl", VK_CONTROL},  {"alt", VK_MENU},
};
constexpr const char* kButtons[] = {"left", "right", "middle"};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The whole text must be one decimal number within [low, high]. "12" passes; "12a", "", "+5" and
// values beyond int fail. A leading minus is accepted, so "-5" passes when low allows it.
bool whole_number(const std::string& text, int low, int high, int& out) {
    int v = 0;
    const char* end = text.data() + text.size();
    const auto [at, failed] = std::from_chars(text.data(), end, v);
    if (failed != std::errc() || at != end || v < low || v > high) return false;
    out = v;
    return true;
}

// Splits at the first separator: "10,20" gives 10 and 20, while "10,20,30" fails because "20,30"
// is not a whole number.
bool number_pair(const std::string& text, char separator, int low, int high, int& a, int& b) {
    const auto at = text.find(separator);
    return at != std::string::npos && whole_number(text.substr(0, at), low, high, a) &&
           whole_number(text.substr(at + 1), low, high, b);
}

// A single letter or digit gives its upper-case character code as the virtual key ("a" gives 'A').
// That check comes first, so "f" alone is the F key and not a function key; "f5" gives VK_F1 + 4.
bool key_named(const std::string& name, unsigned& vk) {
    const std::string n = lower(name);
    if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0]))) {
        vk = static_cast<unsigned>(std::toupper(static_cast<unsigned char>(n[0])));
        return true;
    }
    for (const NamedKey& k : kNamedKeys)
        if (n == k.name) {
            vk = k.vk;
            return true;
        }
    int f = 0;
    if (n.size() >= 2 && n[0] == 'f' && whole_number(n.substr(1), 1, 12, f)) {
        vk = static_cast<unsigned>(VK_F1 + f - 1);
        return true;
    }
    return false;
}

// On no match, button is left untouched.
bool button_named(const std::string& name, int& button) {
    for (int b = 0; b < 3; ++b)
        if (lower(name) == kButtons[b]) {
            button = b;
            return true;
        }
    return false;
}

// Matches the name against the answer word of every button of every box type from MB_OK to
// MB_CANCELTRYCONTINUE, so the accepted words are those of the platform's labels, and the first
// match gives the id.
bool answer_named(const std::string& name, int& id) {
    for (UINT type = MB_OK; type <= MB_CANCELTRYCONTINUE; ++type)
        for (const orvex_platform::MessageBoxButton& b : orvex_platform::message_box_buttons(type))
            if (lower(name) == script_hooks::answer_word(b.label)) {
                id = b.id;
                return true;
            }
    return false;
}

// One command's words, and what is wrong with it.
class Command {
public:
    // Splits at whitespace and records where each word starts, so rest() can return text as
    // written, inner blanks included.
    explicit Command(const std::string& text) {
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            const std::size_t start = i;
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (i > start) {
                words_.push_back(text.substr(start, i - start));
                starts_.push_back(start);
            }
        }
        text_ = text;
    }
    bool empty() const { return words_.empty(); }
    std::size_t size() const { return words_.size(); }
    const std::string& operator[](std::size_t i) const { return words_[i]; }
    // The text from word i to the end, as written.
    std::string rest(std::size_t i) const {
        std::string s = text_.substr(starts_[i]);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
        return s;
    }

private:
    std::string text_;
    std::vector<std::string> words_;
    std::vector<std::size_t> starts_;
};

// Reads an action's words (after "at F"); empty when they make one, else
// what is wrong.
std::string read_action(const Command& c, std::size_t first, ScriptAction& a) {
    const std::string verb = lower(c[first]);
    // The number of words after the verb.
    const std::size_t args = c.size() - first - 1;
    auto arg = [&](std::size_t k) -> const std::string& { return c[first + 1 + k]; };
    const std::string point_usage = "\"" + verb + "\" takes X,Y";
    if (verb == "key" || verb == "keydown" || verb == "keyup") {
        a.kind = verb == "key"       ? ScriptAction::Kind::key_press
                 : verb == "keydown" ? ScriptAction::Kind::key_down
                                     : ScriptAction::Kind::key_up;
        if (args != 1) return "\"" + verb + "\" takes one key";
        if (!key_named(arg(0), a.key)) return "\"" + arg(0) + "\" is not a key";
        return {};
    }
    if (verb == "move") {
        a.kind = ScriptAction::Kind::move;
        if (args != 1 || !number_pair(arg(0), ',', -kMaxCoordinate, kMaxCoordinate, a.x, a.y)) return point_usage;
        return {};
    }
    if (verb == "press" || verb == "release") {
        a.kind = verb == "press" ? ScriptAction::Kind::press : ScriptAction::Kind::release;
        // With no button named, a.button keeps its default of 0, the left button.
        if (args > 1 || (args == 1 && !button_named(arg(0), a.button)))
            return "\"" + verb + "\" takes left, right or middle";
        return {};
    }
    if (verb == "click") {
        a.kind = ScriptAction::Kind::click;
        // With two words, the first must name a button; in both forms, the last word is the point.
        if (args == 2 && !button_named(arg(0), a.button)) return "\"" + arg(0) + "\" is not left, right or middle";
        if ((args != 1 && args != 2) || !number_pair(arg(args - 1), ',', -kMaxCoordinate, kMaxCoordinate, a.x, a.y))
            return "\"click\" takes [left|right|middle] X,Y";
        return {};
    }
    if (verb == "drag") {
        a.kind = ScriptAction::Kind::drag;
        if (args != 2 || !button_named(arg(0), a.button) ||
            !number_pair(arg(1), ',', -kMaxCoordinate, kMaxCoordinate, a.x, a.y))
            return "\"drag\" takes left|right|middle DX,DY";
        return {};
    }
    if (verb == "close") {
        a.kind = ScriptAction::Kind::close;
        if (args != 0) return "\"close\" takes nothing";
        return {};
    }
    if (verb == "png") {
        a.kind = ScriptAction::Kind::png;
        if (args == 0) return "\"png\" takes a file name";
        // The file name is the rest of the command, so it may hold blanks ("out 1.png"). It cannot
        // hold ';' or '#', because those split or cut the line earlier.
        a.file = c.rest(first + 1);
        return {};
    }
    return "\"" + c[first] + "\" is not an action (key, keydown, keyup, move, press, release, click, drag, close, png)";
}

// Reads one command into the script; empty when it is one, else what is wrong.
std::string read_command(const Command& c, Script& s) {
    const std::string verb = lower(c[0]);
    if (verb == "screen") {
        // Lowered so that "640X480" is read like "640x480".
        if (c.size() != 2 || !number_pair(lower(c[1]), 'x', kMinScreen, kMaxScreen, s.screen_width, s.screen_height))
            return "\"screen\" takes WxH, each from 16 to 16384";
        return {};
    }
    if (verb == "answer") {
        int id = 0;
        if (c.size() != 2 || !answer_named(c[1], id))
            return "\"answer\" takes one of ok, cancel, yes, no, abort, retry, ignore, try, continue";
        // Each answer command appends an answer; boxes take them in that order.
        s.answers.push_back(id);
        return {};
    }
    if (verb == "end") {
        if (c.size() != 2 || !whole_number(c[1], 1, kMaxFrame, s.end_frame))
            return "\"end\" takes a frame number from 1 to " + std::to_string(kMaxFrame);
        return {};
    }
    if (verb == "at") {
        if (c.size() < 3) return "\"at\" takes a frame and an action";
        ScriptAction a;
        // "end" stands in for the frame number; it is allowed only with png, which is stored as
        // frame -1.
        const bool at_end = lower(c[1]) == "end";
        if (!at_end && !whole_number(c[1], 0, kMaxFrame, a.frame))
            return "\"" + c[1] + "\" is not a frame number (0 to " + std::to_string(kMaxFrame) + ") or end";
        if (std::string why = read_action(c, 2, a); !why.empty()) return why;
        if (at_end) {
            if (a.kind != ScriptAction::Kind::png) return "at end, only \"png\": the program has ended";
            a.frame = -1;
        } else if (a.frame == 0 && a.kind != ScriptAction::Kind::key_press && a.kind != ScriptAction::Kind::key_down &&
                   a.kind != ScriptAction::Kind::key_up) {
            return "at 0 there is no window yet: only keys (key, keydown, keyup)";
        }
        s.actions.push_back(a);
        return {};
    }
    return "\"" + c[0] + "\" is not a command (screen, answer, at, end)";
}

}  // namespace

// Stops at the first blank and drops '&': "&Try Again" gives "try", and "OK" gives "ok".
std::string script_hooks::answer_word(const char* label) {
    std::string word;
    for (const char* c = label; *c && *c != ' '; ++c)
        if (*c != '&') word += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return word;
}

bool read_script(std::string_view text, Script& out, std::string& error) {
    Script s;
    int line_number = 0;
    std::size_t at = 0;
    // Uses <= so that the text after the last newline is read as a final line even when it is
    // empty. An empty piece makes no command, so a trailing newline is harmless. Lines count from
    // 1.
    while (at <= text.size()) {
        ++line_number;
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(at, end - at));
        at = end + 1;
        // The comment is cut before the line is split at ';', so a ';' after '#' is part of the
        // comment.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::size_t from = 0;
        // Uses <= for the same reason: the piece after the last ';' is read too, and empty pieces
        // are skipped.
        while (from <= line.size()) {
            std::size_t semicolon = line.find(';', from);
            if (semicolon == std::string::npos) semicolon = line.size();
            const std::string text_of_command = line.substr(from, semicolon - from);
            from = semicolon + 1;
            const Command c(text_of_command);
            if (c.empty()) continue;
            if (std::string why = read_command(c, s); !why.empty()) {
                // The message quotes the whole command, trimmed at its end, after the line number.
                error = "line " + std::to_string(line_number) + ", \"" + c.rest(0) + "\": " + why;
                return false;
            }
        }
    }
    // out is assigned only on success, so a failed read leaves the caller's script as it was.
    out = std::move(s);
    return true;
}

}  // namespace orvex_headless
