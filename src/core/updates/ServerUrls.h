#pragma once

#include <QUrl>

namespace varnolt {

// The two servers the program talks to. Their base URLs (scheme, host and port) are build
// settings; VARNOLT_DISTRIBUTOR_URL and VARNOLT_MAKER_URL override them so that tests can
// point the program at 127.0.0.1. The fixed paths are appended here.
class ServerUrls
{
public:
    // The build settings, overridden by the environment where it names a usable http(s) URL.
    static ServerUrls standard();
    // Explicit bases, for tests; a base is reduced to scheme, host and port.
    ServerUrls(const QUrl &distributorBase, const QUrl &makerBase);

    QUrl distributorBase() const { return m_distributor; }
    QUrl makerBase() const { return m_maker; }

    // The distributor's page with the links to both weekly lists.
    QUrl shippingListPage() const;
    // A list link of that page ("shipping/shipping_0505.txt") on the distributor's site root.
    // The link must already have passed ShippingListPage::isSafeLink.
    QUrl listFile(const QString &link) const;

    QUrl versionFile() const; // the published version text
    QUrl diskImage() const;   // the program download, opened in the browser
    QUrl notesFile() const;   // the data-file status notes

    // The base URL of text, or an invalid URL when text is not an http(s) URL with a host.
    static QUrl parseBase(const QString &text);

private:
    QUrl m_distributor;
    QUrl m_maker;
};

} // namespace varnolt
