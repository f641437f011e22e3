/*
 * Builds two movable, application-modal alerts on AlertSheet: a message with one OK button,
 * optionally followed by a terminal command, and a replace question. Each sets its texts after its
 * minimum width, since setTexts fits the height to the width the alert then has.
 */
#include "gui/widgets/MessageAlert.h"

#include "core/platform/IsolatedText.h"
#include "gui/widgets/AlertText.h"
#include "gui/widgets/SystemFont.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPushButton>

namespace varnolt {

namespace {
// Neither alert gets narrower than this, whatever its texts.
constexpr int MinimumWidth = 413;
}

MessageAlert::MessageAlert(const QString &heading, const QString &message, QWidget *parent)
    : AlertSheet(QStringLiteral("HeadingText"), QStringLiteral("MessageText"), parent)
{
    setObjectName(QStringLiteral("MessageAlert"));
    makeMovableModal();
    QPushButton *ok = addButton(QStringLiteral("OK"), QStringLiteral("PushButton1"), true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(MinimumWidth);
    setTexts(heading, message);
}

void MessageAlert::setCommand(const QString &command)
{
    // An empty command adds no line, so the alert keeps its size.
    if (command.isEmpty())
        return;
    auto *line = new AlertText(this);
    line->setObjectName(QStringLiteral("Command"));
    // The command asks for one line and, past what the screen allows, wraps at any character.
    line->setBreakAnywhere();
    // Keyboard selection also gives it strong focus, so Tab reaches it.
    line->setSelectable(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    line->setFont(SystemFont::sized(QFontDatabase::systemFont(QFontDatabase::FixedFont),
                                    SystemFont::SmallPoints));
    line->setText(command);
    addBelowMessage(line);
}

ReplaceAlert::ReplaceAlert(const QString &path, QWidget *parent)
    : AlertSheet(QStringLiteral("HeadingText"), QStringLiteral("MessageText"), parent)
{
    setObjectName(QStringLiteral("ReplaceAlert"));
    makeMovableModal();
    // Added first, Replace sits rightmost; Cancel, added next, lands to its left.
    QPushButton *replace = addButton(QStringLiteral("Replace"), QStringLiteral("PushButton1"), false);
    QPushButton *cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("PushButton2"), true);
    connect(replace, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(MinimumWidth);
    // Only the name part of path goes into the heading, e.g. a.txt for /home/u/a.txt.
    setTexts(QStringLiteral("%1 already exists.").arg(quoted(QFileInfo(path).fileName())),
             QStringLiteral("Do you want to replace it? Replacing it overwrites what it holds."));
}

} // namespace varnolt
