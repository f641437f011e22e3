/*
 * Builds the dialog that each e-mail sheet subclass shares. The constructor lays out a three-row
 * grid: the icon, the heading and message beside it, and a button row beneath. Subclasses then
 * call addButton in left-to-right order. The heading and message texts stay readable afterwards,
 * and the message can be replaced while the sheet is shown.
 */
#include "gui/mail/MailSheet.h"

#include "gui/widgets/IconCanvas.h"
#include "gui/widgets/SystemFont.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace varnolt {

MailSheet::MailSheet(const QString &objectName, const QString &heading, const QString &message,
                     QSize size, QWidget *parent)
    : QDialog(parent, Qt::Sheet)
{
    setObjectName(objectName);
    // Closing destroys the sheet, so anyone holding it must use a guarded pointer, as the e-mail
    // window does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    // Without a parent there is nothing to block, so the sheet stays non-modal.
    if (parent)
        setWindowModality(Qt::WindowModal);

    auto *canvas = new IconCanvas(this);

    m_heading = new QLabel(heading, this);
    m_heading->setObjectName(QStringLiteral("HeadingText"));
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setWordWrap(true);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);

    m_message = new QLabel(message, this);
    m_message->setObjectName(QStringLiteral("MessageText"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setFont(SystemFont::sized(m_message->font(), SystemFont::SmallPoints));

    m_buttons = new QHBoxLayout;
    // The leading stretch pushes every button added later to the right, keeping them in the order
    // they were added.
    m_buttons->addStretch(1);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    // The icon spans the heading and message rows in column 0, while the button row at row 2 spans
    // both columns.
    grid->addWidget(canvas, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(m_heading, 0, 1);
    grid->addWidget(m_message, 1, 1);
    // Extra height goes to the message row and extra width to the text column, so the icon and
    // buttons keep their size.
    grid->setRowStretch(1, 1);
    grid->addLayout(m_buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    setMaximumSize(32000, 32000);
    resize(size);
}

QPushButton *MailSheet::addButton(const QString &objectName, const QString &caption, bool isDefault)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    button->setDefault(isDefault);
    // Only the default button is auto-default, so moving the focus onto another button does not
    // take Return away from it.
    button->setAutoDefault(isDefault);
    m_buttons->addWidget(button);
    if (isDefault)
        button->setFocus();
    return button;
}

QString MailSheet::headingText() const
{
    return m_heading->text();
}

QString MailSheet::messageText() const
{
    return m_message->text();
}

void MailSheet::setMessageText(const QString &text)
{
    m_message->setText(text);
}

} // namespace varnolt
