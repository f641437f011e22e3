#pragma once

class QPrinter;
class QWidget;

namespace varnolt {

// The two dialogs of the print command, on one printer: the page setup and then the print
// dialog, which starts from the page setup's choices. The program uses QtPrintDialogs; tests
// answer at once and send the job to a PDF file.
class PrintDialogs
{
public:
    virtual ~PrintDialogs() = default;
    // True when the user confirmed the page setup.
    virtual bool pageSetup(QPrinter &printer, QWidget *parent) = 0;
    // True when the user chose to print.
    virtual bool print(QPrinter &printer, QWidget *parent) = 0;
};

} // namespace varnolt
