#pragma once

#include "core/app/Session.h"
#include "core/mainwindow/ReleaseRow.h"
#include "support/FakePrompter.h"
#include "support/FakeSoundPlayer.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>

namespace varnolt::test {

struct Item
{
    QString title;
    QString code;
    QString price;
    bool ticked = true;
};

// A session on a temporary home with fakes for the dialogs and sounds, default settings,
// the week 07-13-2005 and the totals texts of a selection without discount or tax.
class PullListFixture : public ::testing::Test
{
protected:
    PullListFixture()
        : session(home.paths())
    {
        session.printWindow.Timer1.stop(); // the date below stays as set
        session.setPrompter(&prompter);
        session.setSoundPlayer(&sounds);
        session.prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
        session.printWindow.FormattedDate = QStringLiteral("07-13-2005");
        setTotals(QStringLiteral("2 out of 9 titles selected totalling $6.49."),
                  QStringLiteral("$0.00 base + $0.00 tax."));
    }

    void setRows(int listBox, std::initializer_list<Item> items)
    {
        QList<ReleaseRow> rows;
        QList<bool> ticks;
        for (const Item &item : items) {
            rows << ReleaseRow::make(item.title, item.code, item.price);
            ticks << item.ticked;
        }
        ReleaseListModel &model = session.main.listBox(listBox);
        model.setRows(rows);
        model.setTicks(ticks);
    }

    void setTotals(const QString &total, const QString &detail)
    {
        session.main.setTotals({}, total, detail, {});
    }

    void setLayout(const char *divide, const char *price, const char *code,
                   const char *summary = "true")
    {
        session.prefs.DivideByPubCheckValue = QString::fromUtf8(divide);
        session.prefs.IncludePriceCheckValue = QString::fromUtf8(price);
        session.prefs.IncludeCodeCheckValue = QString::fromUtf8(code);
        session.prefs.IncludeSummaryCheckValue = QString::fromUtf8(summary);
    }

    QString output() const { return session.printWindow.OutputField.text(); }

    TempHome home;
    FakePrompter prompter;
    FakeSoundPlayer sounds;
    Session session;
};

// Shows carriage returns as "|" so expected documents read as one line in a test.
inline QString bars(QString text)
{
    return text.replace(QChar(u'\r'), QChar(u'|'));
}

} // namespace varnolt::test
