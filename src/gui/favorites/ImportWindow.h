#pragma once

#include "core/favorites/KeywordImport.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace varnolt {

class Session;

// The keyword import dialog, untitled: "Merge", "Replace" and "Cancel" under a question, or
// only "Import" and "Cancel" under an instruction while the list has no file yet. Merge and
// Replace ask for the file in the desktop's open dialog (through the session's Prompter) and
// import it (KeywordImport); after an import the automatic selection runs again so the main
// window's ticks and totals follow. A chosen file ends the dialog, also one that cannot be
// imported: the reason is told once, after the dialog has closed. Modal to the application;
// deletes itself when closed.
class ImportWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Width = 371;
    static constexpr int Height = 108;

    // The dialog for one keyword list of session, laid out for whether that list has a file.
    ImportWindow(Session &session, KeywordList list, QWidget *parent = nullptr);

    KeywordList list() const { return m_import.list(); }

    void Merge_Action();
    void ReplaceButton_Action();
    void Cancel_Action();

private:
    void follow(const KeywordImport::Outcome &outcome);
    QString chooseFile(const QString &filter);

    Session &m_session;
    KeywordImport m_import;
    QLabel *m_message = nullptr;
    QLabel *m_typeText = nullptr;
    QPushButton *m_merge = nullptr;
    QPushButton *m_replace = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace varnolt
