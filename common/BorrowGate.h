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
#include <condition_variable>
#include <memory>
#include <mutex>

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

    // Waits until every pass is given back.
    void WaitUntilNone()
    {
        std::unique_lock lock(state_->Mutex);
        state_->Released.wait(lock, [this] { return state_->Passes == 0; });
    }

private:
    std::shared_ptr<TState> state_;
};

// The gate of the program's root object (TTolvex), one for the process.
inline TBorrowGate& RootBorrowGate()
{
    static TBorrowGate gate;
    return gate;
}
