#pragma once
// Work on a picture that may take seconds (a large file read, its copies
// scaled and encoded, the picture turned) runs on a pool thread while the
// window's thread waits in an event loop of its own and keeps painting.
// For its first moment the wait takes no input (a click meant for the
// dialog waits for the end); a work that lasts longer shows a small window
// that says what is being done, with "Cancel". Cancel ends the wait at
// once: the work is told and its result is dropped, whatever it still
// does. The work therefore holds what it reads and writes by value or by
// shared pointer, never by reference to the caller's objects, which may be
// gone before it ends.
//
//   auto read = std::make_shared<TPicture>();
//   if (!TPictureWork::Run(this, tr("Reading the picture..."), [file, read](const TPictureWork::TCancel&) {
//           *read = TPictureFile::Load(file);
//       }))
//       return false;  // cancelled: nothing changes
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QWidget;
class TPicture;

class TPictureWork {
public:
    // Set once the user cancelled; a work of several steps looks between them.
    using TCancel = std::atomic<bool>;
    using TWork = std::function<void(const TCancel& cancelled)>;

    // How long a work runs before its window shows: 250 ms; 0 shows it at
    // once, even for a work that has ended.
    static int& WindowDelayMs();

    // Runs Work and waits for it: true when it ended (an exception it
    // raised is raised again here), false when the user cancelled. The
    // window shows above Over's window; while Run waits, the main window's
    // messages wait too (TWindowWait), so Over and its editor stay.
    static bool Run(const QWidget* over, const QString& what, TWork work);

    // Gives up a picture: a large one that nothing else holds is freed on a
    // pool thread (handing hundreds of megabytes back to the system takes
    // a noticeable moment).
    static void Release(std::shared_ptr<const TPicture> picture);

    // Told when the window shows (a test presses "Cancel" there).
    static std::function<void(QWidget& window)>& OnWindowShown();
};
