#include "gui/output/NoChecksWindow.h"

#include <QPushButton>

namespace varnolt {

namespace {
constexpr int Width = 413;
constexpr int MinimumHeight = 144;
} // namespace

NoChecksWindow::NoChecksWindow(const Feedback &feedback, QWidget *parent)
    : AlertSheet(feedback, QStringLiteral("HeadingText"), QStringLiteral("MessageText"), parent)
{
    setObjectName(QStringLiteral("NoChecksWindow"));
    QPushButton *ok = addButton(QStringLiteral("OK"), QStringLiteral("PushButton1"), true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setFixedWidth(Width);
    setMinimumHeight(MinimumHeight);
    setSizeGripEnabled(false);

    // The texts as created; every command sets its own before the alert is seen.
    const NothingSelectedTexts texts = nothingSelectedTexts(PullListCommand::Save);
    setTexts(texts.heading, texts.message);
}

void NoChecksWindow::showCommand(PullListCommand command)
{
    const NothingSelectedTexts texts = nothingSelectedTexts(command);
    setTexts(texts.heading, texts.message);
    showInFront();
}

} // namespace varnolt
