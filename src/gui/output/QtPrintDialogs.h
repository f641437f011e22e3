#pragma once

#include "gui/output/PrintDialogs.h"

namespace varnolt {

// The platform's page-setup and print dialogs, each modal until the user answers.
class QtPrintDialogs : public PrintDialogs
{
public:
    bool pageSetup(QPrinter &printer, QWidget *parent) override;
    bool print(QPrinter &printer, QWidget *parent) override;
};

} // namespace varnolt
