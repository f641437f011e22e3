/*
 * Runs three chained HTTP GETs through its own HttpFetcher objects. A one-shot timer requests the
 * distributor's page, and the parsed page names this week's and next week's list files. Each
 * response handler checks its body and issues the next request. The two modes share the chain and
 * differ only in the page's link search and in when the status line changes. A second timer delays
 * completed() after the last list, and every failure goes through fail().
 */
#include "core/updates/WeeklyListFetch.h"

#include "core/updates/HttpFetcher.h"
#include "core/updates/WeeklyListText.h"

namespace varnolt {

namespace {
const QString Connecting = QStringLiteral("Connecting...");
const QString Comparing = QStringLiteral("Comparing data file versions...");
const QString GettingInformation = QStringLiteral("Getting data information...");
} // namespace

// makeSocket reads m_timings, which is declared, and so initialised, before the three fetcher
// members.
WeeklyListFetch::WeeklyListFetch(Mode mode, QNetworkAccessManager &network, const ServerUrls &urls,
                                 const UpdateTimings &timings, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
    , m_urls(urls)
    , m_timings(timings)
    , m_diamondSocket(makeSocket(network))
    , m_shipSocket(makeSocket(network))
    , m_expectedSocket(makeSocket(network))
    , m_status(Connecting)
{
    m_timer1.setSingleShot(true);
    // Check waits dataCheckStartMs (10 by default). Download uses downloadStartMs (0), which still
    // defers the request to the event loop.
    m_timer1.setInterval(mode == Mode::Check ? timings.dataCheckStartMs : timings.downloadStartMs);
    m_timer3.setSingleShot(true);
    m_timer3.setInterval(timings.completionDelayMs);
    connect(&m_timer1, &QTimer::timeout, this, &WeeklyListFetch::Timer1_Action);
    connect(&m_timer3, &QTimer::timeout, this, &WeeklyListFetch::Timer3_Action);

    connect(m_diamondSocket, &HttpFetcher::connected, this, &WeeklyListFetch::DiamondSocket_Connected);
    connect(m_diamondSocket, &HttpFetcher::succeeded, this, &WeeklyListFetch::DiamondSocket_PageReceived);
    connect(m_shipSocket, &HttpFetcher::succeeded, this, &WeeklyListFetch::ShipSocket_PageReceived);
    connect(m_expectedSocket, &HttpFetcher::succeeded, this, &WeeklyListFetch::ExpectedSocket_PageReceived);
    for (HttpFetcher *socket : {m_diamondSocket, m_shipSocket, m_expectedSocket})
        connect(socket, &HttpFetcher::failed, this, &WeeklyListFetch::fail);
}

HttpFetcher *WeeklyListFetch::makeSocket(QNetworkAccessManager &network)
{
    auto *socket = new HttpFetcher(network, this);
    socket->setTimeout(m_timings.requestTimeoutMs);
    socket->setDeadline(m_timings.requestDeadlineMs);
    return socket;
}

void WeeklyListFetch::start()
{
    // m_started becomes true only when Timer1 fires; a repeated call before then rearms the
    // pending timer.
    if (!m_started)
        m_timer1.start();
}

void WeeklyListFetch::Timer1_Action()
{
    m_started = true;
    m_diamondSocket->get(m_urls.shippingListPage());
}

void WeeklyListFetch::DiamondSocket_Connected()
{
    // The download tells the user as soon as the connection is open; the check later.
    if (m_mode == Mode::Download)
        setStatus(GettingInformation);
}

void WeeklyListFetch::DiamondSocket_PageReceived(const QByteArray &body)
{
    // Check looks for the next-week link after the shipping link, Download from the shipping link
    // on. A page without the links it needs yields an error that ends the chain.
    m_page = ShippingListPage::read(ShippingListPage::decode(body),
                                    m_mode == Mode::Check
                                        ? ShippingListPage::ExpectedSearch::AfterShippingLink
                                        : ShippingListPage::ExpectedSearch::FromShippingLink);
    if (!m_page.ok()) {
        fail(m_page.error);
        return;
    }
    GetShippingLink();
}

void WeeklyListFetch::GetShippingLink()
{
    m_shipSocket->get(m_urls.listFile(m_page.shippingLink));
}

void WeeklyListFetch::ShipSocket_PageReceived(const QByteArray &body)
{
    WeeklyListText::Result list = WeeklyListText::fromBody(body, WeeklyListText::ThisWeekPrefix);
    if (!list.ok()) {
        fail(QStringLiteral("This week's list could not be used. ") + list.error);
        return;
    }
    m_shippingData = std::move(list.text);
    // In Check mode "Comparing..." is emitted here, and GetExpectedLink replaces it with "Getting
    // data information..." at once.
    if (m_mode == Mode::Check)
        setStatus(Comparing);
    // Count is 1 after this week's list and 2 after next week's.
    ++m_count;
    GetExpectedLink();
}

void WeeklyListFetch::GetExpectedLink()
{
    m_expectedSocket->get(m_urls.listFile(m_page.expectedLink));
    if (m_mode == Mode::Check)
        setStatus(GettingInformation);
}

void WeeklyListFetch::ExpectedSocket_PageReceived(const QByteArray &body)
{
    WeeklyListText::Result list = WeeklyListText::fromBody(body, WeeklyListText::NextWeekPrefix);
    if (!list.ok()) {
        fail(QStringLiteral("Next week's list could not be used. ") + list.error);
        return;
    }
    m_expectedData = std::move(list.text);
    ++m_count;
    // Completion waits completionDelayMs (1000 by default) instead of being emitted inside this
    // response handler.
    m_timer3.start();
}

void WeeklyListFetch::Timer3_Action()
{
    Q_EMIT completed();
}

void WeeklyListFetch::setStatus(const QString &text)
{
    // Setting the text already shown emits nothing, so repeated status steps send no redundant
    // signal.
    if (m_status == text)
        return;
    m_status = text;
    Q_EMIT statusTextChanged(text);
}

void WeeklyListFetch::fail(const QString &reason)
{
    // Stopping both timers keeps a pending start or completion from firing after failed() has been
    // emitted.
    m_timer1.stop();
    m_timer3.stop();
    Q_EMIT failed(reason);
}

} // namespace varnolt
