/*
 * Keeps the program's files up to date from a server's XML update list. Execute fetches the list,
 * ReadUpdateList compares each listed file with the installed versions, sizes and CRC32 values and
 * builds downloadList_, and DownloadArchives fetches each zlib archive into the program's "update"
 * folder, checks it against the list and unpacks it over its own name. Only when every archive
 * succeeds is the "doupdate" record written; ApplyPending later reads that record alone, moves
 * each unpacked file into place and notes its version in versions.xml. list_ holds the parsed list
 * from ReadUpdateList for CheckArchive and Unpack to look archives up in.
 */
#include "publishing/SoftwareUpdate.h"

#include "catalog/Singletons.h"
#include "common/AsciiText.h"
#include "common/AtomicFile.h"
#include "common/CRC32.h"
#include "common/CommonApp.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "common/Deployment.h"
#include "common/Exceptions.h"
#include "common/IniSettings.h"
#include "common/ParamList.h"
#include "common/Translation.h"
#include "publishing/HttpClient.h"
#include "publishing/SiteFolder.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The folder below the program folder that holds the archives, the record and the lists.
constexpr const char* kUpdateFolderName = "update";
// The record of the archives waiting to be applied, one line each.
constexpr const char* kDoUpdateName = "doupdate";
// The versions of the installed files, written by ApplyPending.
constexpr const char* kVersionsName = "versions.xml";
// A copy of the last update list fetched.
constexpr const char* kListCopyName = "newupdate.xml";

// Frees text that libxml allocated, so that unique_ptr releases it through the library.
struct TXmlFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};
struct TDocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using TDoc = std::unique_ptr<xmlDoc, TDocDeleter>;

// False for a null node, so a lookup on a missing root or child simply finds nothing.
bool Named(const xmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Direct children only, in document order; a null parent gives none.
std::vector<xmlNode*> Children(xmlNode* parent, const char* name)
{
    std::vector<xmlNode*> found;
    for (xmlNode* node = parent ? parent->children : nullptr; node; node = node->next)
        if (Named(node, name))
            found.push_back(node);
    return found;
}

// The text of a child element whose first child is a text node; none
// otherwise.
std::optional<std::string> ChildText(xmlNode* parent, const char* name)
{
    // The first child whose first child is text is taken; one that starts with an element is
    // skipped for the next.
    for (xmlNode* node : Children(parent, name)) {
        if (!node->children || node->children->type != XML_TEXT_NODE)
            continue;
        std::unique_ptr<xmlChar, TXmlFree> text(xmlNodeGetContent(node));
        // xmlNodeGetContent gives the text of all the element's descendants joined together.
        return text ? std::string(reinterpret_cast<const char*>(text.get())) : std::string();
    }
    return std::nullopt;
}

// "/client/latest/<name>" elements.
std::vector<xmlNode*> Latest(xmlDoc* doc, const char* name)
{
    xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
    // A document whose root is not "client" lists nothing.
    if (!Named(root, "client"))
        return {};
    std::vector<xmlNode*> found;
    // The children of every "latest" element are gathered, in document order.
    for (xmlNode* latest : Children(root, "latest"))
        for (xmlNode* node : Children(latest, name))
            found.push_back(node);
    return found;
}

// Every "file" element anywhere in the document whose child Field has Value.
std::vector<xmlNode*> FilesWhere(xmlNode* node, const char* field, const std::string& value)
{
    std::vector<xmlNode*> found;
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        // The break adds a file only once, even when several of its Field children hold Value.
        if (Named(node, "file")) {
            for (xmlNode* child : Children(node, field)) {
                std::unique_ptr<xmlChar, TXmlFree> text(xmlNodeGetContent(child));
                if (text && value == reinterpret_cast<const char*>(text.get())) {
                    found.push_back(node);
                    break;
                }
            }
        }
        // The search goes into every element, "file" ones included, so a file nested in another
        // file is found too.
        std::vector<xmlNode*> deeper = FilesWhere(node->children, field, value);
        found.insert(found.end(), deeper.begin(), deeper.end());
    }
    return found;
}

// A signed 32-bit decimal; 0 when the text is no such number.
std::int32_t ToInt32(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::string trimmed =
        first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    std::int32_t value = 0;
    // The whole trimmed text must be the number: "12kb", an empty text and a value beyond the
    // signed 32-bit range all give 0.
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return error == std::errc() && end == trimmed.data() + trimmed.size() ? value : 0;
}

// Whether Archive would overwrite one of the update folder's own files.
bool IsReservedName(const std::string& archive)
{
    // Compared without regard to case, so "VERSIONS.XML" is reserved too.
    const std::string lower = ascii_text::LowerCase(archive);
    return lower == kDoUpdateName || lower == kVersionsName || lower == kListCopyName;
}

TDoc ParseXml(const std::string& text)
{
    // XML_PARSE_NONET keeps the parser from fetching anything over the network; errors and
    // warnings are not printed, and text that does not parse gives null.
    return TDoc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

TDoc LoadXml(const std::string& fileName)
{
    std::error_code error;
    // A missing file or a folder gives null without reading anything.
    if (!fs::is_regular_file(fileName, error))
        return nullptr;
    return ParseXml(TCommonFunctions::LoadStringFromFile(fileName));
}

std::string DocumentText(xmlDoc* doc)
{
    xmlChar* bytes = nullptr;
    int size = 0;
    // Indented output in UTF-8, for the versions file kept on disk.
    xmlDocDumpFormatMemoryEnc(doc, &bytes, &size, "UTF-8", 1);
    std::unique_ptr<xmlChar, TXmlFree> owned(bytes);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)) : std::string();
}

std::string Encode(const std::string& value)
{
    return TParamList::UrlEncode(value, true);
}

// The file-name part of a name from the list ("bin/tolvex" -> "tolvex").
std::string FileNamePart(const std::string& name)
{
    // Both "/" and "\" separate folders: "bin\tolvex" also gives "tolvex".
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The value of Key in "path=...&version=...&resultName=...", decoded; empty
// when missing or malformed.
std::string ValueOf(const std::string& fields, const std::string& key)
{
    for (const std::string& field : TParamList::SplitFields(fields, '&', false)) {
        // The prefix is Key with its "=", so "version" does not match a field "versions=...".
        if (field.rfind(key + "=", 0) != 0)
            continue;
        try {
            return TParamList::UrlDecode(field.substr(key.size() + 1));
        } catch (const ECriticalTolvexException&) {
            return {};
        }
    }
    return {};
}

// Text with "$1".. filled in, untranslated (the updater runs without the
// program's translation).
std::string FormatText(const std::string& text, const std::vector<std::string>& args)
{
    return TTranslation().FormatMessage(text, std::vector<TFormatArg>(args.begin(), args.end()), false);
}

}  // namespace

// The deleter of list_, defined where the libxml header is included.
void TSoftwareUpdate::TDocFree::operator()(_xmlDoc* doc) const
{
    xmlFreeDoc(doc);
}

TSoftwareUpdate::TSoftwareUpdate(std::vector<std::string>& params, TAbstractDBConnection& connection,
                                 const TPublisherEnvironment& environment)
    : TLongOperation(params, connection, environment)
{
    // Without CommonProcedures, programFolder_ stays empty.
    if (CommonProcedures)
        programFolder_ = CommonProcedures->App().GetAppDir();
    CreateHttpClient();
    // Every download through this client is bounded by kMaxArchiveBytes.
    httpClient_->SetLimits(kMaxArchiveBytes, THttpClient::kDefaultTimeoutSeconds);
}

TSoftwareUpdate::~TSoftwareUpdate() = default;

std::string TSoftwareUpdate::GetText(int kind) const
{
    // These kinds get the update's own wording; every other kind comes from TLongOperation.
    switch (kind) {
    case 1:
        return "Do you want to cancel software update?";
    case 2:
        return "Start software update";
    case 3:
        return "Software update successfully finished.";
    case 5:
        return "Software update finished and $1 error(s) occur";
    case 7:
        return "Errors occurred during the software update operation";
    default:
        return TLongOperation::GetText(kind);
    }
}

std::string TSoftwareUpdate::UpdateFolder() const
{
    return programFolder_ + "/" + kUpdateFolderName;
}

std::string TSoftwareUpdate::TickCount() const
{
    // Steady-clock milliseconds, a value that differs from one request to the next, added to the
    // address as "id".
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
}

void TSoftwareUpdate::Execute()
{
    const TIniSettings* settings = Settings();
    // No settings at all counts as no address.
    const std::string address = settings ? settings->GetString(siSoftwareUpdateURL) : std::string();
    // The placeholder of a build names no update server: there is nothing to ask.
    if (address.empty() || Deployment::IsPlaceholder(address)) {
        WriteLog(Tr("No URL for software update available."), 4);
        return;
    }
    std::string listText;
    const bool fetched = RunRetryableStep(
        [&] {
            std::ostringstream body;
            TWaitCursor wait(Gui());
            httpClient_->Get(address + "?id=" + TickCount(), body);
            // The size is checked once the whole body has arrived; a list above kMaxListBytes
            // fails the step like a failed request.
            if (static_cast<std::int64_t>(body.str().size()) > kMaxListBytes)
                throw EPublisherTolvexException(Tr("The update list is too large"));
            listText = body.str();
            return true;
        },
        Tr("Cannot read the update list"));
    // A run cancelled during the retries ends quietly; otherwise an empty listText goes on and
    // ReadUpdateList rejects it.
    if (!fetched && cancelled_)
        return;
    std::vector<std::string> allowed;
    // The allowed names come from the parameter lines "file=<name>", lower-cased to match names
    // without regard to case.
    if (Param("OnlyFromList") == "yes") {
        for (const std::string& line : params_)
            if (ascii_text::LowerCase(TParamList::NameOf(line)) == "file")
                allowed.push_back(ascii_text::LowerCase(line.substr(line.find('=') + 1)));
    }
    if (ReadUpdateList(listText, allowed)) {
        success_ = DownloadArchives();
    } else if (upToDate_) {
        // Nothing went wrong: the run ends with its own line, not the
        // update family's success line (nothing was updated).
        WriteLog(Tr("The program is up to date."), 1);
        logSuccessText_ = false;
        success_ = true;
    }
}

bool TSoftwareUpdate::ReadUpdateList(const std::string& listText, const std::vector<std::string>& allowed)
{
    // Each call starts from nothing, so a second list never adds to the first one's downloads.
    downloadList_.clear();
    downloadUrl_.clear();
    upToDate_ = false;
    if (listText.empty())
        return false;
    // Null when versions.xml is missing or unreadable; the decision below then rests on the list
    // and the files alone.
    const TDoc installed = LoadXml(UpdateFolder() + "/" + kVersionsName);
    // Kept in list_ for CheckArchive and Unpack after this method returns.
    list_.reset(ParseXml(listText).release());
    if (!list_) {
        WriteLog(Tr("Corrupted config file"), 3);
        return false;
    }
    const std::vector<xmlNode*> urls = Latest(list_.get(), "download-url");
    // The URL is taken from the parent of the first "download-url" found, the first of its
    // "download-url" children that holds text.
    if (!urls.empty())
        downloadUrl_ = ChildText(urls.front()->parent, "download-url").value_or("");
    if (downloadUrl_.empty()) {
        WriteLog(Tr("Cannot find URL for download software updates"), 3);
        return false;
    }
    // With OnlyFromList but no "file" lines the run is restricted to nothing, and every file is
    // skipped.
    const bool restricted = !allowed.empty() || Param("OnlyFromList") == "yes";
    std::int64_t total = 0;
    bool hostile = false;
    for (xmlNode* file : Latest(list_.get(), "file")) {
        // Folders in the listed name are dropped: "bin/tolvex" is looked for as "tolvex" under its
        // path.
        const std::string name = FileNamePart(ChildText(file, "name").value_or(""));
        if (name.empty())
            continue;
        if (restricted && std::find(allowed.begin(), allowed.end(), ascii_text::LowerCase(name)) == allowed.end())
            continue;
        const std::string archive = ChildText(file, "archive").value_or("");
        const std::string path = TCommonFunctions::SanitizeRelativePath(ChildText(file, "path").value_or(""));
        // Names that are no plain file names could lead out of the folders.
        if (!TSiteFolder::IsPlainName(name) || !TSiteFolder::IsPlainName(archive) || IsReservedName(archive)) {
            // The name reported is the listed name when it is bad, otherwise the archive's.
            WriteLog(Format("Invalid file name \"$1\"", {TSiteFolder::IsPlainName(name) ? archive : name}), 3);
            ++errorCount_;
            // The loop goes on, so every bad name of the list is logged before the list is
            // refused.
            hostile = true;
            continue;
        }
        const std::string folder = path.empty() ? programFolder_ : programFolder_ + "/" + path;
        const std::string target = folder + "/" + name;
        const bool required = ChildText(file, "required").value_or("") == "yes";
        const std::string version = ChildText(file, "version").value_or("");
        std::error_code error;
        const bool exists = fs::is_regular_file(target, error);
        bool needed = required;
        // A missing file outside a restricted run is fetched only when the list marks it required.
        if (!exists && !restricted) {
            needed = required;
        } else {
            // With versions known, a file with no entry, or an entry without a version, is needed;
            // one with a version is needed when it is older than the listed one. An entry whose
            // version element holds no text leaves the decision to "required".
            if (installed) {
                const std::vector<xmlNode*> found = FilesWhere(xmlDocGetRootElement(installed.get()), "name", name);
                const std::vector<xmlNode*> versions = found.empty() ? std::vector<xmlNode*>() : Children(found.front(), "version");
                if (versions.empty()) {
                    needed = true;
                } else if (std::optional<std::string> installedVersion = ChildText(found.front(), "version")) {
                    needed = TCommonFunctions::CompareVersions(*installedVersion, version) < 0;
                }
            }
            // A needed file whose size and CRC32 already match the list is left alone: listed size
            // 2048 and crc 12345 against a file of 2048 bytes with that CRC gives not needed.
            if (needed) {
                const std::int64_t size = exists ? TCommonFunctions::GetFileSize(target) : 0;
                if (size == ToInt32(ChildText(file, "size").value_or("")))
                    needed = static_cast<std::int32_t>(TCommonFunctions::GetFileCRC32(target)) !=
                             ToInt32(ChildText(file, "crc32").value_or(""));
            }
        }
        if (!needed)
            continue;
        fs::create_directories(folder, error);
        // The record line is "<archive>=path=...&version=...&resultName=...", each value
        // URL-encoded so that an "&" or "=" in it cannot split the fields; ApplyPending reads it
        // back with ValueOf.
        downloadList_.push_back(archive + "=path=" + Encode(path) + "&version=" + Encode(version) +
                                "&resultName=" + Encode(name));
        // The sum of the archives' listed sizes, for the question below.
        total += ToInt32(ChildText(file, "archivesize").value_or(""));
    }
    std::error_code error;
    fs::create_directories(UpdateFolder(), error);
    const std::string copy = UpdateFolder() + "/" + kListCopyName;
    fs::remove(copy, error);
    // The copy of the list is written even when the list is refused or nothing is needed.
    WriteFileAtomically(copy, listText);
    if (hostile) {
        // A list that tries to name files outside the program folder is not
        // trusted for any of its files.
        WriteLog(Tr("The update list is refused: it names files outside the program folder"), 3);
        return false;
    }
    if (downloadList_.empty()) {
        WriteLog(Tr("Nothing to update"), 1);
        // Only a run without errors counts as up to date.
        upToDate_ = errorCount_ == 0;
        return false;
    }
    // The download starts only on the user's yes; any other answer cancels.
    if (Gui().AskQuestion(Format("Need to download $1 file(s), $2 bytes. Continue?",
                                 {std::to_string(downloadList_.size()), std::to_string(total)}),
                          "", false) == mrYes)
        return true;
    // cancelled_ keeps Execute from reporting the program as up to date.
    cancelled_ = true;
    WriteLog(Tr(TLongOperation::GetText(6)), 1);
    return false;
}

bool TSoftwareUpdate::CheckArchive(const std::string& archiveFile, bool report)
{
    // The archive is looked up by its file name alone.
    const std::string archive = fs::path(archiveFile).filename().string();
    const auto fail = [&](const std::string& text) {
        if (report)
            WriteLog(Format(text, {archive}), 1);
        return false;
    };
    const std::vector<xmlNode*> found =
        list_ ? FilesWhere(xmlDocGetRootElement(list_.get()), "archive", archive) : std::vector<xmlNode*>();
    // Exactly one entry must name the archive: none or several both fail.
    if (found.size() != 1)
        return fail("Cannot find data for $1 file");
    const std::optional<std::string> size = ChildText(found.front(), "archivesize");
    if (!size || size->empty())
        return fail("No data about archive size of $1 file");
    // ToInt32 reads the listed decimal, so the CRC32 below is compared as a signed 32-bit value
    // too.
    if (ToInt32(*size) != TCommonFunctions::GetFileSize(archiveFile))
        return fail("Size of $1 file is incorrect");
    const std::optional<std::string> crc = ChildText(found.front(), "archivecrc32");
    if (!crc || crc->empty())
        return fail("No data about CRC32 of $1 archive file");
    if (ToInt32(*crc) != static_cast<std::int32_t>(TCommonFunctions::GetFileCRC32(archiveFile)))
        return fail("CRC32 of $1 file is incorrect");
    return true;
}

void TSoftwareUpdate::Unpack(const std::string& archiveFile)
{
    const std::string archive = fs::path(archiveFile).filename().string();
    // The listed size of the unpacked file bounds the inflation: a stream that
    // would grow beyond it is refused before it fills the disk.
    const std::vector<xmlNode*> found =
        list_ ? FilesWhere(xmlDocGetRootElement(list_.get()), "archive", archive) : std::vector<xmlNode*>();
    // "size" is the unpacked file's size, not the archive's.
    const std::optional<std::string> sizeText = found.size() == 1 ? ChildText(found.front(), "size") : std::nullopt;
    if (!sizeText || sizeText->empty())
        throw EPublisherTolvexException(Format("No data about size of $1 file", {archive}));
    const std::int64_t expected = ToInt32(*sizeText);
    // Unpacked into a scratch file first, so that a refused archive leaves no
    // half-written file under the name that "doupdate" would apply.
    const std::string scratch = archiveFile + ".part";
    // Removes the scratch file on every way out; after the rename at the end that name no longer
    // exists, so removing it does nothing.
    struct TRemove {
        std::string Name;
        ~TRemove()
        {
            std::error_code ignored;
            fs::remove(Name, ignored);
        }
    } removeScratch{scratch};
    std::ifstream in(archiveFile, std::ios::binary);
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    if (!in || !out)
        throw EPublisherTolvexException(Format("Cannot unpack file \"$1\"", {archiveFile}));
    // Zero-initialised, so zlib uses its own allocator, as inflateInit expects.
    z_stream zstream{};
    if (inflateInit(&zstream) != Z_OK)
        throw EPublisherTolvexException(Format("Cannot unpack file \"$1\"", {archiveFile}));
    // inflateEnd runs on every way out, thrown ones included.
    struct TEnd {
        z_stream* Stream;
        ~TEnd() { inflateEnd(Stream); }
    } end{&zstream};
    char input[16384];
    unsigned char output[16384];
    std::int64_t written = 0;
    int result = Z_OK;
    // Each pass reads up to 16384 input bytes and inflates until the output buffer is no longer
    // filled.
    while (result != Z_STREAM_END) {
        in.read(input, sizeof input);
        const std::streamsize got = in.gcount();
        // The input has run out; a stream not yet ended is caught below.
        if (got <= 0)
            break;
        zstream.next_in = reinterpret_cast<Bytef*>(input);
        zstream.avail_in = static_cast<uInt>(got);
        do {
            zstream.next_out = output;
            zstream.avail_out = sizeof output;
            result = inflate(&zstream, Z_NO_FLUSH);
            // Z_BUF_ERROR only means no progress with the current buffers, more input is needed,
            // so it is no damage.
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                throw EPublisherTolvexException(Format("The archive \"$1\" is damaged", {archive}));
            const std::size_t produced = sizeof output - zstream.avail_out;
            written += static_cast<std::int64_t>(produced);
            // Checked before writing: with a listed size of 1000, a chunk that brings the total to
            // 16384 is refused and never reaches the scratch file.
            if (written > expected)
                throw EPublisherTolvexException(
                    Format("The archive \"$1\" unpacks beyond its listed size and is refused", {archive}));
            out.write(reinterpret_cast<const char*>(output), static_cast<std::streamsize>(produced));
        } while (zstream.avail_out == 0 && result != Z_STREAM_END);
    }
    // The archive ended before its stream did.
    if (result != Z_STREAM_END)
        throw EPublisherTolvexException(Format("The archive \"$1\" is incomplete", {archive}));
    // A stream that ended short of the listed size is refused as well.
    if (written != expected)
        throw EPublisherTolvexException(
            Format("The archive \"$1\" unpacks to a size other than the listed one and is refused", {archive}));
    out.close();
    if (!out)
        throw EPublisherTolvexException(Format("Cannot write file \"$1\"", {archiveFile}));
    in.close();
    std::error_code error;
    // The unpacked file replaces the archive under the archive's name, which is the file the
    // record and ApplyPending refer to.
    fs::rename(scratch, archiveFile, error);
    if (error)
        throw EPublisherTolvexException(Format("Cannot rename file \"$1\": $2", {scratch, error.message()}));
}

bool TSoftwareUpdate::DownloadArchives()
{
    std::error_code error;
    fs::create_directories(UpdateFolder(), error);
    // This run's record replaces an earlier one: the files it named are
    // fetched again over the same names below.
    fs::remove(UpdateFolder() + "/" + kDoUpdateName, error);
    // Any archive that is not downloaded, checked and unpacked in full makes
    // the whole run record nothing: half an update is never applied.
    bool refused = false;
    for (const std::string& line : downloadList_) {
        // A cancel stops the loop before the next archive; everything fetched so far is removed
        // below.
        if (cancelled_)
            break;
        const std::string archive = TParamList::NameOf(line);
        const std::string file = UpdateFolder() + "/" + archive;
        WriteLog(Format("Downloading $1 file", {archive}), 1);
        // A file already there that passes the archive check is not fetched again.
        if (fs::is_regular_file(file, error) && CheckArchive(file, false)) {
            WriteLog(Tr("Already was downloaded"), 1);
            // What lies there is the archive itself: it is unpacked as a
            // downloaded one would be.
            // A skipped step counts as done for the runner: whether the
            // archive really was unpacked is kept here.
            bool unpacked = false;
            RunRetryableStep(
                [&] {
                    Unpack(file);
                    unpacked = true;
                    return true;
                },
                Format("Cannot unpack file \"$1\"", {archive}));
            if (!unpacked) {
                refused = true;
                ++errorCount_;
            }
            continue;
        }
        bool downloaded = false;
        RunRetryableStep(
            [&] {
                // A failure goes into the log once, with the question that follows it.
                TWaitCursor wait(Gui());
                // The old file goes first, so a failed request leaves no earlier content under the
                // name.
                fs::remove(file, error);
                {
                    // The inner scope closes the stream before the archive is checked.
                    std::ofstream out(file, std::ios::binary | std::ios::trunc);
                    if (!out)
                        throw EPublisherTolvexException(Format("Cannot create file \"$1\"", {file}));
                    // The archive's address is the download URL, "/", its name and a fresh "id".
                    httpClient_->Get(downloadUrl_ + "/" + archive + "?id=" + TickCount(), out);
                    out.close();
                    if (!out)
                        throw EPublisherTolvexException(Format("Cannot write file \"$1\"", {file}));
                }
                // true reports the reason of a failed check in the log.
                if (!CheckArchive(file, true)) {
                    WriteLog(Tr("Downloaded with errors"), 1);
                    throw EPublisherTolvexException(Format("The archive \"$1\" is refused", {archive}));
                }
                Unpack(file);
                downloaded = true;
                WriteLog(Tr("Downloaded successfully"), 1);
                return true;
            },
            Format("Cannot download file \"$1\"", {archive}));
        // Retries used up without success: the run records nothing.
        if (!downloaded) {
            refused = true;
            ++errorCount_;
        }
    }
    // Nothing to download: nothing was updated.
    if (downloadList_.empty())
        return false;
    if (cancelled_ || refused) {
        // Nothing of this run stays behind for a later apply.
        for (const std::string& line : downloadList_) {
            // The archive and any scratch file of every line are removed, fetched or not.
            const std::string file = UpdateFolder() + "/" + TParamList::NameOf(line);
            fs::remove(file, error);
            fs::remove(file + ".part", error);
        }
        WriteLog(Tr("The update was not recorded: not every archive was downloaded and checked"), cancelled_ ? 1 : 3);
        return false;
    }
    UpdateOnExit = true;
    std::string text;
    // Lines end in CR LF; ApplyPending strips the CR again.
    for (const std::string& line : downloadList_)
        text += line + "\r\n";
    // Written atomically, so a record is never read half-written.
    if (!WriteFileAtomically(UpdateFolder() + "/" + kDoUpdateName, text))
        throw EPublisherTolvexException(Tr("Cannot write the update record"));
    // ApplyImmediate places the files now; otherwise the user is asked to restart, which happens
    // only when OnRestartForUpdate is set.
    if (Param("ApplyImmediate") == "yes") {
        ApplyUpdate();
    } else if (Gui().AskQuestion(
                   Tr("Tolvex update files successfully loaded.\nTolvex will now restart to register the update"), "",
                   false) == mrYes &&
               OnRestartForUpdate) {
        OnRestartForUpdate();
    }
    return true;
}

void TSoftwareUpdate::ApplyUpdate()
{
    try {
        // ApplyPending's failed files add to the run's errors; a record it cannot process is shown
        // instead.
        errorCount_ += ApplyPending(programFolder_, [this](const std::string& text, int level) { WriteLog(text, level); });
    } catch (const EPublisherTolvexException& error) {
        Gui().ShowError(error.what(), true);
    }
}

namespace {

// Whether Path, once its links are followed, lies inside Folder.
bool LiesInside(const fs::path& path, const fs::path& folder)
{
    std::error_code error;
    // weakly_canonical follows the links of the part of the path that exists and keeps the rest as
    // written.
    const fs::path base = fs::weakly_canonical(folder, error);
    if (error)
        return false;
    const fs::path full = fs::weakly_canonical(path, error);
    if (error)
        return false;
    const fs::path relative = full.lexically_relative(base);
    // Empty when the path is the folder itself or lies on another root. For folder /opt/app,
    // /opt/app/bin/x gives "bin/x" and lies inside; with bin a link to /etc it gives "../../etc/x"
    // and is refused.
    return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

}  // namespace

int TSoftwareUpdate::ApplyPending(const std::string& programFolder, const TLogLine& log)
{
    const std::string updateFolder = programFolder + "/" + kUpdateFolderName;
    const std::string doUpdate = updateFolder + "/" + kDoUpdateName;
    std::error_code error;
    // No record: nothing to apply and no errors.
    if (!fs::is_regular_file(doUpdate, error))
        return 0;
    const std::string versionsFile = updateFolder + "/" + kVersionsName;
    // No versions yet (the first update of an installation): an empty list.
    TDoc versions = fs::exists(versionsFile, error) ? LoadXml(versionsFile) : ParseXml("<versions/>");
    if (!versions || !xmlDocGetRootElement(versions.get())) {
        // The record is dropped: left in place it would start the update
        // again at every start of the program, failing each time.
        fs::remove(doUpdate, error);
        throw EPublisherTolvexException("Cannot process software update");
    }
    int errors = 0;
    bool placed = false;
    std::istringstream lines(TCommonFunctions::LoadStringFromFile(doUpdate));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string archive = TParamList::NameOf(line);
        const std::string unpacked = updateFolder + "/" + archive;
        // Lines naming a reserved or non-plain archive, or whose unpacked file is gone (already
        // applied), are skipped without counting as errors.
        if (!TSiteFolder::IsPlainName(archive) || IsReservedName(archive) || !fs::is_regular_file(unpacked, error))
            continue;
        // The fields after "<archive>=".
        const std::string fields = line.substr(archive.size() + 1);
        const std::string path = TCommonFunctions::SanitizeRelativePath(ValueOf(fields, "path"));
        const std::string version = ValueOf(fields, "version");
        const std::string resultName = ValueOf(fields, "resultName");
        const std::string folder = path.empty() ? programFolder : programFolder + "/" + path;
        const std::string target = folder + "/" + resultName;
        // The record is a file on disk: its names are checked again, and a
        // folder that is a link out of the program folder is refused too.
        if (!TSiteFolder::IsPlainName(resultName) || !LiesInside(target, programFolder)) {
            log(FormatText("Invalid file name \"$1\"", {resultName}), 3);
            ++errors;
            continue;
        }
        fs::create_directories(folder, error);
        const std::string backup = target + ".bak";
        // An older backup is removed first so that the rename below has a free name.
        fs::remove(backup, error);
        bool done = false;
        // A file already installed moves to ".bak" and the unpacked one is renamed into its place;
        // the backup stays.
        if (fs::exists(target, error)) {
            fs::rename(target, backup, error);
            if (!error) {
                fs::rename(unpacked, target, error);
                done = !error;
                if (!done) {
                    // The installed file goes back where it was.
                    std::error_code ignored;
                    fs::rename(backup, target, ignored);
                }
            }
        } else {
            // A new file is copied; copy_options::none fails if the target appeared meanwhile.
            done = fs::copy_file(unpacked, target, fs::copy_options::none, error) && !error;
            // A finished update leaves nothing of its own in the update folder.
            if (done) {
                std::error_code ignored;
                fs::remove(unpacked, ignored);
            }
        }
        if (!done) {
            log(FormatText("Cannot place file \"$1\": $2", {target, error.message()}), 3);
            ++errors;
            continue;
        }
        placed = true;
        xmlNode* root = xmlDocGetRootElement(versions.get());
        // The file's entry is found by name anywhere in the versions document; one is added when
        // missing.
        const std::vector<xmlNode*> found = FilesWhere(root, "name", resultName);
        const auto* versionText = reinterpret_cast<const xmlChar*>(version.c_str());
        if (found.empty()) {
            xmlNode* file = xmlNewChild(root, nullptr, reinterpret_cast<const xmlChar*>("file"), nullptr);
            xmlNewTextChild(file, nullptr, reinterpret_cast<const xmlChar*>("name"),
                            reinterpret_cast<const xmlChar*>(resultName.c_str()));
            xmlNewTextChild(file, nullptr, reinterpret_cast<const xmlChar*>("version"), versionText);
        } else {
            const std::vector<xmlNode*> versionNodes = Children(found.front(), "version");
            if (versionNodes.empty()) {
                xmlNewTextChild(found.front(), nullptr, reinterpret_cast<const xmlChar*>("version"), versionText);
            } else {
                // xmlNodeSetContent reads entity references, so the version's special characters
                // are escaped first; xmlNewTextChild escapes on its own.
                std::unique_ptr<xmlChar, TXmlFree> escaped(xmlEncodeSpecialChars(versions.get(), versionText));
                xmlNodeSetContent(versionNodes.front(), escaped.get());
            }
        }
    }
    // versions.xml is rewritten only when at least one file was placed.
    if (placed && !WriteFileAtomically(versionsFile, DocumentText(versions.get()))) {
        log("Cannot write versions.xml", 3);
        ++errors;
    }
    // The record is removed whatever failed, so a failing update does not run again at the next
    // start.
    fs::remove(doUpdate, error);
    return errors;
}
