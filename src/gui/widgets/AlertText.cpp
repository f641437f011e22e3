#include "gui/widgets/AlertText.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWheelEvent>

#include <cmath>

namespace varnolt {

namespace {

// A document's raw text as it was given: no-break spaces kept (toPlainText() makes them
// spaces) and paragraphs parted by line breaks.
QString asGiven(QString raw)
{
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return raw;
}

} // namespace

AlertText::AlertText(QWidget *parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDocumentMargin(0);
    // The alert's own background and text colour, as a label shows.
    viewport()->setAutoFillBackground(false);
    QPalette colours = palette();
    colours.setBrush(QPalette::Text, colours.brush(QPalette::WindowText));
    setPalette(colours);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setSelectable(Qt::NoTextInteraction);
}

AlertText::~AlertText() = default;

void AlertText::setText(const QString &text)
{
    setPlainText(text);
    remeasure();
}

QString AlertText::text() const
{
    return asGiven(document()->toRawText());
}

void AlertText::setSelectable(Qt::TextInteractionFlags flags)
{
    setTextInteractionFlags(flags);
    takeFocusAsItMay();
    viewport()->setCursor(flags & Qt::TextSelectableByMouse ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void AlertText::setMostHeight(int height)
{
    m_cutShort = height < QWIDGETSIZE_MAX;
    setMaximumHeight(height);
    setVerticalScrollBarPolicy(m_cutShort ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    takeFocusAsItMay();
}

void AlertText::takeFocusAsItMay()
{
    // A text only the mouse selects takes no key but those that scroll it, so Tab reaches it
    // only when there is something to scroll.
    const Qt::TextInteractionFlags flags = textInteractionFlags();
    if ((flags & Qt::TextSelectableByKeyboard) || m_cutShort)
        setFocusPolicy(Qt::StrongFocus);
    else if (flags & Qt::TextSelectableByMouse)
        setFocusPolicy(Qt::ClickFocus);
    else
        setFocusPolicy(Qt::NoFocus);
}

void AlertText::setBreakAnywhere()
{
    m_breakAnywhere = true;
    setWordWrapMode(QTextOption::WrapAnywhere);
    remeasure();
}

QString AlertText::selectedText() const
{
    return asGiven(textCursor().selection().toRawText());
}

QMimeData *AlertText::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(selectedText());
    return data;
}

QSize AlertText::sizeHint() const
{
    if (m_hint.isValid())
        return m_hint;
    QTextDocument &text = laidOut(-1);
    if (!m_breakAnywhere)
        text.adjustSize();
    const int width = int(std::ceil(text.idealWidth()));
    m_hint = QSize(width, heightForWidth(width));
    return m_hint;
}

QSize AlertText::minimumSizeHint() const
{
    return QSize(fontMetrics().averageCharWidth() * 4, fontMetrics().lineSpacing());
}

bool AlertText::hasHeightForWidth() const
{
    return true;
}

int AlertText::heightForWidth(int width) const
{
    width = qMax(width, 1);
    if (const auto known = m_heights.constFind(width); known != m_heights.cend())
        return *known;
    const int height = int(std::ceil(laidOut(width).size().height()));
    m_heights.insert(width, height);
    return height;
}

void AlertText::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event); // a new font becomes the document's
    if (event->type() == QEvent::FontChange)
        remeasure();
}

void AlertText::keyPressEvent(QKeyEvent *event)
{
    // A text the keyboard does not select has no cursor to take to its start or end, and
    // QTextEdit scrolls it there by Home and End alone; Ctrl+Home and Ctrl+End do the same, as
    // in any read-only text.
    const bool toStart = event->matches(QKeySequence::MoveToStartOfDocument);
    if (m_cutShort && !(textInteractionFlags() & Qt::TextSelectableByKeyboard)
        && (toStart || event->matches(QKeySequence::MoveToEndOfDocument))) {
        verticalScrollBar()->triggerAction(toStart ? QAbstractSlider::SliderToMinimum
                                                   : QAbstractSlider::SliderToMaximum);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void AlertText::wheelEvent(QWheelEvent *event)
{
    // A whole text has nothing to scroll, and none zooms (QTextEdit's Ctrl+wheel): its size is
    // its alert's.
    if (!m_cutShort || (event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    QTextEdit::wheelEvent(event);
}

void AlertText::remeasure()
{
    m_measure.reset();
    m_hint = QSize();
    m_heights.clear();
    updateGeometry();
}

QTextDocument &AlertText::laidOut(int width) const
{
    if (!m_measure)
        m_measure.reset(document()->clone());
    // Setting a width lays the whole text out again, even the same width: a long text
    // takes long (one word of many thousand characters, seconds).
    if (m_measure->textWidth() != width)
        m_measure->setTextWidth(width);
    return *m_measure;
}

} // namespace varnolt
