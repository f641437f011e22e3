// The names in "Archived Lists" are whatever is in the folder: a name is taken for an archive
// exactly when it is a date as YYYY-MM-DD, anything, then ".txt"; only then does it become a
// path, and that path is the folder's own entry of that name. The order is strict.
#include "FuzzCheck.h"

#include "core/archives/ArchiveEntry.h"
#include "core/platform/AppPaths.h"

#include <QDir>
#include <QRegularExpression>

using namespace varnolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const qsizetype half = input.indexOf('\n');
    const QString nameA = QString::fromUtf8(half < 0 ? input : input.left(half));
    const QString nameB = half < 0 ? QString() : QString::fromUtf8(input.mid(half + 1));
    const ArchiveEntry a{nameA};
    const ArchiveEntry b{nameB};

    static const QRegularExpression shape(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}.*\\.txt$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const bool expected = shape.match(nameA).hasMatch() && !nameA.contains(u'/')
                          && !nameA.contains(u'\\') && !nameA.contains(QChar(0));
    FUZZ_CHECK(a.isArchive() == expected);
    FUZZ_CHECK(a.rowText() == nameA.left(10));

    const QString loader = a.loaderName();
    FUZZ_CHECK(loader.isEmpty() == !expected);
    if (expected) {
        FUZZ_CHECK(loader + QStringLiteral(".txt") == nameA);
        const AppPaths paths(QStringLiteral("/c"), QStringLiteral("/d"));
        const QString path = paths.archivedListFile(loader);
        FUZZ_CHECK(path == paths.archivedListsFolder() + u'/' + nameA);
        FUZZ_CHECK(QDir::cleanPath(path) == path);
    }

    FUZZ_CHECK(!ArchiveEntry::lessThan(a, a));
    FUZZ_CHECK(!(ArchiveEntry::lessThan(a, b) && ArchiveEntry::lessThan(b, a)));
    if (nameA != nameB)
        FUZZ_CHECK(ArchiveEntry::lessThan(a, b) || ArchiveEntry::lessThan(b, a));
    return 0;
}
