#include "core/releases/PublisherTable.h"

namespace varnolt::PublisherTable {

namespace {

const std::array<Publisher, Count> Publishers = {{
    {1, 0, u"Dark Horse", u"DHtext", u" new Dark Horse items are selected.", u"DARK HORSE",
     u"ViewDarkHorse"},
    {2, 1, u"DC Comics", u"DCtext", u" new DC Comics items are selected.", u"DC COMICS",
     u"ViewDCComics"},
    {3, 2, u"Image", u"ImageText", u" new Image items are selected.", u"IMAGE", u"ViewImage"},
    {4, 3, u"Marvel", u"MarvelText", u" new Marvel items are selected.", u"MARVEL",
     u"ViewMarvel"},
    {5, 5, u"Wizard", u"WizardText", u" new Wizard items are selected.", u"WIZARD",
     u"ViewWizard"},
    {6, 4, u"Others", u"OtherText", u" new miscellaneous items are selected.", u"OTHERS",
     u"ViewOthers"},
    {7, 6, u"Magazines", u"MagText", u" new magazines items are selected.", u"MAGAZINES",
     u"ViewMagazines"},
    {8, 7, u"Related", u"RelatedText", u" new comic-related items are selected.",
     u"RELATED MERCHANDISE", u"ViewRelated"},
}};

struct Route
{
    QStringView heading;
    int listBox;
};

// The distributor's headings, with their known misspellings and the trailing blank.
const std::array<Route, 16> Routes = {{
    {u"Dark Horse Comics", 1},
    {u"Dark Horse", 1},
    {u"DC Comics", 2},
    {u"Image", 3},
    {u"Image Comics", 3},
    {u"Marvel", 4},
    {u"Marvel Comics", 4},
    {u"Marvle Comics", 4},
    {u"Wizard Entertainment", 5},
    {u"Wizard Entertainment ", 5},
    {u"Wizard", 5},
    {u"Comics", 6},
    {u"Magazines", 7},
    {u"Premiers", 7},
    {u"Related Merchandise", 8},
    {u"Merchandise", 8},
}};

// A line is a heading when "$" + line + "$" occurs in this string, so a line holding "$"
// can span several names ("Comics$Wizard") and pass without routing anywhere.
constexpr QStringView HeadingString =
    u"$Dark Horse Comics$Dark Horse$DC Comics$Premiers$Image$Image Comics$Marvel$Marvel Comics"
    u"$Marvle Comics$Comics$Wizard$Wizard Entertainment$Wizard Entertainment $Magazines"
    u"$Related MErchandise$Merchandise$";

QString normalised(const QString &line)
{
    if (line.size() == 10 && line.compare(QStringLiteral("DC Comics\t"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DC Comics");
    return line;
}

} // namespace

const std::array<Publisher, Count> &byListBox()
{
    return Publishers;
}

const Publisher &forListBox(int listBox)
{
    return Publishers.at(listBox - 1);
}

const Publisher &forTab(int tab)
{
    return forListBox(listBoxForTab(tab));
}

int listBoxForTab(int tab)
{
    for (const Publisher &p : Publishers) {
        if (p.tab == tab)
            return p.listBox;
    }
    return 1;
}

int tabForListBox(int listBox)
{
    return forListBox(listBox).tab;
}

bool isHeading(const QString &line)
{
    const QString l = normalised(line);
    // The heading string holds no tab, so a line with one (nearly every item line) or a line
    // longer than the string can never pass; skip the search for those.
    if (l.isEmpty() || l.size() + 2 > HeadingString.size() || l.contains(u'\t'))
        return false;
    const QString candidate = u'$' + l + u'$';
    return HeadingString.contains(candidate, Qt::CaseInsensitive);
}

std::optional<int> routeHeading(const QString &line)
{
    if (!isHeading(line))
        return std::nullopt;
    const QString l = normalised(line);
    for (const Route &r : Routes) {
        if (r.heading.compare(l, Qt::CaseInsensitive) == 0)
            return r.listBox;
    }
    return std::nullopt;
}

} // namespace varnolt::PublisherTable
