// The distributor's page and list bodies come from the network: whatever bytes arrive, the
// parsing must neither crash nor hand back a link that could leave the site root.
#include "FuzzCheck.h"

#include "core/updates/ShippingListPage.h"
#include "core/updates/WeeklyListText.h"

using namespace varnolt;

namespace {

void checkLink(const QString &link)
{
    FUZZ_CHECK(ShippingListPage::isSafeLink(link));
    FUZZ_CHECK(link.startsWith(QStringLiteral("shipping/"), Qt::CaseInsensitive));
    FUZZ_CHECK(link.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = fuzz::bytes(data, size);
    const QString html = ShippingListPage::decode(body);
    FUZZ_CHECK(html.size() == body.size());

    for (auto search : {ShippingListPage::ExpectedSearch::AfterShippingLink,
                        ShippingListPage::ExpectedSearch::FromShippingLink}) {
        const ShippingListPage::Contents page = ShippingListPage::read(html, search);
        if (!page.ok())
            continue;
        checkLink(page.shippingLink);
        checkLink(page.expectedLink);
        FUZZ_CHECK(!page.shippingDate.isEmpty() && page.shippingDate.size() <= 100);
        FUZZ_CHECK(!page.shippingDate.contains(u'\n') && !page.shippingDate.contains(u'\r'));
        FUZZ_CHECK(page.shippingDate == page.shippingDate.trimmed());
    }

    // The same bytes as a downloaded list.
    const WeeklyListText::Result list = WeeklyListText::fromBody(body, WeeklyListText::ThisWeekPrefix);
    if (list.ok()) {
        FUZZ_CHECK(list.text.startsWith(WeeklyListText::ThisWeekPrefix));
        FUZZ_CHECK(!list.text.contains('\0'));
        FUZZ_CHECK(list.text.endsWith('\n') || list.text.endsWith('\r'));
    } else {
        FUZZ_CHECK(list.text.isEmpty() && !list.error.isEmpty());
    }
    return 0;
}
