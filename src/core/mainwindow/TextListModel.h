#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace varnolt {

// A one-column list of texts under one heading, for the lists that show plain titles or
// keywords (the Current Selections list, ...). The texts are shown as given; the view sorts.
class TextListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TextListModel(QString heading, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QStringList &texts() const { return m_texts; }
    void setTexts(const QStringList &texts);

private:
    QString m_heading;
    QStringList m_texts;
};

} // namespace varnolt
