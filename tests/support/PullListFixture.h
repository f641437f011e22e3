#pragma once

#include "core/app/Session.h"
#include "core/output/PullListPreparation.h"
#include "core/output/SavePullList.h"
#include "core/releases/ReleaseRow.h"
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
// the week 07-13-2005 and the totals of a selection without discount or tax.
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
        setTotals(2, 9, 649);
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

    // The recount's figures as the summary reads them: ticked and total rows, and amounts in
    // cents (net and total follow from them).
    void setTotals(int selected, int rows, qint64 baseCents, qint64 discountCents = 0,
                   qint64 taxCents = 0)
    {
        SelectionTotals totals;
        totals.selected = selected;
        totals.rows = rows;
        totals.baseCents = baseCents;
        totals.discountCents = discountCents;
        totals.netCents = baseCents - discountCents;
        totals.taxCents = taxCents;
        totals.totalCents = totals.netCents + taxCents;
        session.selection.setFigures({}, {}, totals, {});
    }

    void setLayout(const char *divide, const char *price, const char *code,
                   const char *summary = "true")
    {
        session.prefs.DivideByPubCheckValue = QString::fromUtf8(divide);
        session.prefs.IncludePriceCheckValue = QString::fromUtf8(price);
        session.prefs.IncludeCodeCheckValue = QString::fromUtf8(code);
        session.prefs.IncludeSummaryCheckValue = QString::fromUtf8(summary);
    }

    // The save command on the session, and a builder by its name.
    SaveOutcome save()
    {
        return savePullList(session.pullListSource(), session.prompter(), session.feedback());
    }
    void build(PullListBuilder builder) { runBuilder(session.main, session.printWindow, builder); }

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
