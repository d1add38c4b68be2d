/*
 * Makes the undo kind of the shared undo/redo action, named actMainEditUndo.
 */
#include "shell/TolvexEditUndo.h"

TTolvexEditUndo::TTolvexEditUndo(QObject* parent) : TUndoRedoAction(TKind::Undo, parent)
{
    setObjectName("actMainEditUndo");
}
