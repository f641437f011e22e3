#include "core/common/TextListModel.h"

#include "core/common/TextOrder.h"
#include "core/common/TypeSelect.h"

#include <algorithm>

namespace varnolt {

TextListModel::TextListModel(QString heading, QObject *parent)
    : PermutableModel(parent)
    , m_heading(std::move(heading))
{
}

int TextListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant TextListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_texts[index.row()];
    return {};
}

QVariant TextListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return m_heading;
    // The texts are kept sorted.
    if (orientation == Qt::Horizontal && section == 0 && role == TypeSelect::RowsAscendingRole)
        return m_order == Qt::AscendingOrder;
    return {};
}

void TextListModel::arrange(QStringList &texts) const
{
    // A check in one pass is far cheaper than a sort, and the recount's lists pass it.
    if (!std::is_sorted(texts.cbegin(), texts.cend(), &TextOrder::lessThan))
        std::stable_sort(texts.begin(), texts.end(), &TextOrder::lessThan);
    if (m_order == Qt::DescendingOrder)
        std::reverse(texts.begin(), texts.end());
}

namespace {

// The same text object: copies of one string, or slices of one block of text.
bool sameText(const QString &a, const QString &b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

// Whether `to` is `from` with one text added or taken out, found by identity alone (cheap);
// *at is that text's index in the longer list.
bool oneTextApart(const QStringList &from, const QStringList &to, qsizetype *at)
{
    const QStringList &longer = to.size() > from.size() ? to : from;
    const QStringList &shorter = to.size() > from.size() ? from : to;
    if (longer.size() != shorter.size() + 1)
        return false;
    qsizetype k = 0;
    while (k < shorter.size() && sameText(longer[k], shorter[k]))
        ++k;
    for (qsizetype j = k; j < shorter.size(); ++j) {
        if (!sameText(longer[j + 1], shorter[j]))
            return false;
    }
    *at = k;
    return true;
}

// oneTextApart() between a list and a TitleList, walking the chunks.
bool oneTextApart(const QStringList &from, const TitleList &to, qsizetype *at)
{
    const bool added = to.size() > from.size();
    if (to.size() != from.size() + (added ? 1 : -1))
        return false;
    qsizetype i = 0;  // index in `to`
    qsizetype k = -1; // the text added or taken, once found
    const bool same = to.allOf([&](const QString &title) {
        if (added) {
            if (k < 0 && !(i < from.size() && sameText(title, from[i])))
                k = i;
            else if (k >= 0 && !sameText(title, from[i - 1]))
                return false;
        } else {
            if (k < 0 && !sameText(title, from[i]))
                k = i;
            if (k >= 0 && !sameText(title, from[i + 1]))
                return false;
        }
        ++i;
        return true;
    });
    if (!same)
        return false;
    *at = k < 0 ? to.size() - (added ? 1 : 0) : k;
    return true;
}

} // namespace

void TextListModel::setTitles(const TitleList &titles)
{
    qsizetype at = -1;
    if (m_order == Qt::AscendingOrder && oneTextApart(m_texts, titles, &at)) {
        if (titles.size() < m_texts.size()) {
            beginResetModel();
            m_texts.removeAt(at);
            endResetModel();
            return;
        }
        const QString &title = titles.at(at);
        if ((at == 0 || !TextOrder::lessThan(title, m_texts[at - 1]))
            && (at == m_texts.size() || !TextOrder::lessThan(m_texts[at], title))) {
            beginResetModel();
            m_texts.insert(at, title);
            endResetModel();
            return;
        }
    }
    setTexts(titles.toList());
}

void TextListModel::setTexts(QStringList texts)
{
    // A tick adds or takes one title from the recount's list: when the rest is the list shown
    // (sorted already), only the added title's place needs checking, not the whole order.
    qsizetype at = -1;
    if (m_order == Qt::AscendingOrder && oneTextApart(m_texts, texts, &at)) {
        const bool added = texts.size() > m_texts.size();
        const auto notBefore = [&texts](qsizetype a, qsizetype b) {
            return !TextOrder::lessThan(texts[b], texts[a]);
        };
        if (!added || ((at == 0 || notBefore(at - 1, at))
                       && (at + 1 == texts.size() || notBefore(at, at + 1)))) {
            beginResetModel();
            m_texts = std::move(texts);
            endResetModel();
            return;
        }
    }
    if (m_order == Qt::DescendingOrder)
        std::reverse(texts.begin(), texts.end()); // back to ascending for the check
    arrange(texts);
    if (texts == m_texts)
        return;
    beginResetModel();
    m_texts = std::move(texts);
    endResetModel();
}

void TextListModel::sort(int column, Qt::SortOrder order)
{
    if (column != 0)
        return;
    m_order = order;
    if (order == Qt::AscendingOrder)
        sortRows(m_texts, [](const QString &a, const QString &b) { return TextOrder::lessThan(a, b); });
    else
        sortRows(m_texts, [](const QString &a, const QString &b) { return TextOrder::lessThan(b, a); });
}

} // namespace varnolt
