// Kernel services: tick count, module handle, movable global memory.
#include "platform/core/support/kernel.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/support/call_log.h"
#include "platform/core/support/handle_table.h"
#include "platform/core/support/last_error.h"
#include "platform/platform_control.h"
#include "platform/win32.h"

using namespace orvex_platform;

namespace {
struct GlobalBlock {
    std::vector<unsigned char> bytes;
    int locks = 0;
    bool moveable = false;
};
HandleTable<GlobalBlock>& blocks() {
    static HandleTable<GlobalBlock> t;
    return t;
}
// Far beyond what any caller here asks for; larger requests fail as on a
// machine without the memory. 16 GiB, or half the address space where that
// is smaller (WebAssembly's 32 bits).
constexpr SIZE_T kLargestBlock = static_cast<SIZE_T>(
    std::min<std::uint64_t>(std::uint64_t{1} << 34, std::numeric_limits<SIZE_T>::max() / 2));

bool resize(GlobalBlock& b, SIZE_T bytes) {
    if (bytes > kLargestBlock) return false;
    try {
        b.bytes.resize(bytes == 0 ? 1 : bytes, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

GlobalBlock* checked_block(HGLOBAL mem) {
    GlobalBlock* b = blocks().find(mem);
    if (!b) set_last_error(ERROR_INVALID_HANDLE);
    return b;
}
}  // namespace

std::size_t orvex_platform::global_block_count() { return blocks().size(); }

DWORD WINAPI GetTickCount() {
    ORVEX_API();
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

HMODULE WINAPI GetModuleHandleA(LPCSTR module_name) {
    ORVEX_API(module_name);
    // The program's own module; other modules are not known here.
    if (module_name) return failed(ERROR_MOD_NOT_FOUND, HMODULE{});
    return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x400000));
}

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
    ORVEX_API(flags, bytes);
    if (failure_injected(Failure::global_alloc)) return failed(ERROR_NOT_ENOUGH_MEMORY, HGLOBAL{});
    auto b = std::make_unique<GlobalBlock>();
    b->moveable = (flags & GMEM_MOVEABLE) != 0;
    if (!resize(*b, bytes)) return failed(ERROR_NOT_ENOUGH_MEMORY, HGLOBAL{});
    HGLOBAL mem = blocks().add<HGLOBAL>(HandleKind::global_memory, std::move(b));
    return mem ? mem : failed(ERROR_NOT_ENOUGH_MEMORY, HGLOBAL{});
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags) {
    ORVEX_API(mem, bytes, flags);
    if (failure_injected(Failure::global_realloc)) return failed(ERROR_NOT_ENOUGH_MEMORY, HGLOBAL{});
    GlobalBlock* b = checked_block(mem);
    if (!b) return nullptr;
    // A locked block may move only when the caller allows it.
    if (b->locks > 0 && !(flags & GMEM_MOVEABLE) && bytes > b->bytes.size())
        return failed(ERROR_NOT_ENOUGH_MEMORY, HGLOBAL{});
    if (!resize(*b, bytes)) return failed(ERROR_NOT_ENOUGH_MEMORY, HGLOBAL{});
    return mem;
}

LPVOID WINAPI GlobalLock(HGLOBAL mem) {
    ORVEX_API(mem);
    GlobalBlock* b = checked_block(mem);
    if (!b) return nullptr;
    ++b->locks;
    return b->bytes.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL mem) {
    ORVEX_API(mem);
    GlobalBlock* b = checked_block(mem);
    if (!b) return FALSE;
    if (b->locks == 0) return failed(ERROR_NOT_LOCKED, FALSE);
    --b->locks;
    if (b->locks > 0) return TRUE;
    // Unlocked now: FALSE, and as Windows says so, no error.
    set_last_error(ERROR_SUCCESS);
    return FALSE;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL mem) {
    ORVEX_API(mem);
    if (!blocks().take(mem)) return failed(ERROR_INVALID_HANDLE, mem);
    return nullptr;
}

SIZE_T WINAPI GlobalSize(HGLOBAL mem) {
    ORVEX_API(mem);
    GlobalBlock* b = checked_block(mem);
    return b ? b->bytes.size() : 0;
}
