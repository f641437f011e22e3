#pragma once

#include <QRect>
#include <QString>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace varnolt {

// The parts the update windows share: an untitled, fixed-size dialog centred on the screen
// that deletes itself when closed, the program icon at 20, 20, a bold heading, a small
// message text (always plain text: some of it comes from the network) and push buttons.
namespace UpdateDialogParts {

void setUpDialog(QDialog &dialog, const QString &objectName, int width, int height);
QLabel *heading(QWidget *parent, const QString &name, const QString &text, const QRect &rect);
QLabel *smallText(QWidget *parent, const QString &name, const QString &text, const QRect &rect);
QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &rect);
// An indeterminate (moving) bar; stopBar makes it an empty, still one.
QProgressBar *movingBar(QWidget *parent, const QRect &rect);
void stopBar(QProgressBar *bar);

} // namespace UpdateDialogParts
} // namespace varnolt
