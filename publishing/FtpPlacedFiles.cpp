#include "publishing/FtpPlacedFiles.h"

#include "common/AtomicFile.h"
#include "common/CRC32.h"
#include "common/UniqueFd.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A value on one line: a line break would start a line of its own.
std::string OneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

std::string Hex(std::uint32_t value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

}  // namespace

std::string TFtpPlacedFiles::ListOf(const std::string& bytes)
{
    return std::to_string(bytes.size()) + ":" + Hex(TCRC32::CalcStringCRC(bytes));
}

TFtpPlacedFiles::TFtpPlacedFiles(const std::string& programFolder, std::string place)
    : place_(OneLine(std::move(place)))
{
    const std::string folder = programFolder + "/FtpPlaced";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    file_ = folder + "/" + Hex(TCRC32::CalcStringCRC(place_)) + ".txt";
}

void TFtpPlacedFiles::Read(const std::string& list, std::vector<TFile>& files, std::vector<std::string>& uploads)
{
    files.clear();
    uploads.clear();
    std::ifstream in(file_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string recordList;
    bool ours = false;
    // Name -> the file, in the order they were placed (a later line wins).
    std::map<std::string, std::size_t> index;
    std::vector<TFile> placed;
    std::vector<std::string> open;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (key == "Place") {
            ours = value == place_;
        } else if (!ours) {
            break;  // another place's record under the same name: not ours to read
        } else if (key == "List") {
            recordList = value;
        } else if (key == "Upload") {
            if (std::find(open.begin(), open.end(), value) == open.end())
                open.push_back(value);
        } else if (key == "Gone") {
            open.erase(std::remove(open.begin(), open.end(), value), open.end());
        } else if (key == "File") {
            const std::size_t tab = value.find('\t');
            const std::size_t second = tab == std::string::npos ? tab : value.find('\t', tab + 1);
            if (second == std::string::npos)
                continue;
            TFile file{value.substr(tab + 1, second - tab - 1), value.substr(0, tab), value.substr(second + 1)};
            const auto found = index.find(file.Name);
            if (found != index.end()) {
                placed[found->second] = std::move(file);
            } else {
                index.emplace(file.Name, placed.size());
                placed.push_back(std::move(file));
            }
        }
    }
    list_ = list;
    if (!ours) {
        uploads_.clear();
        if (!text.empty())
            Rewrite();  // another place's record under this name gives way
        return;
    }
    // A line a kill cut is ended, so that the next one starts on a line of its own.
    if (text.back() != '\n')
        Append("\n");
    uploads_ = open;
    uploads = open;
    if (list.empty()) {
        // The list on the server is not known: nothing is added to it, and
        // the record stays as it is until a list is stored.
        list_ = recordList;
        return;
    }
    if (list == recordList) {
        files = std::move(placed);
        return;
    }
    // A list stored since: its files are as it names them.
    Rewrite();
}

void TFtpPlacedFiles::ListStored(const std::string& list)
{
    list_ = list;
    if (uploads_.empty()) {
        std::error_code ignored;
        fs::remove(file_, ignored);
        return;
    }
    Rewrite();
}

void TFtpPlacedFiles::UploadBegins(const std::string& path)
{
    if (std::find(uploads_.begin(), uploads_.end(), path) == uploads_.end())
        uploads_.push_back(path);
    Append("Upload=" + OneLine(path) + "\n");
}

void TFtpPlacedFiles::UploadGone(const std::string& path)
{
    const auto found = std::find(uploads_.begin(), uploads_.end(), path);
    if (found == uploads_.end())
        return;
    uploads_.erase(found);
    Append("Gone=" + OneLine(path) + "\n");
}

void TFtpPlacedFiles::FilePlaced(const TFile& file)
{
    Append("File=" + OneLine(file.Crc) + "\t" + OneLine(file.Name) + "\t" + OneLine(file.Path) + "\n");
}

void TFtpPlacedFiles::Append(const std::string& lines)
{
    if (!fs::exists(file_)) {
        Rewrite();
        if (lines.rfind("Upload=", 0) == 0)
            return;  // the upload copy is among those Rewrite wrote
    }
    const TUniqueFd fd(open(file_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (fd.Valid())
        static_cast<void>(!write(fd.Get(), lines.data(), lines.size()));
}

void TFtpPlacedFiles::Rewrite()
{
    std::string text = "Place=" + place_ + "\nList=" + list_ + "\n";
    for (const std::string& upload : uploads_)
        text += "Upload=" + OneLine(upload) + "\n";
    // Not synced: a record lost with a stopped machine only sends again
    // what it named.
    static_cast<void>(WriteFileAtomically(file_, text, 0600, nullptr, TDurability::Scratch));
}
