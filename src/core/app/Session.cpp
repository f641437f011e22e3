#include "core/app/Session.h"

#include "core/app/WeekLoaders.h"

namespace varnolt {

Session::Session(AppPaths paths_, QObject *parent)
    : QObject(parent)
    , paths(std::move(paths_))
{
    // The hidden data window's timer derives the week's dates by the same rule as FormatDate.
    connect(&printWindow, &PrintWindow::timer1Fired, this, [this] { Globals::FormatDate(*this); });
}

Session::~Session() = default;

} // namespace varnolt
