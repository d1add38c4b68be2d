#pragma once
// Edit / Undo of the main window (actMainEditUndo): it works on the focused
// single- or multi-line edit or on the undo target the focused control
// belongs to (the HTML editors, the tree and list frames, TUndoTarget),
// enabled while it can undo; disabled for any other focused control (the
// catalog trees included).
#include "gui/UndoRedoAction.h"

class TTolvexEditUndo : public TUndoRedoAction {
    Q_OBJECT
public:
    explicit TTolvexEditUndo(QObject* parent);
};
