// Cases run through the layer and through the desktop library in fresh
// contexts, and what they drew and raised.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tools/gl_compare/side_by_side.h"

namespace orvex_test {

using orvex_gl_compare::GlApi;
using orvex_gl_compare::Picture;

// What a drawing left on each side (0 the desktop library, 1 the layer): its
// picture and the error glGetError then gave.
struct Drawn {
    Picture picture[2];
    GLenum error[2] = {GL_NO_ERROR, GL_NO_ERROR};
};

// Draws on both sides, each in a fresh context with a surface of the size.
// Skips the test (and returns false) where EGL offers no pair of contexts.
bool draw_on_both(const std::function<void(const GlApi&)>& draw, Drawn& out, int width = 32, int height = 32);

// The pictures differ by at most `mean` levels on average and at most
// `share` of the pixels by more than 8 levels; the message says by how much.
testing::AssertionResult pictures_alike(const Drawn& d, double mean = 0.5, double share = 0.01);

// The picture has a pixel other than the first: the case drew something.
bool has_drawing(const Picture& p);

// A projection of -1..1 on both axes and near -10, far 10, an identity
// modelview; a clear to dark grey.
void plain_view(const GlApi& gl);

}  // namespace orvex_test
