#pragma once

#include <QtGlobal>

#include <functional>

namespace varnolt {

// When the connection to the X server breaks (the server ends, the session is killed), Qt 6.4's
// xcb platform writes the warning "The X11 connection broke ..." and calls exit(1) then and
// there, from the window thread's event processing or from Xlib's I/O error handler: no quit,
// no return from the event loop, none of the program's objects destroyed. DisplayLoss watches
// Qt's messages for that warning and runs beforeExit once, on the window's thread, just before
// that exit, while every object is still whole. Every message still goes to the handler that
// was installed before. One instance per process; the destructor puts that handler back.
class DisplayLoss
{
public:
    explicit DisplayLoss(std::function<void()> beforeExit);
    ~DisplayLoss();

    DisplayLoss(const DisplayLoss &) = delete;
    DisplayLoss &operator=(const DisplayLoss &) = delete;
};

} // namespace varnolt
