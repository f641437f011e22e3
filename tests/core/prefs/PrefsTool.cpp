/*
 * Runs an external python3 script as a second, independent reader of the preferences file. The
 * constructor probes interpreters and keeps the first that can import the Blowfish cipher under
 * either module name. decode then runs the script with "decode" and the path, and reads its
 * standard output as a JSON array of strings. Every process is bounded by SystemViewBoundMs.
 */
#include "PrefsTool.h"

#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace varnolt::test {

namespace {

// Returns false on timeout or abnormal exit, and then leaves out and err untouched. On a normal
// exit it fills both, even when the exit code is non-zero, and returns true only for code 0.
bool run(const QString &program, const QStringList &arguments, QByteArray *out, QByteArray *err)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(SystemViewBoundMs) || process.exitStatus() != QProcess::NormalExit)
        return false;
    if (out)
        *out = process.readAllStandardOutput();
    if (err)
        *err = process.readAllStandardError();
    return process.exitCode() == 0;
}

} // namespace

PrefsTool::PrefsTool()
{
    // Debian's interpreter first: its python3-pycryptodome is what the test scripts install.
    for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        // The probe script tries the Cryptodome module name first and falls back to Crypto, so
        // either package layout passes.
        if (run(candidate,
                {QStringLiteral("-c"),
                 QStringLiteral("try:\n from Cryptodome.Cipher import Blowfish\n"
                                "except ImportError:\n from Crypto.Cipher import Blowfish")},
                nullptr, nullptr)) {
            // The first candidate that passes is kept. If none does, m_python stays empty and
            // available() is false.
            m_python = candidate;
            return;
        }
    }
}

std::optional<QStringList> PrefsTool::decode(const QString &path, QString *error) const
{
    QByteArray out, err;
    if (!run(m_python, {dataFile(QStringLiteral("prefs/prefs_tool.py")), QStringLiteral("decode"), path},
             &out, &err)) {
        // On failure the script's standard error becomes the error text.
        if (error)
            *error = QString::fromUtf8(err);
        return std::nullopt;
    }
    QStringList fields;
    // Output that is not a JSON array gives an empty list, and a non-string element becomes an
    // empty string.
    for (const QJsonValue &v : QJsonDocument::fromJson(out).array())
        fields.append(v.toString());
    return fields;
}

} // namespace varnolt::test
