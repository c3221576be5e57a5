// Message boxes are modal and shown by the display driver. A box that cannot
// be shown (the headless display without a scripted answer, or a display
// that failed to make it) answers 0 and is not lost: its caption and text go
// to stderr. So does an MB_OK box (an OK button alone) when it is what finds
// that there is no display at all, just before the line that ends the
// program; a box of more buttons (MB_YESNO, ...) is not repeated there, as
// the program ends without an answer and that line says why.
#include <algorithm>
#include <cstdio>

#include "platform/core/driver.h"
#include "platform/core/driver_services.h"
#include "platform/core/support/call_log.h"

namespace orvex_platform {

std::vector<MessageBoxButton> message_box_buttons(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
        case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
        case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
        case MB_CANCELTRYCONTINUE: return {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "&Try Again"}, {IDCONTINUE, "&Continue"}};
        default: return {{IDOK, "OK"}};
    }
}

std::size_t message_box_first_focus(UINT type) {
    return std::min<std::size_t>((type & MB_DEFMASK) / MB_DEFBUTTON2, message_box_buttons(type).size() - 1);
}

int message_box_escape_answer(UINT type) {
    const std::vector<MessageBoxButton> buttons = message_box_buttons(type);
    for (const MessageBoxButton& b : buttons)
        if (b.id == IDCANCEL) return IDCANCEL;
    return buttons.size() == 1 && buttons[0].id == IDOK ? IDOK : 0;
}

MessageBoxIcon message_box_icon(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND: return MessageBoxIcon::error;
        case MB_ICONQUESTION: return MessageBoxIcon::question;
        case MB_ICONEXCLAMATION: return MessageBoxIcon::warning;
        case MB_ICONASTERISK: return MessageBoxIcon::information;
        default: return MessageBoxIcon::none;
    }
}

}  // namespace orvex_platform

using namespace orvex_platform;

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    ORVEX_API(owner, text, caption, type);
    if (owner && !find_window(owner)) owner = nullptr;
    const std::string shown_text = safe_string(text);
    const std::string shown_caption = caption ? std::string(caption) : std::string("Error");
    const std::string line = "orvex: message box \"" + shown_caption + "\": " + shown_text;
    if ((type & MB_TYPEMASK) == MB_OK) set_line_before_display_failure(line);
    Driver& shown_by = driver();
    set_line_before_display_failure({});
    const int answer = shown_by.message_box(owner, shown_text, shown_caption, type);
    if (answer == 0) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
    return answer;
}
