#pragma once

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QScreen;
class QVBoxLayout;

namespace varnolt {

class AlertText;
class Feedback;

// The program's one alert: the program icon (a 64 x 64 "Canvas1" at 20, 20), a bold heading
// and a smaller wrapping message beside it, and the buttons at the bottom right, 20 pixels
// high and 12 pixels apart, 20 pixels from the edges. Both texts are plain text (some come
// from the network or quote file names). They wrap at word boundaries, and anywhere within a
// word too long for a line, so that the alert is never wider than the free area of its
// screen less 20 pixels on either side; nor is it taller than that area less 20 pixels above
// and below: texts that do not fit are cut short and scroll, the buttons staying in place.
// Both texts can be selected with the mouse and copied as they were given. By default a
// sheet: window-modal on the parent when given. Return presses the default button and Escape
// rejects, wherever the focus is; with a Feedback, Ctrl+W only beeps (the alert closes by its
// buttons). Deletes itself when closed.
class AlertSheet : public QDialog
{
    Q_OBJECT

public:
    // headingName and messageName are the object names of the heading's and the message's
    // AlertText (StaticText1, InfoText, ...).
    // feedback must outlive the sheet.
    AlertSheet(const Feedback &feedback, const QString &headingName, const QString &messageName,
               QWidget *parent = nullptr);
    // An alert that leaves Ctrl+W alone.
    AlertSheet(const QString &headingName, const QString &messageName, QWidget *parent = nullptr);

    // Sets both texts and fits the height to them: an alert with a designed size keeps it
    // while the texts fit, and grows only by what they need beyond it; any other alert is as
    // tall as its texts need at its width, the buttons 12 pixels below them. An empty message
    // takes no room. Where that would be taller than the screen allows, the alert is as tall
    // as it allows and the longest texts are cut short to an equal height, each to scroll.
    void setTexts(const QString &heading, const QString &message);
    void setMessageText(const QString &message);
    QString headingText() const;
    QString messageText() const;

    // Shows the alert in front, without waiting.
    void showInFront();

    static constexpr int Margin = 20;
    static constexpr int ButtonGap = 12;
    static constexpr int ButtonHeight = 20;
    static constexpr int MinimumButtonWidth = 72;

protected:
    // Adds a button left of those added before, at least minimumWidth wide; isDefault makes it
    // the one Return presses.
    QPushButton *addButton(const QString &text, const QString &objectName, bool isDefault,
                           int minimumWidth = MinimumButtonWidth);

    // A window of its own instead of a sheet: movable, application-modal, without a title,
    // centred on the main screen when it has no parent, never so low that its frame would pass
    // the bottom of the screen.
    void makeMovableModal();
    // The alert's size as designed: fixed, or a starting size the user may change (from
    // 64 x 64). Taller only when its texts need more room at that width, so the buttons never
    // cover a text and no empty band is left above them; narrower only on a screen too narrow.
    void setDesignSize(QSize size, bool fixed);

    // Puts a widget below the message, in the text column.
    void addBelowMessage(QWidget *widget);
    // Puts a widget at the left end of the button row, under the text column.
    void addBesideButtons(QWidget *widget);

    void keyPressEvent(QKeyEvent *event) override;

private:
    void centreOnScreen();
    void fitToTexts();
    // Cuts the texts of the text column short by overflow pixels together, at the column's
    // width for an alert width wide: the shortest keep their height while they are under an
    // equal share of the room, the others get that share (at least a few lines each).
    void cutTextsShort(int width, int overflow);
    QList<AlertText *> columnTexts() const;
    // The screen the alert shows on: its own once shown, else its parent's, else the main one.
    QScreen *screenShownOn() const;
    // The most width and height the alert may have there.
    int widestOnScreen() const;
    int tallestOnScreen() const;

    const Feedback *m_feedback;
    AlertText *m_heading;
    AlertText *m_message;
    QVBoxLayout *m_texts;  // heading, message, what goes below the message, then a stretch
    QHBoxLayout *m_buttons;
    int m_firstButton = 1; // right of the stretch
    bool m_movable = false;
    bool m_designed = false;
    bool m_fixed = false;
    QSize m_design;
};

} // namespace varnolt
