/*
 * Builds the About window by hand: an icon canvas and three plain-text labels at fixed places,
 * plus the version text from the build configuration. When Alt was held at opening, it also shows
 * a weekday backdrop painted beneath them. The constructor sets the version caption and then
 * chooses the backdrop, in that order, before centring the window on the primary screen's free
 * area. The window deletes itself when closed.
 */
#include "gui/app/AboutBox.h"

#include "core/BuildConfig.h"
#include "gui/platform/Resources.h"
#include "gui/widgets/IconCanvas.h"
#include "gui/widgets/SystemFont.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace varnolt {

namespace {

// Each label is plain text, centred horizontally and top-aligned, with black text whatever the
// palette holds, so a caption is never read as rich text.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(geometry);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

AboutBox::AboutBox(Qt::KeyboardModifiers modifiersAtOpen, const QDate &today, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(Width, Height);

    m_canvas = new IconCanvas(this);
    m_canvas->move(128, 14);

    m_name = makeLabel(this, QStringLiteral("StaticText2"), QStringLiteral("Varnolt"),
                       {20, 90, 281, 18});
    QFont nameFont = SystemFont::sized(m_name->font(), 14);
    nameFont.setBold(true);
    m_name->setFont(nameFont);

    m_version = makeLabel(this, QStringLiteral("StaticText1"), QStringLiteral("Version 1.0.0"),
                          {20, 113, 281, 16});
    m_version->setFont(SystemFont::sized(m_version->font(), 10));

    m_description = makeLabel(this, QStringLiteral("StaticText3"), Description, {20, 141, 281, 30});
    m_description->setWordWrap(true);
    m_description->setFont(SystemFont::sized(m_description->font(), SystemFont::SmallPoints));
    // The small font still wraps onto three lines with some fonts; let the text take them.
    m_description->resize(281, qMax(30, m_description->heightForWidth(281)));

    // Replaces the placeholder version caption with the build's short version before the window is
    // shown.
    StaticText1_Open();
    Open(modifiersAtOpen, today);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Subtracting half the fixed size centres the window: on a 1920 x 1040 free area at the
        // origin, the centre (959, 519) minus (160, 133) puts the window at (799, 386).
        move(area.center() - QPoint(Width / 2, Height / 2));
    }
}

// Shifts Qt's numbering by one place: Sunday gives 7 % 7 + 1 = 1, Monday gives 1 % 7 + 1 = 2, and
// Saturday gives 6 % 7 + 1 = 7.
int AboutBox::dayNumber(const QDate &date)
{
    // Qt counts Monday = 1 to Sunday = 7.
    return date.dayOfWeek() % 7 + 1;
}

void AboutBox::StaticText1_Open()
{
    m_version->setText(QStringLiteral("Version ") + QString::fromUtf8(BuildConfig::ShortVersion));
}

void AboutBox::Open(Qt::KeyboardModifiers modifiers, const QDate &today)
{
    // Without Alt, m_backdrop stays null and paintEvent draws nothing, leaving the plain
    // background.
    if (!(modifiers & Qt::AltModifier))
        return;
    m_backdrop = Resources::weekdayBackdrop(dayNumber(today));
    setFixedSize(Width, Height);
    update();
}

void AboutBox::keyPressEvent(QKeyEvent *event)
{
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_W)
        close();
    // The key is ignored even after a close, so it still propagates to the parent widget.
    event->ignore();
}

void AboutBox::paintEvent(QPaintEvent *)
{
    if (!m_backdrop)
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, *m_backdrop);
}

} // namespace varnolt
