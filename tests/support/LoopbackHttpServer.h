#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

#include <utility>

class QTcpSocket;

namespace varnolt::test {

// A small HTTP/1.1 server on 127.0.0.1 for the update tests. Each route answers a GET of its
// path (with query) in one of several ways; an unknown path gets 404. It records every path
// requested, in order.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    enum class Behaviour {
        Normal,    // the status line, Content-Length and the whole body
        Hang,      // reads the request and never answers
        Truncated, // announces the whole body, sends half of it and closes
        Close,     // closes the connection without a word
        Drip,      // announces the whole body and sends it one byte every dripMs
        Hold,      // answers as Normal once release() is called
    };

    struct Response
    {
        int status = 200;
        QByteArray body;
        Behaviour behaviour = Behaviour::Normal;
        QByteArray location = {}; // sent as the Location header when not empty (a redirect)
        int dripMs = 100;
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    // A server on another loopback address ("127.0.0.2", "::1"), which counts as another host.
    explicit LoopbackHttpServer(const QString &address, QObject *parent = nullptr);

    // Whether it listens (a machine without IPv6 has no "::1").
    bool isListening() const { return m_server.isListening(); }
    // "http://<address>:<port>/", an IPv6 address in brackets.
    QUrl baseUrl() const;

    void route(const QString &pathAndQuery, const Response &response);
    void route(const QString &pathAndQuery, const QByteArray &body) { route(pathAndQuery, Response{200, body}); }
    void clearRoutes() { m_routes.clear(); }

    // Normal answers keep the connection open for the client's next request, as most servers
    // do, instead of closing it after each answer.
    void setKeepAlive(bool keepAlive) { m_keepAlive = keepAlive; }
    // The connections clients opened so far.
    int connectionCount() const { return m_connections; }

    // Answers every request held so far (Behaviour::Hold) as Normal, and from now on answers
    // those routes at once.
    void release();

    // The paths requested so far, in order.
    QStringList requests() const { return m_requests; }
    int requestCount(const QString &pathAndQuery) const { return int(m_requests.count(pathAndQuery)); }
    void clearRequests() { m_requests.clear(); }

    // The paths whose client closed the connection before any answer came (a route that hangs,
    // or one held), in order: the client has given the request up, and nothing of it can
    // reach the client any more.
    QStringList abandoned() const { return m_abandoned; }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Response &response);

    QTcpServer m_server;
    QHash<QString, Response> m_routes;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QStringList m_requests;
    QList<std::pair<QPointer<QTcpSocket>, QString>> m_held; // socket, path
    QHash<QTcpSocket *, QString> m_unanswered;              // socket, path
    QStringList m_abandoned;
    bool m_keepAlive = false;
    int m_connections = 0;
};

} // namespace varnolt::test
