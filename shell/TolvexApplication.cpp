/*
 * Names the application, installs its translator, and routes every event through notify. Before
 * dispatching, notify notes input for the stall monitor, swallows a paste of nothing and applies
 * dialog frames on show.
 */
#include "shell/TolvexApplication.h"

#include "common/TolvexException.h"
#include "gui/ControlOperations.h"
#include "gui/DialogFrame.h"
#include "gui/ServiceTranslator.h"
#include "shell/StallMonitor.h"

#include <exception>

TTolvexApplication::TTolvexApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("Tolvex");
    setOrganizationName("Tolvex");
    installTranslator(new TServiceTranslator(nullptr, this));
}

bool TTolvexApplication::notify(QObject* receiver, QEvent* event)
{
    TStallMonitor::NoteInput(receiver, event);
    if (ControlOperations::IsPasteOfNothing(receiver, event))
        return true;
    DialogFrame::ApplyOnShow(receiver, event);
    // Without a handler, exceptions from the dispatch pass through unchanged.
    if (!handler_)
        return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        handler_->HandleException(e);
    } catch (...) {
        handler_->HandleUnknownException();
    }
    // An event whose dispatch threw is reported as not handled.
    return false;
}
