#include "gui/updates/UpdateProgressDialog.h"

#include "gui/updates/UpdateDialogParts.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace varnolt {

UpdateProgressDialog::UpdateProgressDialog(UpdatesCommands &owner, const Layout &layout)
    : UpdateDialog(owner)
{
    using namespace UpdateDialogParts;
    setUpDialog(*this, layout.objectName, layout.width, 144);
    heading(this, QStringLiteral("StaticText1"), layout.heading, {96, 20, layout.textWidth, 20});
    m_explanation = smallText(this, QStringLiteral("StaticText2"), layout.explanation,
                              {96, 44, layout.textWidth, 21});
    m_bar = movingBar(this, {96, 74, layout.textWidth, 10});
    m_status = smallText(this, QStringLiteral("StatusText"), layout.status, {96, 105, layout.statusWidth, 20});

    // PushButton1_Open: at least 72 wide, its right edge 20 pixels from the window's.
    m_cancel = button(this, QStringLiteral("PushButton1"), QStringLiteral("Cancel"), {0, 104, 72, 20});
    m_cancel->resize(qMax(72, m_cancel->width()), 20);
    m_cancel->move(width() - m_cancel->width() - 20, 104);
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
    m_failed = true;
    m_bar->hide();
    UpdateDialogParts::stopBar(m_bar);
    m_explanation->setText(reason);
    m_explanation->resize(m_explanation->width(), 56);
    m_status->setText(status);
    m_cancel->setText(QStringLiteral("Close"));
    m_cancel->setDefault(true);
}

} // namespace varnolt
