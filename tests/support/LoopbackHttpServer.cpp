/*
 * Serves canned HTTP replies on a loopback port the system picks, for tests of a client. Once a
 * request's header ends, its request target is looked up among the routes set by route(), with a
 * 404 for any other. The route's behaviour decides whether the reply is sent whole, cut in half,
 * byte by byte, not at all, or replaced by closing. Held replies wait in m_held until release(),
 * and a socket that disconnects while its reply is hung or held has its path logged in
 * m_abandoned.
 */
#include "LoopbackHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace varnolt::test {

namespace {

// Any other code, e.g. 403, goes out as "403 Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(QObject *parent)
    : LoopbackHttpServer(QStringLiteral("127.0.0.1"), parent)
{
}

LoopbackHttpServer::LoopbackHttpServer(const QString &address, QObject *parent)
    : QObject(parent)
{
    // Port 0 lets the system choose a free port, which baseUrl() reads back.
    m_server.listen(QHostAddress(address), 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onNewConnection);
}

QUrl LoopbackHttpServer::baseUrl() const
{
    // QUrl puts an IPv6 address in brackets.
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_server.serverAddress().toString());
    url.setPort(m_server.serverPort());
    url.setPath(QStringLiteral("/"));
    return url;
}

void LoopbackHttpServer::route(const QString &pathAndQuery, const Response &response)
{
    m_routes.insert(pathAndQuery, response);
}

void LoopbackHttpServer::onNewConnection()
{
    // Drains every pending connection, since one signal may stand for several.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            // A Hang or Hold request still unanswered when the client hangs up is recorded as
            // abandoned.
            if (const auto unanswered = m_unanswered.constFind(socket); unanswered != m_unanswered.cend())
                m_abandoned << *unanswered;
            m_unanswered.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::onReadyRead(QTcpSocket *socket)
{
    // Bytes gather per socket until "\r\n\r\n" ends the header; only the request line is used, and
    // bytes after the header stay in the buffer.
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    // "GET /a?b=1 HTTP/1.1" splits on spaces, and its second field, "/a?b=1", is the route key.
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffer.remove(0, headerEnd + 4);
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
    m_requests << path;

    const Response response = m_routes.value(path, Response{404, QByteArray("<html>Not Found</html>")});
    // Marked before respond(), which removes the mark only when it sends a reply, so Hang and Hold
    // sockets stay listed until answered or disconnected.
    if (response.behaviour == Behaviour::Hang || response.behaviour == Behaviour::Hold)
        m_unanswered.insert(socket, path);
    respond(socket, response);
    if (response.behaviour == Behaviour::Hold)
        m_held.append({socket, path});
}

void LoopbackHttpServer::release()
{
    // Turned Normal first, so respond() below, and any later request for these paths, sends the
    // full reply.
    for (Response &response : m_routes) {
        if (response.behaviour == Behaviour::Hold)
            response.behaviour = Behaviour::Normal;
    }
    const auto held = std::exchange(m_held, {});
    for (const auto &[socket, path] : held) {
        if (socket)
            respond(socket, m_routes.value(path));
    }
}

void LoopbackHttpServer::respond(QTcpSocket *socket, const Response &response)
{
    switch (response.behaviour) {
    case Behaviour::Hang:
    case Behaviour::Hold:
        return;
    case Behaviour::Close:
        socket->disconnectFromHost();
        return;
    case Behaviour::Normal:
    case Behaviour::Truncated:
    case Behaviour::Drip:
        break;
    }
    m_unanswered.remove(socket);
    // Only Normal replies may keep the connection; Truncated and Drip always close, so the client
    // sees the short or slow body end.
    const bool keepOpen = m_keepAlive && response.behaviour == Behaviour::Normal;
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
                       + reasonPhrase(response.status) + "\r\nContent-Type: text/plain"
                       + "\r\nContent-Length: " + QByteArray::number(response.body.size())
                       + (response.location.isEmpty() ? QByteArray() : "\r\nLocation: " + response.location)
                       + (keepOpen ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
    // Header first, then one body byte every dripMs: a 4-byte body takes four ticks, and the fifth
    // stops the timer and closes. Timer and lambda are children of the socket and go with it.
    if (response.behaviour == Behaviour::Drip) {
        socket->write(reply);
        auto *timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = response.body] {
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        timer->start(response.dripMs);
        return;
    }
    // Half the body, rounded down, against the full Content-Length: a 7-byte body sends 3 bytes,
    // then closes.
    reply += response.behaviour == Behaviour::Truncated ? response.body.left(response.body.size() / 2)
                                                        : response.body;
    socket->write(reply);
    if (!keepOpen)
        socket->disconnectFromHost();
}

} // namespace varnolt::test
