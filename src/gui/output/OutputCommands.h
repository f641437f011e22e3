#pragma once

#include "core/output/PullListEmail.h"

class QWidget;

namespace varnolt {

class PrintDialogs;
class Session;

// The pull-list commands as the File menu, the Tools menu and the main window's buttons run
// them. Each runs the shared preparation (settings -> one builder -> PrintWindow.OutputField)
// and shows the nothing-selected alert, window-modal on parent, when nothing is ticked.

// Save (FileSave, SaveButton): save dialog, RTF file, the Saved sound; a failed write is
// reported in a message box.
void SaveCommand(Session &session, QWidget *parent);

// Print (FilePrint, PrintButton): page setup, then the print dialog on the same printer, then
// the pages. Problems are reported in a message box. The overload without dialogs uses the
// platform's.
void PrintCommand(Session &session, QWidget *parent, PrintDialogs &dialogs);
void PrintCommand(Session &session, QWidget *parent);

// Email Selections (ToolsEmailSelections): returns the subject and body for the e-mail
// window; when nothingSelected is set the alert is already showing and no e-mail window
// should open.
PullListEmail EmailCommand(Session &session, QWidget *parent);

} // namespace varnolt
