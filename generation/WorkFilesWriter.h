#pragma once
// Writes the work files of single pages (a preview's out.xsl, out.xml and
// out.html) on a thread of its own: turning a page document of megabytes
// into text and writing it took a fifth of a preview on the window's
// thread, and nothing in the program reads the files back.
//
// The files are written in the order they were posted; what is posted while
// an older set still waits is merged into it, a file of the newer set
// replacing the older one's. Wait returns once nothing is left to write, so
// that a writer of the same files on the caller's thread comes last.
//
//   TTransformerWorkFiles kept;
//   transformer.KeepWorkFiles(kept, 0);
//   ... generate the page ...
//   writer.Post(transformer.GetWorkDir(), std::move(kept));
#include "generation/TransformerWorkFiles.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class TWorkFilesWriter {
public:
    TWorkFilesWriter() = default;
    // Writes what was posted, then ends the thread.
    ~TWorkFilesWriter();
    TWorkFilesWriter(const TWorkFilesWriter&) = delete;
    TWorkFilesWriter& operator=(const TWorkFilesWriter&) = delete;

    // Raises the error of a write that failed since the last Post or Wait
    // (as writing on the caller's thread would have, one page later).
    void Post(const std::string& folder, TTransformerWorkFiles files);
    // Raises like Post.
    void Wait();

private:
    void Run();
    void RaiseFailure();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string folder_;
    TTransformerWorkFiles pending_;
    bool writing_ = false;
    bool stopping_ = false;
    std::string failure_;
    std::thread thread_;
};
