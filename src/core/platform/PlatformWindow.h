#pragma once

#include <QRect>
#include <QString>

namespace varnolt {

// A window of the program as the Window menu sees it. The windows supply the real one (a
// top-level widget); tests supply fakes.
class PlatformWindow
{
public:
    virtual ~PlatformWindow() = default;

    virtual QString title() const = 0;
    // The outer frame (title bar included) in screen coordinates.
    virtual QRect frame() const = 0;
    virtual void setFrame(const QRect &frame) = 0;
    // Whether the window can be zoomed (resizable, with a maximise button).
    virtual bool hasZoomBox() const = 0;
    // Whether the window may be minimised, and minimising it.
    virtual bool isCollapsible() const = 0;
    virtual void collapse() = 0;
    // Makes the window visible and frontmost (restoring it when minimised).
    virtual void show() = 0;
    // A number unique to the window among open windows, fixed while it is open.
    virtual qint32 entryNumber() const = 0;
};

} // namespace varnolt
