#pragma once
// The one QApplication of a Qt test executable, made on first use with the
// preview scheme registered before it (Qt WebEngine refuses schemes later).
#include <QString>

class QWidget;

void EnsureQtApplication();

// Deletes now what a freed widget or page left for deletion in the event
// loop (the web engine's pages go that way), as the program's loop would.
void FinishDeferredDeletions();

// Saves a picture of the widget into the test binary folder (for looking at
// the windows); the file's path.
QString SaveWidgetPicture(QWidget& widget, const QString& name);
