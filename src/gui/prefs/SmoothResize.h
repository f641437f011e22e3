#pragma once

#include <functional>

class QWidget;

namespace varnolt::Globals {

// Gives window's content the size newWidth x newHeight, sliding there while the anchor corner
// stays put (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; any other value jumps to
// the new size at the present top-left). done runs once the window has its final geometry:
// at once when the window is hidden or nothing is animated, else when the slide ends. A new
// call on the same window stops the slide under way; that slide's done never runs. A window
// of fixed size keeps a fixed size, the new one.
void SmoothResize(QWidget *window, int newWidth, int newHeight, int anchor,
                  std::function<void()> done = {});

} // namespace varnolt::Globals
