/*
 * A sheet that lists the saved e-mail addresses from EmailAddressLists in one sortable column.
 * Delete changes only the sheet's own model. Save sorts the remaining texts, passes them to
 * EmailAddressLists::saveEdited with the path given at construction, emits saved with the error
 * text and accepts. Cancel rejects, so the lists are left as they were because no removal has
 * reached them. Save stays disabled until the first removal.
 */
#include "gui/mail/EditAddresses.h"

#include "core/common/TextListModel.h"
#include "core/common/TextOrder.h"
#include "core/mail/EmailAddressLists.h"
#include "core/platform/Feedback.h"
#include "gui/widgets/TypeSelectListBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnolt {

EditAddresses::EditAddresses(EmailAddressLists &lists, QString emailListPath,
                             const Feedback &feedback, QWidget *parent)
    : QDialog(parent, Qt::Sheet)
    , m_lists(lists)
    , m_path(std::move(emailListPath))
    , m_feedback(feedback)
    , m_model(new TextListModel(QStringLiteral(" "), this))
{
    setObjectName(QStringLiteral("EditAddresses"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    // Window modality is set only when there is a parent to block; without one the sheet opens
    // modeless.
    if (parent)
        setWindowModality(Qt::WindowModal);

    // The model is filled once, here; later changes to lists do not reach an open sheet.
    m_model->setTexts(lists.addresses());
    m_list = new TypeSelectListBox(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setModel(m_model);
    // Sorting starts ascending on the only column; a heading click can reverse the shown order,
    // which EditSave_Action puts right again.
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(0, Qt::AscendingOrder);
    m_list->header()->setStretchLastSection(true);
    m_list->setMinimumSize(260, 212);

    auto *remove = new QPushButton(QStringLiteral("Delete"), this);
    remove->setObjectName(QStringLiteral("PushButton2"));
    remove->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("PushButton3"));
    cancel->setAutoDefault(false);
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("EditSave"));
    m_save->setDefault(true);
    m_save->setEnabled(false);
    connect(remove, &QPushButton::clicked, this, &EditAddresses::PushButton2_Action);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &EditAddresses::EditSave_Action);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    setMaximumSize(32000, 32000);
    resize(300, 292);
}

QStringList EditAddresses::addresses() const
{
    return m_model->texts();
}

void EditAddresses::PushButton2_Action()
{
    // A negative row means nothing is selected: the beep is the only effect, and Save keeps its
    // state.
    const int row = m_list->selectedRow();
    if (row < 0) {
        m_feedback.beep();
        return;
    }
    // The selected row is used directly as an index into the model's texts. For example, with
    // three addresses and row 1 selected, two remain.
    QStringList texts = m_model->texts();
    texts.removeAt(row);
    m_model->setTexts(texts);
    // Once enabled, Save never goes back to disabled, even if every address is removed.
    m_save->setEnabled(true);
    m_feedback.play(Sound::Delete);
}

void EditAddresses::EditSave_Action()
{
    // The list as shown (a heading click may have reversed it) is saved in the program's
    // ascending order, as the reload sorts it anyway.
    QStringList edited = addresses();
    TextOrder::sort(edited);
    QString error;
    // The error text is filled only by saveEdited; saved is emitted whether or not the write
    // failed, and the receiver decides by whether error is empty.
    m_lists.saveEdited(m_path, edited, &error);
    Q_EMIT saved(error);
    // accept comes after the signal, so the receiver's handling runs while the sheet is still
    // open.
    accept();
}

} // namespace varnolt
