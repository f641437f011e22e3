/*
 * Builds the nothing-selected alert with a single OK button that accepts the dialog. showCommand()
 * replaces the heading and message for the command at hand and then brings the alert to the front.
 */
#include "gui/output/NoChecksWindow.h"

#include <QPushButton>

namespace varnolt {

NoChecksWindow::NoChecksWindow(const Feedback &feedback, QWidget *parent)
    : AlertSheet(feedback, QStringLiteral("HeadingText"), QStringLiteral("MessageText"), parent)
{
    setObjectName(QStringLiteral("NoChecksWindow"));
    QPushButton *ok = addButton(QStringLiteral("OK"), QStringLiteral("PushButton1"), true);
    // Accepting the dialog is what emits finished(), which the owner uses to forget the alert.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The texts as created; every command sets its own before the alert is seen.
    const NothingSelectedTexts texts = nothingSelectedTexts(PullListCommand::Save);
    setTexts(texts.heading, texts.message);
    setDesignSize(QSize(413, 144), true);
}

void NoChecksWindow::showCommand(PullListCommand command)
{
    // Texts are set before showInFront(), so a reused alert never shows the earlier command's
    // wording.
    const NothingSelectedTexts texts = nothingSelectedTexts(command);
    setTexts(texts.heading, texts.message);
    showInFront();
}

} // namespace varnolt
