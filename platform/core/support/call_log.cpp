/*
 * Keeps the log of platform operations and attaches each operation's last failure to the entry of
 * the call the program made. ORVEX_API builds an ApiScope at each operation's start, which raises
 * api_depth and, if it is the outermost, registers as running_call. note_failure stores codes in
 * that scope, and its destructor appends " -> error N" to its entry. ProgramCodeScope zeroes depth
 * and running call while the platform runs program code and restores both afterwards, so
 * operations the program calls from there are logged as outermost.
 */
#include "platform/core/support/call_log.h"

#include <vector>

#include "platform/platform_control.h"

namespace orvex_platform {

namespace {
bool g_enabled = false;
// Raised by clear_call_log, so a LoggedCall made before the clear no longer matches and never
// edits the new log.
std::size_t g_generation = 0;
std::vector<std::string>& entries() {
    static std::vector<std::string> list;
    return list;
}
// The outermost ApiScope under way, or null between operations.
ApiScope*& running_call() {
    static ApiScope* call = nullptr;
    return call;
}
}  // namespace

namespace detail {
// A pixel-format request is logged field by field.
void put(std::ostringstream& out, const PIXELFORMATDESCRIPTOR* p) {
    if (!p) {
        out << "null";
        return;
    }
    // The unary plus prints BYTE fields as numbers instead of characters.
    out << "{nSize=" << p->nSize << " nVersion=" << p->nVersion << " dwFlags=0x" << std::hex << p->dwFlags << std::dec
        << " iPixelType=" << +p->iPixelType << " cColorBits=" << +p->cColorBits << " cRedBits=" << +p->cRedBits
        << " cRedShift=" << +p->cRedShift << " cGreenBits=" << +p->cGreenBits << " cGreenShift=" << +p->cGreenShift
        << " cBlueBits=" << +p->cBlueBits << " cBlueShift=" << +p->cBlueShift << " cAlphaBits=" << +p->cAlphaBits
        << " cAlphaShift=" << +p->cAlphaShift << " cAccumBits=" << +p->cAccumBits
        << " cAccumRedBits=" << +p->cAccumRedBits << " cAccumGreenBits=" << +p->cAccumGreenBits
        << " cAccumBlueBits=" << +p->cAccumBlueBits << " cAccumAlphaBits=" << +p->cAccumAlphaBits
        << " cDepthBits=" << +p->cDepthBits << " cStencilBits=" << +p->cStencilBits
        << " cAuxBuffers=" << +p->cAuxBuffers << " iLayerType=" << +p->iLayerType << " bReserved=" << +p->bReserved
        << " dwLayerMask=" << p->dwLayerMask << " dwVisibleMask=" << p->dwVisibleMask
        << " dwDamageMask=" << p->dwDamageMask << "}";
}
}  // namespace detail

bool call_log_enabled() { return g_enabled; }
int& api_depth() {
    static int depth = 0;
    return depth;
}
LoggedCall append_call(std::string entry) {
    entries().push_back(std::move(entry));
    return LoggedCall{entries().size() - 1, g_generation, true};
}

ApiScope::ApiScope(LoggedCall entry)
    : entry_(entry), outermost_(api_depth() == 0) {
    ++api_depth();
    if (outermost_) running_call() = this;
}

ApiScope::~ApiScope() {
    --api_depth();
    if (!outermost_) return;
    running_call() = nullptr;
    auto& list = entries();
    // logged is false for calls made while the log was off, and the generation and index checks
    // skip entries that clear_call_log has removed.
    if (failed_ && entry_.logged && entry_.generation == g_generation && entry_.index < list.size())
        list[entry_.index] += " -> error " + std::to_string(failure_);
}

void note_failure(DWORD code) {
    // Each code overwrites the previous one, so the last failure is the one recorded.
    if (ApiScope* call = running_call()) {
        call->failed_ = true;
        call->failure_ = code;
    }
}

ProgramCodeScope::ProgramCodeScope() : saved_depth(api_depth()), saved_call(running_call()) {
    api_depth() = 0;
    running_call() = nullptr;
}

ProgramCodeScope::~ProgramCodeScope() {
    api_depth() = saved_depth;
    running_call() = saved_call;
}

void enable_call_log(bool on) { g_enabled = on; }

// A copy, so the caller's list does not change as later calls are logged.
std::vector<std::string> call_log() { return entries(); }
void clear_call_log() {
    entries().clear();
    ++g_generation;
}

}  // namespace orvex_platform
