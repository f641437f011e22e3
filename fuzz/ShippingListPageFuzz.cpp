// The distributor's page and list bodies come from the network: whatever bytes arrive, the
// parsing must neither crash nor hand back a link that could leave the site root.
#include "core/updates/ShippingListPage.h"
#include "core/updates/WeeklyListText.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace varnolt;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkLink(const QString &link)
{
    require(ShippingListPage::isSafeLink(link));
    require(link.startsWith(QStringLiteral("shipping/"), Qt::CaseInsensitive));
    require(link.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString html = ShippingListPage::decode(body);
    require(html.size() == body.size());

    for (auto search : {ShippingListPage::ExpectedSearch::AfterShippingLink,
                        ShippingListPage::ExpectedSearch::FromShippingLink}) {
        const ShippingListPage::Contents page = ShippingListPage::read(html, search);
        if (!page.ok())
            continue;
        checkLink(page.shippingLink);
        checkLink(page.expectedLink);
        require(!page.shippingDate.isEmpty() && page.shippingDate.size() <= 100);
        require(!page.shippingDate.contains(u'\n') && !page.shippingDate.contains(u'\r'));
        require(page.shippingDate == page.shippingDate.trimmed());
    }

    // The same bytes as a downloaded list.
    const WeeklyListText::Result list = WeeklyListText::fromBody(body, WeeklyListText::ThisWeekPrefix);
    if (list.ok()) {
        require(list.text.startsWith(WeeklyListText::ThisWeekPrefix));
        require(!list.text.contains('\0'));
        require(list.text.endsWith('\n') || list.text.endsWith('\r'));
    } else {
        require(list.text.isEmpty() && !list.error.isEmpty());
    }
    return 0;
}
