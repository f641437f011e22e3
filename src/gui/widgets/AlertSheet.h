#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace varnolt {

class Feedback;

// The program's alert pattern as a sheet: the program icon (a 64 x 64 "Canvas1" at 20, 20),
// a bold one-line heading and a smaller wrapping message beside it, and the buttons at the
// bottom right, 12 pixels apart. Both texts are plain text. Ctrl+W only beeps (the sheet
// closes by its buttons), and no key is consumed, so Return still presses the default
// button. Deletes itself when closed; window-modal on parent when given.
class AlertSheet : public QDialog
{
    Q_OBJECT

public:
    // headingName and messageName are the labels' object names (StaticText1, InfoText, ...).
    // feedback must outlive the sheet.
    AlertSheet(const Feedback &feedback, const QString &headingName, const QString &messageName,
               QWidget *parent = nullptr);

    // Sets both texts and fits the height to them.
    void setTexts(const QString &heading, const QString &message);
    QString headingText() const;
    QString messageText() const;

    // Shows the sheet in front, without waiting.
    void showInFront();

protected:
    // Adds a button left of those added before; isDefault makes it the one Return presses.
    QPushButton *addButton(const QString &text, const QString &objectName, bool isDefault);

    void keyPressEvent(QKeyEvent *event) override;

private:
    const Feedback &m_feedback;
    QLabel *m_heading;
    QLabel *m_message;
    QHBoxLayout *m_buttons;
};

} // namespace varnolt
