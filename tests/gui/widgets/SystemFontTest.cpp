#include "gui/widgets/SystemFont.h"

#include "gui/app/AboutBox.h"
#include "gui/mail/EmailAlert.h"

#include "support/gui/ShownText.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace varnolt::test {
namespace {

double sizeFor(double points)
{
    return QApplication::font().pointSizeF() * points / SystemFont::NormalPoints;
}

// A list that starts with a font of another size (as some desktop themes give item views)
// still shows 12 points at the size of any other 12-point control.
TEST(SystemFont, ControlsGivenTheSamePointsShowTheSameSizeWhateverTheirKind)
{
    ASSERT_GT(QApplication::font().pointSizeF(), 0);
    QFont listFont = QApplication::font();
    listFont.setPointSizeF(QApplication::font().pointSizeF() + 3);
    QTreeView list;
    list.setFont(listFont);
    QLabel label;

    ASSERT_NE(list.font().pointSizeF(), label.font().pointSizeF());
    EXPECT_DOUBLE_EQ(SystemFont::sized(list.font(), SystemFont::ListPoints).pointSizeF(),
                     sizeFor(SystemFont::ListPoints));
    EXPECT_DOUBLE_EQ(SystemFont::sized(label.font(), SystemFont::ListPoints).pointSizeF(),
                     sizeFor(SystemFont::ListPoints));
}

// The windows' small system font and named point sizes all come from the one rule.
TEST(SystemFont, WindowsSizeTheirTextsByTheOneRule)
{
    AboutBox about(Qt::NoModifier, QDate(2005, 9, 14));
    EmailAlert alert;
    struct Case
    {
        const char *what;
        QWidget *window;
        const char *label;
        double points;
    };
    const Case cases[] = {
        {"About box name", &about, "StaticText2", 14},
        {"About box version", &about, "StaticText1", 10},
        {"About box description", &about, "StaticText3", SystemFont::SmallPoints},
        {"e-mail sheet message", &alert, "MessageText", SystemFont::SmallPoints},
    };
    for (const Case &c : cases) {
        const QWidget *label = textControl(c.window, QString::fromLatin1(c.label));
        ASSERT_NE(label, nullptr) << c.what;
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), sizeFor(c.points)) << c.what;
    }
}

} // namespace
} // namespace varnolt::test
