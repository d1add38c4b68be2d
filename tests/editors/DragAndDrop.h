#pragma once
// Drags data onto a widget as the window system delivers a drag: the enter,
// a move, then the drop where the widget takes it or a leave where it does
// not. A drag always ends in one of the two: until then the application
// keeps the widget that took the enter as the drag's target (a plain pointer
// inside Qt), and the next drag event goes to it, even after a test has
// freed it. Tests drag through this function only.
#include <QPoint>
#include <Qt>

#include <vector>

class QMimeData;
class QWidget;

// True when the widget took the drop; false when it refused the enter
// (nothing more is sent), or the move (the drag leaves it), or the drop.
bool DragOnto(QWidget* target, QPoint at, const QMimeData& data, Qt::DropActions actions = Qt::CopyAction);

// The same drag along a path of the pointer: the enter at the first point, a
// move at each point, the drop at the last (or a leave where the widget
// refuses the enter, or the last move). A move refused on the way does not
// end the drag: the pointer goes on, as over a tree whose rows differ.
bool DragAlong(QWidget* target, const std::vector<QPoint>& path, const QMimeData& data,
               Qt::DropActions actions = Qt::CopyAction);
