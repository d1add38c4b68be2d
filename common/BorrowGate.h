#pragma once
// Work on another thread that reads objects of the program's root (the
// class definitions, the catalog object) holds a pass of the root's gate
// for as long as it reads them; the root waits, before its parts go, until
// every pass is given back. Passes are handed out on the window's thread,
// where the root also goes, so none is handed out while the root waits.
//
//   TBorrowGate::TPass pass = RootBorrowGate().Enter();   // window's thread
//   ... on a worker, which drops the pass at its end ...
//   RootBorrowGate().WaitUntilNone();                      // the root's end
//
// What keeps a pass between uses (a worker's view kept from one page to the
// next) registers a releaser: WaitUntilNone calls it first, on the waiting
// thread, and the holder gives its pass back as soon as it can.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TBorrowGate {
    struct TState {
        std::mutex Mutex;
        std::condition_variable Released;
        int Passes = 0;
    };

public:
    class TPass {
    public:
        TPass(TPass&& other) noexcept : state_(std::move(other.state_)) {}
        TPass& operator=(TPass&&) = delete;
        TPass(const TPass&) = delete;
        ~TPass()
        {
            if (!state_)
                return;
            std::lock_guard lock(state_->Mutex);
            if (--state_->Passes == 0)
                state_->Released.notify_all();
        }

    private:
        friend class TBorrowGate;
        explicit TPass(std::shared_ptr<TState> state) : state_(std::move(state)) {}
        std::shared_ptr<TState> state_;
    };

    TBorrowGate() : state_(std::make_shared<TState>()) {}
    TBorrowGate(const TBorrowGate&) = delete;
    TBorrowGate& operator=(const TBorrowGate&) = delete;

    TPass Enter()
    {
        std::lock_guard lock(state_->Mutex);
        ++state_->Passes;
        return TPass(state_);
    }

    // Called by every WaitUntilNone before it waits; never removed (the
    // holders live as long as the process).
    void AddReleaser(std::function<void()> releaser)
    {
        std::lock_guard lock(state_->Mutex);
        releasers_.push_back(std::move(releaser));
    }

    // Asks the releasers to give their passes back, then waits until every
    // pass is given back.
    void WaitUntilNone()
    {
        std::vector<std::function<void()>> releasers;
        {
            std::lock_guard lock(state_->Mutex);
            releasers = releasers_;
        }
        for (const auto& release : releasers)
            release();
        std::unique_lock lock(state_->Mutex);
        state_->Released.wait(lock, [this] { return state_->Passes == 0; });
    }

private:
    std::shared_ptr<TState> state_;
    std::vector<std::function<void()>> releasers_;
};

// The gate of the program's root object (TTolvex), one for the process.
inline TBorrowGate& RootBorrowGate()
{
    static TBorrowGate gate;
    return gate;
}
