/*
 * Maps menu item texts to choices, and release titles to series keywords.
 */
#include "core/mainwindow/QuickFavorites.h"

#include "core/releases/NameCase.h"

namespace varnolt::QuickFavorites {

Choice choiceFor(const QString &itemText)
{
    if (itemText == AddItemText)
        return Choice::Add;
    if (itemText == ExcludeItemText)
        return Choice::Exclude;
    return Choice::None;
}

QString keywordFor(const QString &title)
{
    // "Batman #12" is cut to "Batman" before name casing; a title without " #" is passed whole.
    const qsizetype cut = title.indexOf(QStringLiteral(" #"));
    return NameCase::NameCase(cut < 0 ? title : title.left(cut));
}

} // namespace varnolt::QuickFavorites
