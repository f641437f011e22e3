#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace varnolt {

// The layout the e-mail sheets share: the program icon at the top left, a bold heading right
// of it, the message below in the small font, wrapped, and a row of buttons at the bottom
// right. An untitled sheet, window-modal on the e-mail window; closing it ends it.
class MailSheet : public QDialog
{
    Q_OBJECT

public:
    QString headingText() const;
    QString messageText() const;
    void setMessageText(const QString &text);

protected:
    MailSheet(const QString &objectName, const QString &heading, const QString &message,
              QSize size, QWidget *parent);

    // Adds a button at the right end of the row; the default button answers Return.
    QPushButton *addButton(const QString &objectName, const QString &caption, bool isDefault);

private:
    QLabel *m_heading;
    QLabel *m_message;
    QHBoxLayout *m_buttons;
};

} // namespace varnolt
