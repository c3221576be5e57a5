// Fuzz target: the OpenGL 1.1 layer driven by call streams read from the
// input (tools/gl_compare/call_stream.h): any function of the layer, any
// arguments, valid and invalid calls mixed, inside and outside glBegin/glEnd
// and display lists. ES 2 underneath is one that checks how the layer calls
// it (checking_es2.h). Besides the sanitizers' checks, after every call the
// layer's state must hold together (orvex_gl::state_problem); each input
// starts with a fresh context.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/gl_calls/checking_es2.h"
#include "platform/gl/consistency.h"
#include "platform/gl/context.h"
#include "platform/gl/contexts.h"
#include "tools/gl_compare/call_stream.h"

namespace {

int context_key;

void check(const char* after) {
    const std::string problem = orvex_gl::state_problem();
    if (problem.empty()) return;
    std::fprintf(stderr, "after %s: %s\n", after, problem.c_str());
    std::abort();
}

// The layer's own pixel-store settings, for what the next call reaches.
void follow_layer(orvex_gl_compare::StreamPlayer& player) {
    const orvex_gl::Context* c = orvex_gl::current_context();
    auto copy = [](const orvex_gl::PixelStore& from, orvex_gl_compare::PixelStoreState& to) {
        to = {from.alignment, from.row_length, from.skip_rows, from.skip_pixels};
    };
    copy(c->unpack, player.stores.unpack);
    copy(c->pack, player.stores.pack);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvex_fuzz::use_checking_es2();
    orvex_gl::create_context(&context_key);
    orvex_gl::make_current(&context_key);
    {
        orvex_gl_compare::StreamPlayer player(orvex_gl_compare::layer_api(), std::size_t{1} << 20);
        player.level_size = [](GLint level, GLsizei& w, GLsizei& h) {
            const orvex_gl::Context* c = orvex_gl::current_context();
            if (level < 0 || level >= orvex_gl::kMaxTextureLevels) return false;
            const orvex_gl::TextureObject& t =
                c->texture_binding == 0 ? c->default_texture : *c->textures.at(c->texture_binding);
            w = t.levels[static_cast<std::size_t>(level)].width;
            h = t.levels[static_cast<std::size_t>(level)].height;
            return true;
        };
        player.play({data, size}, [&player](int number) {
            check(orvex_gl_compare::function_name(number));
            follow_layer(player);
        });
    }
    // What is still gathered is drawn, as at a swap.
    orvex_gl::flush_current();
    check("the final flush");
    orvex_gl::destroy_context(&context_key);
    return 0;
}
