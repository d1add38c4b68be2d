// A test's drag ends as the window system ends one: with a drop where the
// widget takes it, with a leave where it refuses the move. Qt keeps the
// widget that took the enter as the drag's target until then, so a drag left
// open sent the next test's drag events to a freed widget.
#include "DragAndDrop.h"
#include "QtTestApplication.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A widget that takes the drag events it is told to take and notes each one it gets.
class DropSpot : public QWidget {
public:
    explicit DropSpot(std::set<QEvent::Type> takes) : takes_(std::move(takes)) { setAcceptDrops(true); }
    std::vector<std::string> seen;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { Note("enter", event); }
    void dragMoveEvent(QDragMoveEvent* event) override { Note("move", event); }
    void dragLeaveEvent(QDragLeaveEvent*) override { seen.emplace_back("leave"); }
    void dropEvent(QDropEvent* event) override { Note("drop", event); }

private:
    void Note(const char* what, QDropEvent* event)
    {
        seen.emplace_back(what);
        if (takes_.count(event->type()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    std::set<QEvent::Type> takes_;
};

TEST(DragOnto, EndsEveryDragWithADropOrALeaveAndLeavesNoTargetBehind)
{
    EnsureQtApplication();
    const struct {
        const char* why;
        std::set<QEvent::Type> takes;
        std::vector<std::string> seen;
        bool dropped;
    } cases[] = {
        {"a refused enter reaches nothing more", {}, {"enter"}, false},
        {"a refused move ends in a leave", {QEvent::DragEnter}, {"enter", "move", "leave"}, false},
        {"a refused drop", {QEvent::DragEnter, QEvent::DragMove}, {"enter", "move", "drop"}, false},
        {"a taken drop", {QEvent::DragEnter, QEvent::DragMove, QEvent::Drop}, {"enter", "move", "drop"}, true},
    };
    QMimeData data;
    data.setText("x");
    for (const auto& c : cases) {
        DropSpot spot(c.takes);
        EXPECT_EQ(DragOnto(&spot, QPoint(1, 1), data), c.dropped) << c.why;
        EXPECT_EQ(spot.seen, c.seen) << c.why;

        // A move after the drag ended goes to the drag's target, if one is left:
        // there must be none.
        QWidget elsewhere;
        QDragMoveEvent stray(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&elsewhere, &stray);
        EXPECT_EQ(spot.seen, c.seen) << c.why << ": the ended drag still had a target";
    }
}

} // namespace
