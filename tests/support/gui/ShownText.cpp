/*
 * Test helpers that find a named label or AlertText in a window and read its text; shownText
 * builds on textControl and reports a missing control as a gtest failure instead of crashing.
 */
#include "support/gui/ShownText.h"

#include "gui/widgets/AlertText.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace varnolt::test {

QWidget *textControl(const QWidget *window, const QString &name)
{
    if (!window)
        return nullptr;
    // The search includes nested children, and the first label or AlertText in findChildren order
    // wins when several widgets share the name.
    for (QWidget *widget : window->findChildren<QWidget *>(name))
        if (qobject_cast<QLabel *>(widget) || qobject_cast<AlertText *>(widget))
            return widget;
    return nullptr;
}

QString shownText(const QWidget *window, const QString &name)
{
    const QWidget *control = textControl(window, name);
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *text = qobject_cast<const AlertText *>(control))
        return text->text();
    ADD_FAILURE() << "no text control " << name.toStdString();
    // ADD_FAILURE does not stop the test, so a placeholder is returned that makes any comparison
    // with the expected text fail visibly.
    return QStringLiteral("<no %1>").arg(name);
}

} // namespace varnolt::test
