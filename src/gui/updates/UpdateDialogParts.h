#pragma once

class QProgressBar;
class QWidget;

namespace varnolt {

// The progress bar the update windows share.
namespace UpdateDialogParts {

// An indeterminate (moving) bar named "ProgressBar1"; stopBar makes it an empty, still one.
QProgressBar *movingBar(QWidget *parent);
void stopBar(QProgressBar *bar);

} // namespace UpdateDialogParts
} // namespace varnolt
