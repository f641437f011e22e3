#pragma once

#include "core/mail/EmailListFile.h"

#include <QString>
#include <QStringList>

namespace varnolt {

// The e-mail window's two address lists and the state of its address pop-up:
// - history (EmailWindow.ListBox1): the addresses read from "Email List" plus each address a
//   message was accepted for since; written back to the file when the window closes;
// - addresses (EmailWindow.ListBox2): the history as last loaded, sorted, each address once;
//   the source of the pop-up and of the address editor.
// The pop-up (addresses, a separator, "Edit...") exists only once a load found the file.
class EmailAddressLists
{
public:
    const QStringList &history() const { return m_history; }
    const QStringList &addresses() const { return m_addresses; }
    bool hasPopup() const { return m_hasPopup; }

    // Globals.LoadEmailAddresses: appends the file's lines to the history, sorts it and
    // removes neighbouring repeats (ignoring case, the first one kept), and rebuilds
    // addresses and the pop-up from it. A missing file changes nothing. A file that exists
    // but cannot be read changes nothing either, returns Unreadable with *error, and from then
    // on saveHistory() leaves that file alone so that it is never wiped.
    EmailListFile::ReadStatus loadFile(const QString &path, QString *error = nullptr);

    // The in-memory part of loading, for lines already read.
    void load(const QStringList &lines);

    // Send went ahead for address (before the server has answered).
    void addSent(const QString &address);

    // The window closes: writes the history to path (atomically). Skipped, returning true,
    // when the file could not be read at load. False, with *error, when writing failed.
    bool saveHistory(const QString &path, QString *error = nullptr) const;

    // The address editor's Save: writes edited to path, makes it the history and loads the
    // file again, so that history, addresses and pop-up hold exactly the saved addresses.
    // When the file cannot be written (false, *error) the old file stays and is still loaded
    // on top of the edited list, so nothing the file holds is lost from view.
    bool saveEdited(const QString &path, const QStringList &edited, QString *error = nullptr);

private:
    QStringList m_history;
    QStringList m_addresses;
    bool m_hasPopup = false;
    bool m_fileUnreadable = false;
};

} // namespace varnolt
