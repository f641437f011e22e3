#include "gui/prefs/PrefsAlert.h"

#include "gui/widgets/SystemFont.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace varnolt {

const QString PrefsAlert::Heading = QStringLiteral("Cripes! Your Preferences have been eaten!");

const QString PrefsAlert::Message = QStringLiteral(
    "But they were eaten on purpose, at least!\n\n"
    "But yes, I did some totally new retooling of the preferences setup, and as a result, your "
    "old preferences are useless. This being the case, you'll have to open up the Preferences "
    "and set things to right again.\n\n"
    "The good news is that all your other stuff is still 110% functional \u2014 you haven't lost "
    "any Favorites or Exlusions, or anything like that. This is JUST the application "
    "preferences we're talking about.\n\n"
    "Yes, it's a pain in the butt, and I'm sorry for that. Just trust me that this change was "
    "made in the best interests of Varnolt.\n\n"
    "We're still friends and all that, right?\n\n"
    "Right?");

PrefsAlert *PrefsAlert::showAlert(QWidget *parent)
{
    auto *alert = new PrefsAlert(parent);
    alert->open();
    alert->raise();
    alert->activateWindow();
    return alert;
}

PrefsAlert::PrefsAlert(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("PrefsAlert"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QString());
    setFixedSize(438, 348);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Canvas1"));
    icon->setGeometry(20, 20, 64, 64);
    QIcon appIcon = QApplication::windowIcon();
    if (appIcon.isNull())
        appIcon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    icon->setPixmap(appIcon.pixmap(64, 64));

    auto *heading = new QLabel(Heading, this);
    heading->setObjectName(QStringLiteral("StaticText1"));
    heading->setTextFormat(Qt::PlainText);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setGeometry(96, 20, 322, 20);

    auto *message = new QLabel(Message, this);
    message->setObjectName(QStringLiteral("MessageText1"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setFont(SystemFont::sized(message->font(), SystemFont::SmallPoints));
    message->setGeometry(96, 44, 322, 252);

    auto *button = new QPushButton(QStringLiteral("Still Friends"), this);
    button->setObjectName(QStringLiteral("PushButton1"));
    button->setDefault(true);
    button->setAutoDefault(true);
    button->setGeometry(309, 308, 109, 20);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);

    if (!parent) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                     screen->availableGeometry())
                     .topLeft());
    }
}

} // namespace varnolt
