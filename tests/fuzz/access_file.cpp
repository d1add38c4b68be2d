// The Access intake through its reader process, on damaged copies of the
// sample Access file: the input says which bytes of the file to change,
// four bytes a change (an offset of three bytes, taken modulo the file's
// size, then the byte put there). The copy is read and written into SQLite:
// it arrives whole, or it is refused (ECriticalTolvexException) within the
// reader's time limits with no SQLite file left; this process never
// crashes or hangs, whatever the reader does.
//
// Each refusal's reason is added as a line to the file named by
// TOLVEX_FUZZ_ACCESS_LOG, when set, so that a run can say what it met.
#include "catalog/conversion/AccessFile.h"
#include "common/Exceptions.h"
#include "common/FileContent.h"
#include "support/TestPaths.h"
#include "FuzzCheck.h"

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kAccessFuzzTime{5};

const std::string& AccessFuzzSample()
{
    static const std::string sample = ReadFileContent(TestBinaryDir() + "/downloads/fruit.mdb").value_or("");
    return sample;
}

const std::string& AccessFuzzFolder()
{
    static const std::string folder = [] {
        std::string pattern = (fs::temp_directory_path() / "tolvex-fuzz-access-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()) ? pattern : "");
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string file = AccessFuzzSample();
    FUZZ_CHECK(!file.empty() && !AccessFuzzFolder().empty());
    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        const std::size_t offset = (std::size_t{data[at]} << 16 | std::size_t{data[at + 1]} << 8 | data[at + 2]) %
                                   file.size();
        file[offset] = static_cast<char>(data[at + 3]);
    }
    const std::string source = AccessFuzzFolder() + "/old.mdb";
    const std::string target = AccessFuzzFolder() + "/old.sqlite";
    std::ofstream(source, std::ios::binary | std::ios::trunc) << file;
    fs::remove(target);  // what the input before wrote
    TAccessReading reading;
    reading.Program = TestBinaryDir() + "/../" + TAccessFile::kReaderName;
    reading.Time = kAccessFuzzTime;
    const auto started = std::chrono::steady_clock::now();
    std::size_t runs = 1;
    try {
        const TAccessFile access(source, reading);
        runs += access.Tables(false).size();
        access.CopyInto(target);
        FUZZ_CHECK(fs::exists(target));
    } catch (const ECriticalTolvexException& error) {
        FUZZ_CHECK(!fs::exists(target));
        const std::string message = error.what();
        FUZZ_CHECK(message.find("The Access file \"old.mdb\" cannot be read: ") == 0);
        if (const char* log = std::getenv("TOLVEX_FUZZ_ACCESS_LOG"))
            std::ofstream(log, std::ios::app) << message << "\n";
    }
    // Each run of the reader ends by its time limit at the latest; half a minute more for a busy machine.
    FUZZ_CHECK(std::chrono::steady_clock::now() - started < runs * kAccessFuzzTime + std::chrono::seconds(30));
    return 0;
}
