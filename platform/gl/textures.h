// The texture the context draws with, made ready in ES 2.
#pragma once

#include <GL/gl.h>

#include "platform/gl/texture_object.h"

namespace orvex_gl {

struct Context;

struct TextureInEffect {
    Sampling sampling = Sampling::none;
    BaseFormat base = BaseFormat::rgba;
    bool repeat_s = false;  // for padded sampling: s repeats, else clamps
    bool repeat_t = false;
    GLsizei width = 0;  // level 0
    GLsizei height = 0;
};

// The bound texture as drawing uses it: none when 2D texturing is off or
// the texture is incomplete.
TextureInEffect texture_in_effect(const Context& c);

// Sends what changed of the bound texture to its ES 2 texture and binds it.
void prepare_texture_for_drawing(Context& c, const TextureInEffect& use);

// Deletes the ES 2 textures of every texture object (the context is current).
void release_textures(Context& c);

}  // namespace orvex_gl
