#pragma once

#include "core/updates/ServerUrls.h"
#include "core/updates/ShippingListPage.h"
#include "core/updates/UpdateTimings.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QNetworkAccessManager;

namespace varnolt {

class HttpFetcher;

// The request chain shared by the weekly check and the download: the distributor's page,
// then this week's list named by its first link, then next week's list named by the
// following one. Each response starts the next request, so at most one is outstanding.
// completed() fires completionDelayMs after next week's list has arrived, with both lists
// checked and in their stored form; any failure stops the chain with failed(reason).
// Deleting the object abandons the chain; no signal follows.
class WeeklyListFetch : public QObject
{
    Q_OBJECT

public:
    enum class Mode { Check, Download };

    // network is the program's manager (see HttpFetcher).
    WeeklyListFetch(Mode mode, QNetworkAccessManager &network, const ServerUrls &urls,
                    const UpdateTimings &timings, QObject *parent = nullptr);

    // Arms Timer1, which starts the chain; does nothing once the chain has begun.
    void start();

    // This week's date as the page shows it (Globals.ShippingDate), set by the page step.
    QString ShippingDate() const { return m_page.shippingDate; }
    // The lists in the form stored as "shipping.txt" and "expected.txt".
    const QByteArray &ShippingData() const { return m_shippingData; }
    const QByteArray &ExpectedData() const { return m_expectedData; }
    // The number of lists received so far.
    int Count() const { return m_count; }
    // The status line: "Connecting..." until the chain changes it.
    QString statusText() const { return m_status; }

Q_SIGNALS:
    void statusTextChanged(const QString &text);
    void completed();
    void failed(const QString &reason);

private:
    void Timer1_Action();
    void DiamondSocket_Connected();
    void DiamondSocket_PageReceived(const QByteArray &body);
    void GetShippingLink();
    void ShipSocket_PageReceived(const QByteArray &body);
    void GetExpectedLink();
    void ExpectedSocket_PageReceived(const QByteArray &body);
    void Timer3_Action();

    void setStatus(const QString &text);
    void fail(const QString &reason);
    HttpFetcher *makeSocket(QNetworkAccessManager &network);

    Mode m_mode;
    ServerUrls m_urls;
    UpdateTimings m_timings;
    QTimer m_timer1;
    QTimer m_timer3;
    HttpFetcher *m_diamondSocket;
    HttpFetcher *m_shipSocket;
    HttpFetcher *m_expectedSocket;
    ShippingListPage::Contents m_page;
    QByteArray m_shippingData;
    QByteArray m_expectedData;
    QString m_status;
    int m_count = 0;
    bool m_started = false;
};

} // namespace varnolt
