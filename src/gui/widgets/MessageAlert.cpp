#include "gui/widgets/MessageAlert.h"

#include <QFileInfo>
#include <QPushButton>

namespace varnolt {

namespace {
constexpr int MinimumWidth = 413;
}

MessageAlert::MessageAlert(const QString &text, QWidget *parent)
    : AlertSheet(QStringLiteral("HeadingText"), QStringLiteral("MessageText"), parent)
{
    setObjectName(QStringLiteral("MessageAlert"));
    makeMovableModal();
    QPushButton *ok = addButton(QStringLiteral("OK"), QStringLiteral("PushButton1"), true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(MinimumWidth);
    const Parts parts = split(text);
    setTexts(parts.heading, parts.message);
}

MessageAlert::Parts MessageAlert::split(const QString &text)
{
    // A sentence ends at ". ", "! " or "? " (any white space after the mark) or at a line break.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        qsizetype end = -1;
        if (c == u'\n' || c == u'\r')
            end = i;
        else if ((c == u'.' || c == u'!' || c == u'?') && i + 1 < text.size() && text.at(i + 1).isSpace())
            end = i + 1;
        if (end < 0)
            continue;
        qsizetype rest = end;
        while (rest < text.size() && text.at(rest).isSpace())
            ++rest;
        if (end == 0 || rest == text.size())
            break;
        return {text.left(end), text.mid(rest)};
    }
    return {text.trimmed(), {}};
}

ReplaceAlert::ReplaceAlert(const QString &path, QWidget *parent)
    : AlertSheet(QStringLiteral("HeadingText"), QStringLiteral("MessageText"), parent)
{
    setObjectName(QStringLiteral("ReplaceAlert"));
    makeMovableModal();
    QPushButton *replace = addButton(QStringLiteral("Replace"), QStringLiteral("PushButton1"), false);
    QPushButton *cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("PushButton2"), true);
    connect(replace, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(MinimumWidth);
    setTexts(QStringLiteral("\u201C%1\u201D already exists.").arg(QFileInfo(path).fileName()),
             QStringLiteral("Do you want to replace it? Replacing it overwrites what it holds."));
}

} // namespace varnolt
