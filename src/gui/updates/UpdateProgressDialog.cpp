/*
 * Builds a progress window on an UpdateDialog. The layout gives the heading and explanation, a
 * moving bar sits below the message, a small status line sits beside the buttons, and a Cancel
 * button closes the window. While work runs, subclasses update the status line through setStatus.
 * showFailure puts the window into its failed state, which hasFailed reports from then on.
 */
#include "gui/updates/UpdateProgressDialog.h"

#include "gui/updates/UpdateDialogParts.h"
#include "gui/widgets/SystemFont.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace varnolt {

UpdateProgressDialog::UpdateProgressDialog(UpdatesCommands &owner, const Layout &layout)
    : UpdateDialog(owner, layout.objectName, QSize(layout.width, 144), QStringLiteral("StaticText1"),
                   QStringLiteral("StaticText2"))
{
    setTexts(layout.heading, layout.explanation);
    m_bar = UpdateDialogParts::movingBar(this);
    // The bar's width follows the window's width, less the fixed 96 and Margin.
    m_bar->setFixedSize(layout.width - 96 - Margin, 10);
    addBelowMessage(m_bar);

    m_status = new QLabel(layout.status, this);
    m_status->setObjectName(QStringLiteral("StatusText"));
    // Plain text, so a status containing < or & shows as typed and is not read as markup.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFont(SystemFont::sized(m_status->font(), SystemFont::SmallPoints));
    m_status->setFixedWidth(layout.statusWidth);
    addBesideButtons(m_status);

    // At least 72 wide, its right edge 20 pixels from the window's.
    m_cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("PushButton1"), false);
    // Cancel only closes the window; whatever closing does to the running work follows from that.
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

QString UpdateProgressDialog::statusText() const
{
    return m_status->text();
}

void UpdateProgressDialog::setStatus(const QString &text)
{
    m_status->setText(text);
}

void UpdateProgressDialog::showFailure(const QString &status, const QString &reason)
{
    // Set first, so hasFailed already answers true while the rest of the window changes.
    m_failed = true;
    // The reason takes the bar's room.
    m_bar->hide();
    UpdateDialogParts::stopBar(m_bar);
    setMessageText(reason);
    m_status->setText(status);
    // Close becomes the default button, so Enter dismisses the failure.
    m_cancel->setText(QStringLiteral("Close"));
    m_cancel->setDefault(true);
}

} // namespace varnolt
