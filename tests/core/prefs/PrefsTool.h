#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace varnolt::test {

// Runs tests/data/prefs/prefs_tool.py, the independent reader and writer of the preferences
// file, with a python3 that has PyCryptodome.
class PrefsTool
{
public:
    PrefsTool();

    bool available() const { return !m_python.isEmpty(); }

    // The fields the tool reads from path; nothing (and *error) when it cannot read them.
    std::optional<QStringList> decode(const QString &path, QString *error = nullptr) const;

private:
    QString m_python;
};

} // namespace varnolt::test
