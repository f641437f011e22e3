/*
 * Clicks the push button with the given object name in a window, failing the current test if no
 * such button exists.
 */
#include "UpdatesFixture.h"

#include <QTest>

namespace varnolt::test {

void UpdatesFixture::click(QWidget *window, const char *name)
{
    auto *button = child<QPushButton>(window, name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace varnolt::test
