/*
 * Writes kept work files on a thread of its own, started by the first Post: Post merges files into
 * one pending set for one folder, and Run takes that set out under the lock and writes it
 * unlocked. A write failure is stored and thrown once, by the next Post or Wait. The destructor
 * lets Run write whatever is still pending before the thread ends.
 */
#include "generation/WorkFilesWriter.h"

#include "common/Exceptions.h"

#include <exception>
#include <utility>

TWorkFilesWriter::~TWorkFilesWriter()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void TWorkFilesWriter::Post(const std::string& folder, TTransformerWorkFiles files)
{
    RaiseFailure();
    if (files.Empty())
        return;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The files of one folder wait at a time: another folder's are written first.
        changed_.wait(lock, [&] { return folder == folder_ || (pending_.Empty() && !writing_); });
        folder_ = folder;
        pending_.Merge(std::move(files));
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
    }
    changed_.notify_all();
}

void TWorkFilesWriter::Wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return pending_.Empty() && !writing_; });
    lock.unlock();
    RaiseFailure();
}

void TWorkFilesWriter::RaiseFailure()
{
    std::string failure;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        failure.swap(failure_);
    }
    if (!failure.empty())
        throw ECriticalTolvexException(failure);
}

void TWorkFilesWriter::Run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !pending_.Empty(); });
        if (pending_.Empty())
            return;  // stopping with nothing left
        TTransformerWorkFiles files = std::move(pending_);
        // Emptied here so that Post can merge newer files while this set is being written.
        pending_ = TTransformerWorkFiles();
        const std::string folder = folder_;
        writing_ = true;
        lock.unlock();
        std::string failure;
        try {
            files.Write(folder);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        files = TTransformerWorkFiles();  // the documents are freed here too, not on the caller's thread
        lock.lock();
        writing_ = false;
        // A later failure replaces one not yet raised.
        if (!failure.empty())
            failure_ = failure;
        changed_.notify_all();
    }
}
