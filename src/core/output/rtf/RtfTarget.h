#pragma once

#include <QStringView>

namespace varnolt {

struct RtfState;

// The receiving end of an export walk (RtfEditField::exportTo) or of an import
// (RtfReader). A target sees, in order: preProcess(); when that returned true, setState()
// before the first write(), write() calls with a setState() wherever a new style run begins,
// and last postProcess(). The export walk writes one character per call, the reader whole
// stretches of text.
class RtfTarget
{
public:
    virtual ~RtfTarget() = default;

    // Prepares to receive one document; false means the target cannot take it, and the walk
    // then makes no further call.
    virtual bool preProcess() = 0;
    // A new style run begins; text written from here on has this style.
    virtual void setState(const RtfState &state) = 0;
    // Text of the current run: from the export walk one character (one code point) per
    // call, or "" for an empty field.
    virtual void write(QStringView text) = 0;
    // Several characters of one run at once, from the export walk when nothing follows its
    // progress: the same as one write() per character, which is what this does; a target that
    // takes text in pieces of any size takes the stretch whole (a long pull list is millions
    // of characters).
    virtual void writeStretch(QStringView text)
    {
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length =
                i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate() ? 2 : 1;
            write(text.mid(i, length));
            i += length;
        }
    }
    // The document is complete; false when the target could not finish it.
    virtual bool postProcess() = 0;
};

} // namespace varnolt
