#include "SmtpTestServer.h"

#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>

namespace varnolt::test {

QString systemPython()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                           : QStringLiteral("python3");
}

SmtpTestServer::SmtpTestServer(const Options &options)
{
    QStringList arguments{QStringLiteral(VARNOLT_SOURCE_DIR "/tests/support/smtp_test_server.py"),
                          QStringLiteral("--record"), m_dir.filePath(QStringLiteral("record.jsonl"))};
    if (!options.acceptedLogin.isEmpty())
        arguments << QStringLiteral("--auth") << options.acceptedLogin;
    if (options.starttls)
        arguments << QStringLiteral("--starttls") << QStringLiteral("--tls-dir") << m_dir.path()
                  << QStringLiteral("--tls-name") << options.tlsName;
    if (options.rejectRecipients)
        arguments << QStringLiteral("--reject-rcpt");
    // A day: past every wait of a test, so that what ends the transfer is the program, never
    // the server's answer coming before a test's bound on a busy machine.
    if (options.holdsTheMessage)
        arguments << QStringLiteral("--data-delay") << QString::number(24 * 60 * 60);
    if (!options.dataReply.isEmpty())
        arguments << QStringLiteral("--data-reply") << options.dataReply;
    if (options.silent)
        arguments << QStringLiteral("--silent");

    m_process.start(systemPython(), arguments);
    // The server prints its port once it listens.
    const QDeadlineTimer deadline(SystemViewBoundMs);
    while (m_process.state() != QProcess::NotRunning && !m_process.canReadLine()
           && !deadline.hasExpired())
        m_process.waitForReadyRead(100);
    const QByteArray line = m_process.readLine().trimmed();
    bool ok = false;
    const int port = line.toInt(&ok);
    if (ok && port > 0) {
        m_port = quint16(port);
    } else {
        m_process.kill(); // what it said is kept for the error
        m_process.waitForFinished(SystemViewBoundMs);
        m_error = QStringLiteral("the test SMTP server did not start (is python3-aiosmtpd "
                                 "installed?): ")
                  + QString::fromUtf8(m_process.readAllStandardError());
    }
}

SmtpTestServer::~SmtpTestServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(SystemViewBoundMs);
    }
}

QList<QJsonObject> SmtpTestServer::records(const QString &event) const
{
    QList<QJsonObject> result;
    QFile file(m_dir.filePath(QStringLiteral("record.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return result;
    while (!file.atEnd()) {
        const QJsonObject record = QJsonDocument::fromJson(file.readLine()).object();
        if (event.isEmpty() || record.value(QStringLiteral("event")).toString() == event)
            result << record;
    }
    return result;
}

QByteArray SmtpTestServer::messageContent(int n) const
{
    const QList<QJsonObject> messages = records(QStringLiteral("message"));
    if (n >= messages.size())
        return {};
    return QByteArray::fromBase64(messages[n].value(QStringLiteral("content")).toString().toLatin1());
}

quint16 SmtpTestServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

QJsonObject readMessageWithPython(const QByteArray &message, QString *error)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("message.eml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(message) != message.size()) {
        if (error)
            *error = QStringLiteral("could not write the message file");
        return {};
    }
    file.close();
    QProcess process;
    process.start(systemPython(), {dataFile(QStringLiteral("mail/read_message.py")), path});
    if (!process.waitForFinished(SystemViewBoundMs) || process.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

} // namespace varnolt::test
