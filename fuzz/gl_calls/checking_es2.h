// An OpenGL ES 2 that draws nothing and checks how it is called: the table
// of entry points the layer calls, filled with functions that keep the
// objects the layer makes (buffers with their contents, textures with their
// levels' sizes, shaders, programs) and end the process, naming the fault,
// when a call breaks ES 2's rules in a way that would read or write memory it
// should not (indices past the vertices, an image shorter than its size, an
// unknown object, ...). For the fuzz target: fast, and no driver in the way.
#pragma once

namespace orvex_fuzz {

// Fills orvex_gl's table with the checking functions and forgets every
// object made so far.
void use_checking_es2();

}  // namespace orvex_fuzz
