#include "editors/framework/PreviewGeneration.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "catalog/TransformCache.h"
#include "common/BorrowGate.h"
#include "common/StallRecorder.h"
#include "editors/framework/EditingServices.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/PreviewWorkerCatalog.h"
#include "generation/Templates.h"
#include "generation/Transformer.h"
#include "generation/TransformerWorkFiles.h"
#include "gui/BackgroundJob.h"
#include "storage/ChangeRecorder.h"
#include "storage/ObjectCollection.h"

#include <QPointer>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

bool GenerateWithUnsavedValues(TItemEditingContext& context, int itemId, int itemType, int pageNo,
                               const std::string& lang, const std::string& role,
                               const std::function<void(TTransformer&)>& prepare, std::string& text)
{
    TCatalogData& data = *context.Data();
    bool generated = false;
    text.clear();
    try {
        const bool written = context.WithUnsavedValues([&](TAbstractDBConnection& connection) {
            TTemplates& templates = data.GetPageGeneration().GetTemplates();
            // The work files are written on the writer's thread, unless a
            // publishing run is open: its page documents borrow the run's
            // elements, which only this thread may touch.
            TTransformerWorkFiles workFiles;
            const bool writeLater = templates.BuilderRunCache() == nullptr;
            std::string workDir;
            {
                TTransformer transformer(data.GetPageGeneration(), context.GetCatalogCode(), nullptr);
                transformer.SetReplaceParams();
                transformer.SetPageNumber(pageNo);
                if (writeLater)
                    transformer.KeepWorkFiles(workFiles, 0);
                if (prepare)
                    prepare(transformer);
                generated = transformer.GeneratePage(itemId, itemId, itemType, lang, context.GetObjectCollection(),
                                                     connection, role);
                text = generated ? transformer.GetResultHtml() : transformer.GetErrorText();
                workDir = transformer.GetWorkDir();
            }
            // Posted once the transformer is gone: nothing here touches the page document any more.
            if (writeLater)
                templates.WorkFilesWriter().Post(workDir, std::move(workFiles));
        });
        if (!written)
            text = context.Translate("The edited values could not be written for the preview.");
    } catch (const std::exception& error) {
        // Shown as the preview's page, never as a message box.
        generated = false;
        text = error.what();
    }
    if (!generated && text.empty())
        text = context.Translate("The page could not be generated.");
    return generated;
}

namespace {

using TDone = std::function<void(bool generated, const std::string& text)>;

// Told by the window's event loop, only while Receiver is there.
void Tell(QObject& receiver, std::function<void()> told)
{
    const QPointer<QObject> alive(&receiver);
    QTimer::singleShot(0, &receiver, [alive, told = std::move(told)] {
        if (alive)
            told();
    });
}

// The page document made here from the unsaved values, transformed on a pool thread.
void GenerateOnThisThreadLater(TItemEditingContext& context, int itemId, int itemType, int pageNo,
                                 const std::string& lang, const std::string& role,
                                 const std::function<void(TTransformer&)>& prepare, QObject& receiver,
                                 TDone done)
{
    stall_activity::Note("preview", "page document made");
    TCatalogData& data = *context.Data();
    bool generated = false;
    std::string text;
    std::string workDir;
    auto workFiles = std::make_shared<TTransformerWorkFiles>();
    std::function<TTransformer::TLaterOutcome()> later;
    TTransformer::TLaterPage page;
    try {
        const bool written = context.WithUnsavedValues([&](TAbstractDBConnection& connection) {
            TTransformer transformer(data.GetPageGeneration(), context.GetCatalogCode(), nullptr);
            transformer.SetReplaceParams();
            transformer.SetPageNumber(pageNo);
            transformer.KeepWorkFiles(*workFiles, 0);
            transformer.LeaveTransformForLater();
            if (prepare)
                prepare(transformer);
            generated = transformer.GeneratePage(itemId, itemId, itemType, lang, context.GetObjectCollection(),
                                                 connection, role);
            text = generated ? transformer.GetResultHtml() : transformer.GetErrorText();
            if (generated)
                later = transformer.TakeLaterTransform();
            page = transformer.LaterPage();
            workDir = transformer.GetWorkDir();
        });
        if (!written)
            text = context.Translate("The edited values could not be written for the preview.");
    } catch (const std::exception& error) {
        generated = false;
        later = nullptr;
        text = error.what();
    }
    if (!generated && text.empty())
        text = context.Translate("The page could not be generated.");
    TTemplates& templates = data.GetPageGeneration().GetTemplates();
    if (!later) {
        templates.WorkFilesWriter().Post(workDir, std::move(*workFiles));
        Tell(receiver, [done = std::move(done), generated, text = std::move(text)] { done(generated, text); });
        return;
    }
    // The job owns the page document from here on; the catalog, the
    // editor and the receiver may all go before it ends.
    auto outcome = std::make_shared<TTransformer::TLaterOutcome>();
    auto* job = new TBackgroundJob(&receiver);
    QObject::connect(job, &TBackgroundJob::Finished, &receiver,
                     [job, outcome, page, workFiles, workDir, &context, done = std::move(done)] {
                         job->deleteLater();
                         std::string html;
                         std::string errorText;
                         bool made = false;
                         try {
                             job->RethrowFailure();
                             made = TTransformer::FinishLater(*outcome, page,
                                                              context.Data()->GetPageGeneration().GetTranslation(),
                                                              html, errorText);
                         } catch (const std::exception& error) {
                             errorText = error.what();
                         } catch (...) {
                             errorText.clear();
                         }
                         workFiles->KeepText("out.xml", std::move(outcome->DocumentText), 0);
                         workFiles->KeepText("out.html", html, 0);
                         context.Data()->GetPageGeneration().GetTemplates().WorkFilesWriter().Post(
                             workDir, std::move(*workFiles));
                         if (!made && errorText.empty())
                             errorText = context.Translate("The page could not be generated.");
                         done(made, made ? html : errorText);
                     });
    job->Start([outcome, later = std::move(later)] { *outcome = later(); });
}

// The thread that makes the previews' pages, one after the other, keeping
// its view of the catalog (TPreviewWorkerCatalog) from one page to the next:
// the view's templates service keeps the style sheets it compiled, found
// again by the texts they were made of, so that a page shown again costs
// what it cost on the window's thread. The view is made, used and freed on
// this thread alone, and gets the copies of the window's thread anew for
// every page. It holds the pass of the root's gate of its last page; the
// root's end asks for it back (TBorrowGate::AddReleaser), and the view goes.
class TPreviewThread {
public:
    struct TKept {
        // The view goes before the pass (Drop).
        std::shared_ptr<TBorrowGate::TPass> Pass;
        std::unique_ptr<TPreviewWorkerCatalog> View;
        void Drop()
        {
            View.reset();
            Pass.reset();
        }
    };
    using TTask = std::function<void(TKept& kept)>;

    // Made on first use, on the window's thread; lives as long as the process.
    static TPreviewThread& Instance()
    {
        static auto* thread = new TPreviewThread;
        return *thread;
    }
    // Which releases of the gate a view may outlive: a view made for a page
    // asked for before the last release is not kept.
    unsigned long Epoch()
    {
        std::lock_guard lock(mutex_);
        return epoch_;
    }
    // Runs Task on this thread and waits for its end; called on a pool thread.
    void Run(TTask task)
    {
        std::promise<void> ran;
        std::future<void> done = ran.get_future();
        Post([&task, &ran](TKept& kept) {
            task(kept);
            ran.set_value();
        });
        done.wait();
    }

private:
    TPreviewThread()
    {
        std::thread([this] { Loop(); }).detach();
        RootBorrowGate().AddReleaser([this] {
            {
                std::lock_guard lock(mutex_);
                ++epoch_;
            }
            Post([](TKept& kept) { kept.Drop(); });
        });
    }
    void Post(TTask task)
    {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        posted_.notify_one();
    }
    void Loop()
    {
        TKept kept;
        for (;;) {
            TTask task;
            {
                std::unique_lock lock(mutex_);
                posted_.wait(lock, [this] { return !tasks_.empty(); });
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task(kept);
        }
    }

    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<TTask> tasks_;
    unsigned long epoch_ = 0;
};

// The page document is made on a worker from the rows the editor wrote
// for the preview, recorded on the window's thread and written again into
// the worker's own connection (TPreviewWorkerCatalog). False, with nothing
// done, when the page has to be made here (the values could not be
// recorded, the catalog is no SQLite file).
bool GenerateOnWorker(TItemEditingContext& context, int itemId, int itemType, int pageNo, const std::string& lang,
                      const std::string& role, const std::function<void(TTransformer&)>& prepare, QObject& receiver,
                      TDone& done)
{
    TCatalogData& data = *context.Data();
    TTolvex& root = context.Services().Root;
    stall_activity::Note("preview", "unsaved values recorded for a worker");
    TPreviewThread& thread = TPreviewThread::Instance();
    const unsigned long epoch = thread.Epoch();
    auto pass = std::make_shared<TBorrowGate::TPass>(RootBorrowGate().Enter());
    auto stop = std::make_shared<std::atomic<bool>>(false);
    TPreviewWorkerCatalog::TSnapshot snapshot;
    std::string changes;
    try {
        snapshot = TPreviewWorkerCatalog::Take(data, root, lang);
        TAbstractDBConnection& editorConnection = context.GetConnection();
        TChangeRecorder recorder(editorConnection);
        bool recorded = false;
        const bool written = context.WithUnsavedValues([&](TAbstractDBConnection& connection) {
            if (&connection != &editorConnection)
                return;
            changes = recorder.Take();
            recorded = true;
        });
        if (!written || !recorded)
            return false;
    } catch (const std::exception&) {
        // Made here, which tells the reason as the page.
        return false;
    }

    struct TOutcome {
        bool Generated = false;
        bool NeedsWindowThread = false;
        std::string Text;
        std::exception_ptr Failure;
        TTransformerWorkFiles Kept;
    };
    auto outcome = std::make_shared<TOutcome>();
    TPreviewWorkerCatalog::TPage page{itemId, itemType, pageNo, lang, role, std::move(changes), prepare};
    auto* job = new TBackgroundJob(&receiver);
    // A receiver that goes (the editor closed, the catalog closing) wants
    // no page: the worker stops at its next step.
    const QMetaObject::Connection stopWhenGone =
        QObject::connect(&receiver, &QObject::destroyed, [stop] { *stop = true; });
    QObject::connect(
        job, &TBackgroundJob::Finished, &receiver,
        [job, outcome, stopWhenGone, &context, &receiver, itemId, itemType, pageNo, lang, role, prepare,
         done = std::move(done)] {
            job->deleteLater();
            QObject::disconnect(stopWhenGone);
            stall_activity::Note("preview", "page made on a worker");
            if (outcome->NeedsWindowThread) {
                GenerateOnThisThreadLater(context, itemId, itemType, pageNo, lang, role, prepare, receiver, done);
                return;
            }
            std::string text = std::move(outcome->Text);
            bool generated = outcome->Generated;
            if (outcome->Failure) {
                generated = false;
                try {
                    std::rethrow_exception(outcome->Failure);
                } catch (const std::exception& error) {
                    text = error.what();
                } catch (...) {
                    text.clear();
                }
            }
            TTemplates& templates = context.Data()->GetPageGeneration().GetTemplates();
            templates.WorkFilesWriter().Post(templates.GetPreviewDir(), std::move(outcome->Kept));
            if (!generated && text.empty())
                text = context.Translate("The page could not be generated.");
            done(generated, text);
        });
    job->Start([&thread, epoch, snapshot = std::move(snapshot), stop, pass = std::move(pass), outcome,
                page = std::move(page)]() mutable {
        thread.Run([&](TPreviewThread::TKept& kept) {
            try {
                if (kept.View && kept.View->Fits(snapshot)) {
                    kept.View->Refresh(std::move(snapshot), stop);
                } else {
                    kept.Drop();
                    kept.View = std::make_unique<TPreviewWorkerCatalog>(std::move(snapshot), stop);
                }
                // The view borrows the root's classes under this page's pass from now on.
                kept.Pass = std::move(pass);
                outcome->Generated = kept.View->Generate(page, outcome->Text, outcome->Kept);
            } catch (...) {
                outcome->Failure = std::current_exception();
            }
            outcome->NeedsWindowThread = kept.View && kept.View->NeedsWindowThread();
            page.Prepare = nullptr;
            // A view whose page failed, or asked for after the root's gate
            // was last released, is not kept.
            if (outcome->Failure || outcome->NeedsWindowThread || epoch != thread.Epoch())
                kept.Drop();
            pass.reset();
        });
    });
    return true;
}

}  // namespace

void GenerateWithUnsavedValuesLater(TItemEditingContext& context, int itemId, int itemType, int pageNo,
                                    const std::string& lang, const std::string& role,
                                    const std::function<void(TTransformer&)>& prepare, QObject& receiver,
                                    std::function<void(bool generated, const std::string& text)> done)
{
    TCatalogData& data = *context.Data();
    // While a publishing run is open the page is made here (its page
    // documents borrow the run's elements).
    if (data.GetPageGeneration().GetTemplates().BuilderRunCache() != nullptr) {
        std::string text;
        const bool generated = GenerateWithUnsavedValues(context, itemId, itemType, pageNo, lang, role, prepare, text);
        Tell(receiver, [done = std::move(done), generated, text = std::move(text)] { done(generated, text); });
        return;
    }
    if (GenerateOnWorker(context, itemId, itemType, pageNo, lang, role, prepare, receiver, done))
        return;
    GenerateOnThisThreadLater(context, itemId, itemType, pageNo, lang, role, prepare, receiver, std::move(done));
}

std::function<void(int itemId, int pageNo, const std::string& html, const std::string& lang)> PreviewPagePutter(
    TItemEditingContext& context)
{
    return [&data = *context.Data()](int itemId, int pageNo, const std::string& html, const std::string& lang) {
        data.GetTransformCache().PutTransformResult(itemId, pageNo, html, lang);
    };
}

std::function<std::string(int pageNo)> PreviewPageFileName(TItemEditingContext& context)
{
    return [&context, &root = context.Services().Root](int pageNo) {
        return root.GetPageFileName(context.GetTreeItemId(), context.GetItemType(), pageNo, pageNo <= 1,
                                    &context.GetConnection(), "");
    };
}
