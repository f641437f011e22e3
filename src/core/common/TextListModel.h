#pragma once

#include "core/common/PermutableModel.h"

#include <QAbstractListModel>
#include <QStringList>

namespace varnolt {

// A one-column list of texts under one heading, for the lists that show plain titles or
// keywords (the Current Selections list, ...), sorted as the program's lists sort: ignoring
// case, then exactly. A view sorts it through sort() (a heading click reverses the order).
class TextListModel : public PermutableModel<QAbstractListModel>
{
    Q_OBJECT

public:
    explicit TextListModel(QString heading, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The texts in the order shown.
    const QStringList &texts() const { return m_texts; }
    // Shown in the model's order; a list that is the one shown changes nothing.
    void setTexts(QStringList texts);

private:
    void arrange(QStringList &texts) const;

    QString m_heading;
    QStringList m_texts;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};

} // namespace varnolt
