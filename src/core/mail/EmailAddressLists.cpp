/*
 * Keeps the window's address history and a sorted, de-duplicated copy of it: loadFile() reads the
 * list file through EmailListFile and hands its lines to load(), addSent() grows the history
 * between loads, and saveHistory() or saveEdited() write it back. A file found unreadable sets a
 * flag that stays for the object's life and stops both of them from writing.
 */
#include "core/mail/EmailAddressLists.h"

#include "core/common/TextOrder.h"

#include <algorithm>

namespace varnolt {

EmailListFile::ReadStatus EmailAddressLists::loadFile(const QString &path, QString *error)
{
    QStringList lines;
    const EmailListFile::ReadStatus status = EmailListFile::read(path, &lines, error);
    // A Missing status touches nothing, so the pop-up stays absent.
    if (status == EmailListFile::ReadStatus::Unreadable)
        m_fileUnreadable = true;
    if (status == EmailListFile::ReadStatus::Read)
        load(lines);
    return status;
}

void EmailAddressLists::load(const QStringList &lines)
{
    m_history += lines;
    // std::unique only drops neighbours, so the sort has to come first.
    TextOrder::sort(m_history);
    // Of a run of neighbours equal when case is ignored, the first stays.
    const auto last = std::unique(m_history.begin(), m_history.end(),
                                  [](const QString &a, const QString &b) {
                                      return a.compare(b, Qt::CaseInsensitive) == 0;
                                  });
    m_history.erase(last, m_history.end());
    m_addresses = m_history;
    m_hasPopup = true;
}

void EmailAddressLists::addSent(const QString &address)
{
    m_history.append(address);
}

bool EmailAddressLists::saveHistory(const QString &path, QString *error) const
{
    if (m_fileUnreadable)
        return true;
    return EmailListFile::write(path, m_history, error);
}

bool EmailAddressLists::saveEdited(const QString &path, const QStringList &edited, QString *error)
{
    bool written = false;
    if (m_fileUnreadable) {
        if (error)
            *error = QStringLiteral("The saved address list \u201CEmail List\u201D could not be "
                                    "read, so it was left as it is.");
    } else {
        written = EmailListFile::write(path, edited, error);
    }
    // Set even when the write failed, so the reload below puts the file's old lines on top of the
    // edited list.
    m_history = edited;
    loadFile(path);
    return written;
}

} // namespace varnolt
