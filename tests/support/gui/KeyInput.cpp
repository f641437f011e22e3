/*
 * Sends key events and moves activation and focus the way a person would, checking each step
 * against what QApplication reports. Problems are recorded with ADD_FAILURE, so the test carries
 * on and reports them.
 */
#include "support/gui/KeyInput.h"

#include "support/Wait.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace varnolt::test {

namespace {

QWidget *keyTarget()
{
    if (QWidget *focus = QApplication::focusWidget())
        return focus;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    ADD_FAILURE() << "no window is active: the key would go nowhere";
    return nullptr;
}

std::string nameOf(const QWidget *widget)
{
    // A null widget prints as "nothing", which keeps the failure message readable.
    return widget ? widget->objectName().toStdString() : std::string("nothing");
}

} // namespace

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget *target = keyTarget())
        QTest::keyClick(target, key, modifiers);
}

void typeKeys(const QString &text)
{
    if (QWidget *target = keyTarget())
        QTest::keyClicks(target, text);
}

void activate(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
    // Activation reaches the application through the event loop, so the active window is polled
    // there up to the shared bound.
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, VARNOLT_WAIT_TIMEOUT_MS))
        ADD_FAILURE() << "the active window is " << nameOf(QApplication::activeWindow()) << ", not "
                      << nameOf(window);
}

void focusOn(QWidget *widget)
{
    activate(widget->window());
    // The focus is checked at once, without polling, because activate() has already waited for the
    // window to become active.
    widget->setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() != widget)
        ADD_FAILURE() << "the focus is on " << nameOf(QApplication::focusWidget()) << ", not on "
                      << nameOf(widget);
}

} // namespace varnolt::test
