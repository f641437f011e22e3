#pragma once

#include "gui/output/PrintDialogs.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>

namespace varnolt::test {

// Answers the page-setup and print dialogs at once. The page setup makes the printer write
// the PDF file pdfPath and applies pageSize and margins (points); the print dialog only
// answers.
class FakePrintDialogs : public PrintDialogs
{
public:
    bool pageSetupAnswer = true;
    bool printAnswer = true;
    QString pdfPath;
    QPageSize pageSize{QPageSize::Letter};
    QMarginsF margins{0, 0, 0, 0};

    int pageSetupCalls = 0;
    int printCalls = 0;

    bool pageSetup(QPrinter &printer, QWidget *) override
    {
        ++pageSetupCalls;
        // First: choosing the output format resets the page layout.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setPageSize(pageSize);
        printer.setPageMargins(margins, QPageLayout::Point);
        return pageSetupAnswer;
    }
    bool print(QPrinter &printer, QWidget *) override
    {
        ++printCalls;
        return printAnswer;
    }
};

} // namespace varnolt::test
