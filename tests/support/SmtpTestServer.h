#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace varnolt::test {

// A real SMTP server on 127.0.0.1 (tests/support/smtp_test_server.py, Debian's
// python3-aiosmtpd), started on a free port for one test and killed with it. It records each
// EHLO, AUTH attempt and accepted message, which records() reads back.
class SmtpTestServer
{
public:
    struct Options
    {
        QString acceptedLogin = {}; // "account:password" that AUTH accepts; empty: none
        bool starttls = false;   // offer STARTTLS with a self-signed certificate
        QString tlsName = QStringLiteral("localhost"); // the certificate's host name
        bool rejectRecipients = false; // 550 to every RCPT
        bool holdsTheMessage = false;  // takes the message and never answers its end
        QString dataReply = {};        // answer the message's end with this instead of 250 (in
                                       // UTF-8; a line break parts a multi-line reply's lines)
        bool silent = false;           // accept connections and never greet
    };

    explicit SmtpTestServer(const Options &options);
    SmtpTestServer() : SmtpTestServer(Options()) {}
    ~SmtpTestServer();

    bool isRunning() const { return m_port != 0; }
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    // The SMTPServerFieldValue that reaches this server.
    QString setting() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // The self-signed certificate, to trust it in a test.
    QString certificateFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }

    // What the server recorded so far, of one kind ("ehlo", "auth", "message") or all.
    QList<QJsonObject> records(const QString &event = {}) const;
    // The raw bytes of the n-th accepted message, as the server received them after undoing
    // the dot-stuffing.
    QByteArray messageContent(int n = 0) const;

    // A loopback port on which nothing listens.
    static quint16 closedPort();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};

// What Python's e-mail package reads from a message (tests/data/mail/read_message.py):
// from_name, from_address, to, subject, date, message_id, content_type, charset, body and the
// defects it found. Empty, with *error, when it could not be run.
QJsonObject readMessageWithPython(const QByteArray &message, QString *error = nullptr);

// The Python that has aiosmtpd: Debian's own first.
QString systemPython();

} // namespace varnolt::test
