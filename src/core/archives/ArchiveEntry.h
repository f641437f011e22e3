#pragma once

#include <QString>

namespace varnolt {

// One item of "Archived Lists" as the archive window lists it. The row shows the first ten
// characters of the name (the release date of an archive), but the entry keeps the real file
// name, so two files whose names share a date each stay their own row.
struct ArchiveEntry
{
    QString fileName; // the name in the folder, as listed

    // Column 0 of the archive list: the first ten characters of the name.
    QString rowText() const { return fileName.left(10); }

    // Whether the name is an archive's: a date as YYYY-MM-DD, anything, then ".txt". Only
    // such a name is ever used to build a path; any other item is listed but never opened
    // or deleted.
    bool isArchive() const;

    // The name the archived-week loader takes (the file name without ".txt"); empty when the
    // entry is no archive.
    QString loaderName() const;

    // The list's order: by the number that leads the row text (the year), then by the whole
    // row text (the full date), then by the file name. Strict, so every sort is repeatable.
    static bool lessThan(const ArchiveEntry &a, const ArchiveEntry &b);
};

} // namespace varnolt
