/*
 * Maps each KeywordList value to its fixed file name, dialog texts and failure headings. Both sets
 * are built once, as function-local statics, and returned by reference, so callers may keep the
 * reference.
 */
#include "core/favorites/KeywordList.h"

namespace varnolt {

const KeywordListTexts &textsFor(KeywordList list)
{
    // Aggregate initialisation follows the field order of KeywordListTexts, from fileName through
    // exportFailed; a new field needs a string at the same place in both lists, or it is left as
    // an empty QString.
    static const KeywordListTexts inclusions{
        QStringLiteral("Comic Favorites"),
        QStringLiteral("Inclusions"),
        QStringLiteral("Importing Inclusions List"),
        QStringLiteral("Choose your exported \"Comic Favorites\" file."),
        QStringLiteral("Would you like your imported data to merge with or replace your "
                       "exisiting Favorites List?"),
        QStringLiteral("Click the \"Import\" button and then select the \"Comic Favorites\" "
                       "file you would like to import."),
        QStringLiteral("Exporting Favorites List"),
        QStringLiteral("Choose where to save your exported Favorites List."),
        QStringLiteral("Your favorites could not be read."),
        QStringLiteral("Your favorites could not be saved."),
        QStringLiteral("Your Favorites List could not be exported."),
    };
    static const KeywordListTexts exclusions{
        QStringLiteral("Comic Exclusions"),
        QStringLiteral("Exclusions"),
        QStringLiteral("Importing Exclusions List"),
        QStringLiteral("Choose your exported \"Comic Exclusions\" file."),
        QStringLiteral("Would you like your imported data to merge with or replace your "
                       "exisiting Exclusion list?"),
        QStringLiteral("Click the \"Import\" button and then select the \"Comic Exclusions\" "
                       "file you would like to import."),
        QStringLiteral("Exporting Exclusions List"),
        QStringLiteral("Choose where to save your exported Exclusions list."),
        QStringLiteral("Your exclusions could not be read."),
        QStringLiteral("Your exclusions could not be saved."),
        QStringLiteral("Your Exclusions List could not be exported."),
    };
    // Any value other than Inclusions, including an integer cast outside the enum, gets the
    // exclusions texts.
    return list == KeywordList::Inclusions ? inclusions : exclusions;
}

} // namespace varnolt
