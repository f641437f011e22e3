#pragma once

#include "core/output/PrintGeometry.h"

#include <QString>

class QPrinter;

namespace varnolt {

class RtfEditField;

// Prints a field's styled text on an open-for-use printer, page by page, each page's block at
// the geometry computed from the printer's resolution and printable area (one inch at the
// sides, half an inch above and below).
namespace PullListPrinter {

// The block geometry for the printer as it is set up now.
PrintGeometry geometryFor(const QPrinter &printer);

// Returns the number of pages printed, or 0 with *error set to a sentence for the user when
// the printer cannot be opened or a page has no room for a line of the text (the job is then
// abandoned).
int print(const RtfEditField &field, QPrinter &printer, QString *error = nullptr);

} // namespace PullListPrinter
} // namespace varnolt
