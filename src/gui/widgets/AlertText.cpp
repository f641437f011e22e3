#include "gui/widgets/AlertText.h"

#include <QEvent>
#include <QMimeData>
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
    m_measure.reset();
    updateGeometry();
}

QString AlertText::text() const
{
    return asGiven(document()->toRawText());
}

void AlertText::setSelectable(Qt::TextInteractionFlags flags)
{
    setTextInteractionFlags(flags);
    if (flags & Qt::TextSelectableByKeyboard)
        setFocusPolicy(Qt::StrongFocus);
    else if (flags & Qt::TextSelectableByMouse)
        setFocusPolicy(Qt::ClickFocus);
    else
        setFocusPolicy(Qt::NoFocus);
    viewport()->setCursor(flags & Qt::TextSelectableByMouse ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void AlertText::setBreakAnywhere()
{
    m_breakAnywhere = true;
    setWordWrapMode(QTextOption::WrapAnywhere);
    m_measure.reset();
    updateGeometry();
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
    QTextDocument &text = laidOut(-1);
    if (!m_breakAnywhere)
        text.adjustSize();
    const int width = int(std::ceil(text.idealWidth()));
    return QSize(width, heightForWidth(width));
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
    return int(std::ceil(laidOut(qMax(width, 1)).size().height()));
}

void AlertText::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event); // a new font becomes the document's
    if (event->type() == QEvent::FontChange) {
        m_measure.reset();
        updateGeometry();
    }
}

void AlertText::wheelEvent(QWheelEvent *event)
{
    // All of the text is shown: nothing to scroll.
    event->ignore();
}

QTextDocument &AlertText::laidOut(int width) const
{
    if (!m_measure)
        m_measure.reset(document()->clone());
    m_measure->setTextWidth(width);
    return *m_measure;
}

} // namespace varnolt
