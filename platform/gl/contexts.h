// The layer's contexts, one for each OpenGL ES 2 context the platform makes.
//
// The platform names each context by a key of its own (its EGL context) and
// tells the layer what happens to it; the layer keeps the OpenGL 1.1 state of
// each and draws into whichever is current. Without a current context every
// OpenGL call does nothing, as with a desktop library.
#pragma once

namespace orvex_gl {

// A new context of the layer for `key`, not current yet. A key already in
// use keeps its context.
void create_context(const void* key);

// Forgets the context of `key`. When it is current its ES 2 objects are
// deleted first and no context is current afterwards; otherwise the ES 2
// context they belong to is about to go and takes them along.
void destroy_context(const void* key);

// Sends the drawing the current context has gathered to ES 2. Called before
// the ES 2 context is released or its surface presented.
void flush_current();

// The ES 2 context of `key` has just been made current (null: none is). A key
// without a context of the layer makes none current.
void make_current(const void* key);

// Whether a context of the layer is current.
bool has_current_context();

// Whether contexts made current from now on may use ES 2's own sampling of
// textures whose sizes are not powers of two, where the implementation
// repeats and mipmaps them (GL_OES_texture_npot); on by default. Off, they
// draw as on an implementation without, as WebGL 1.
void use_any_size_textures(bool allowed);

}  // namespace orvex_gl
