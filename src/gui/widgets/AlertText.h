#pragma once

#include <QHash>
#include <QTextEdit>

#include <memory>

class QTextDocument;

namespace varnolt {

// A text of the program's alert, where a label would be: plain text (never read as markup),
// wrapped at word boundaries and, within a word too long for a line (a path, a file name, a
// command), anywhere, so that no text needs more width than its alert has. As tall as its text
// at its width, without frame or background of its own, unless its alert cuts it short to fit
// the screen: then it scrolls. A wrap puts nothing into the text: what is selected and copied
// is the text as it was given, each line break of it included and no other.
class AlertText : public QTextEdit
{
    Q_OBJECT

public:
    explicit AlertText(QWidget *parent = nullptr);
    ~AlertText() override;

    void setText(const QString &text);
    QString text() const;

    // Who may select the text and how: by the mouse, the keyboard (Tab reaches it then) or not
    // at all (Qt::NoTextInteraction, the default).
    void setSelectable(Qt::TextInteractionFlags flags);

    // At most height pixels tall; QWIDGETSIZE_MAX: as tall as its text. A text cut short shows
    // a scroll bar and scrolls by the wheel and by the keys (arrows, PageUp, PageDown, Home and
    // End, Ctrl+Home and Ctrl+End), and Tab reaches it, so that the keyboard alone can bring up
    // any line.
    void setMostHeight(int height);

    // Breaks lines at any character, each line as full as the width allows, and wishes for the
    // whole text on one line: for a command, which reads best whole, and in which a blank is
    // no better place for a break than any other character.
    void setBreakAnywhere();

    // The part of the text that is selected, as copying gives it.
    QString selectedText() const;

    // The width the text would like: all of it on one line, for a text that breaks anywhere;
    // else, as a label's, a width that gives it a pleasing shape, at most 80 characters.
    QSize sizeHint() const override;
    // A few characters wide: the text wraps to any width.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void takeFocusAsItMay();

    // Forgets the measures of the text that was shown.
    void remeasure();
    // A copy of the shown text, laid out at width (-1: unwrapped), to measure. The layout
    // asks for the same measures many times; each is taken once.
    QTextDocument &laidOut(int width) const;

    bool m_breakAnywhere = false;
    bool m_cutShort = false;
    mutable std::unique_ptr<QTextDocument> m_measure;
    mutable QSize m_hint;
    mutable QHash<int, int> m_heights; // by width
};

} // namespace varnolt
