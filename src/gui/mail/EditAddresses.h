#pragma once

#include <QDialog>

class QPushButton;

namespace varnolt {

class EmailAddressLists;
class Feedback;
class TextListModel;
class TypeSelectListBox;

// The sheet that "Edit..." opens over the e-mail window: the saved addresses, "Delete",
// "Cancel" and "Save" (disabled until the first removal). Save writes the list to the file
// and reloads the window's lists (saved()); Cancel drops the edits. Removals play the Delete
// sound when sounds are on; Delete with no row selected beeps.
class EditAddresses : public QDialog
{
    Q_OBJECT

public:
    // lists (the e-mail window's) and feedback must outlive the sheet.
    EditAddresses(EmailAddressLists &lists, QString emailListPath, const Feedback &feedback,
                  QWidget *parent = nullptr);

    QStringList addresses() const;

    void PushButton2_Action(); // Delete
    void EditSave_Action();    // Save

Q_SIGNALS:
    // Save wrote the file (or reported why not in error) and reloaded the lists.
    void saved(const QString &error);

private:
    EmailAddressLists &m_lists;
    QString m_path;
    const Feedback &m_feedback;
    TextListModel *m_model;
    TypeSelectListBox *m_list;
    QPushButton *m_save;
};

} // namespace varnolt
