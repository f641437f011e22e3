#pragma once

#include "core/app/Session.h"

#include "support/QtPrinters.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace varnolt::test {

inline ReleaseRow row(const QString &title, const QString &price = QStringLiteral("1.00"),
                      bool ticked = false)
{
    ReleaseRow r = ReleaseRow::make(title, QStringLiteral("MAY040001"), price);
    r.ticked = ticked;
    return r;
}

// A fresh session over a temporary home, with helpers to fill and read the eight lists.
class SelectionTest : public ::testing::Test
{
protected:
    TempHome home;
    Session session{home.paths()};

    // The keyword lists, written through their stores as the favorites manager would.
    void setKeywords(const QStringList &favorites, const QStringList &exclusions)
    {
        ASSERT_TRUE(session.paths.createFolders());
        ASSERT_TRUE(session.FavoritesList.setKeywords(favorites));
        ASSERT_TRUE(session.ExclusionsList.setKeywords(exclusions));
    }
    ReleaseListModel &list(int n) { return session.main.listBox(n); }
    void setList(int n, QList<ReleaseRow> rows) { list(n).setRows(std::move(rows)); }

    // Titles of the ticked rows of list n, in row order.
    QStringList ticked(int n)
    {
        QStringList out;
        for (const ReleaseRow &r : list(n).rows())
            if (r.ticked)
                out << r.title;
        return out;
    }
    // Titles of the ticked rows of all lists, in list then row order.
    QStringList tickedAll()
    {
        QStringList out;
        for (int n = 1; n <= 8; ++n)
            out += ticked(n);
        return out;
    }
    void tickByTitle(int n, const QString &title, bool on = true)
    {
        for (int i = 0; i < list(n).rowCount(); ++i)
            if (list(n).row(i).title == title)
                list(n).setTicked(i, on);
    }
};

} // namespace varnolt::test
