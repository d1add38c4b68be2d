/*
 * Sends a widget a drag directly with sendEvent: an enter, one or more moves, then a drop if the
 * widget accepts, or a leave if it refuses the moves. DragOnto drags to one point and DragAlong
 * along a path.
 */
#include "DragAndDrop.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QWidget>

bool DragOnto(QWidget* target, QPoint at, const QMimeData& data, Qt::DropActions actions)
{
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return false;
    }
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // Runs events the drop posted before its acceptance is returned.
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

bool DragAlong(QWidget* target, const std::vector<QPoint>& path, const QMimeData& data, Qt::DropActions actions)
{
    // An empty path sends nothing, not even an enter.
    if (path.empty())
        return false;
    QDragEnterEvent enter(path.front(), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    bool taken = false;
    for (const QPoint& at : path) {
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        // Each move overwrites the flag, so only the last point counts: with three points and the
        // second refused, the drag still drops.
        taken = move.isAccepted();
    }
    if (!taken) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return false;
    }
    QDropEvent drop(QPointF(path.back()), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted();
}
