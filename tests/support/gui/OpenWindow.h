#pragma once

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace varnolt::test {

// The open window of type Window among the application's windows, shown or hidden, or
// nullptr: what the commands objects hold, found without asking them. An update window that
// is closing counts as gone, as it does for its owner, which makes a new one then. Adds a test
// failure when two are open, since a test then cannot tell which one it meant.
template <class Window>
Window *openWindow()
{
    Window *found = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = dynamic_cast<Window *>(widget);
        if (!window)
            continue;
        if constexpr (requires { window->isClosing(); }) {
            if (window->isClosing())
                continue;
        }
        EXPECT_EQ(found, nullptr) << "two open windows of the kind asked for";
        found = window;
    }
    return found;
}

} // namespace varnolt::test
