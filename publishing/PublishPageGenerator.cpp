/*
 * Generates every page of one catalog item for publishing and reports the outcome as a list of
 * events. Generate starts from page 1, and each generated HTML or server-side page is scanned by
 * LinkedPageNumbers for links to further pages of the same item, which join a queue of pages to
 * generate. GenerateKind runs one transformer per page and kind, records a Page, Failed or Beyond
 * event, and attaches names through an optional callback. The run log is routed to TCapture so
 * that a stop request from another thread cancels the transformer's work. result_ and stop_ are
 * set only for the duration of Generate.
 */
#include "publishing/PublishPageGenerator.h"

#include "catalog/CatalogItemsSql.h"
#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "generation/Transformer.h"
#include "generation/TransformerWorkFiles.h"
#include "storage/ObjectCollection.h"
#include "storage/ReadSnapshotScope.h"

#include <algorithm>
#include <cctype>

namespace {

// Output kinds by the flag word of the item type: the server-side kinds, in their order.
const std::pair<int, const char*> kServerSideKinds[] = {{0x02, "jsp"}, {0x04, "php"}, {0x08, "asp"}, {0x10, "shtml"}};
constexpr int kHtmlFlag = 0x01;
constexpr int kPdfFlag = 0x80;

}  // namespace

// Collects N from each link "<itemId>-N.html" in the HTML (suffix matched case-insensitively), in
// the order found, duplicates included. For item 12, "12-3.html" gives 3, while "112-3.html" and
// "12-.html" give nothing.
std::vector<int> LinkedPageNumbers(const std::string& html, int itemId)
{
    std::vector<int> numbers;
    const std::string needle = std::to_string(itemId) + "-";
    // The search starts at index 1 so that html[at - 1] is always a valid character to test.
    for (std::size_t at = html.find(needle, 1); at != std::string::npos; at = html.find(needle, at + 1)) {
        if (std::isdigit(static_cast<unsigned char>(html[at - 1])))
            continue;
        std::size_t digits = at + needle.size();
        std::size_t end = digits;
        while (end < html.size() && std::isdigit(static_cast<unsigned char>(html[end])))
            ++end;
        // This needs at least one digit and room for the five-character suffix.
        if (end == digits || html.size() - end < 5)
            continue;
        const std::string suffix = ascii_text::LowerCase(html.substr(end, 5));
        if (suffix != ".html")
            continue;
        // Numbers past the page limit are as good as none: cap the text.
        const std::string text = html.substr(digits, std::min<std::size_t>(end - digits, 9));
        // A run of more than nine digits becomes kMaxPagesPerItem + 1, so it can neither overflow
        // stoi nor be generated; nine digits always fit in an int.
        const int number = end - digits > 9 ? TPublishPageGenerator::kMaxPagesPerItem + 1 : std::stoi(text);
        // Page 0 is not a page and is dropped.
        if (number != 0)
            numbers.push_back(number);
    }
    return numbers;
}

// The run log of the generation: a stop asked for by another thread marks
// the log cancelled (the page generation asks the log between its steps).
// Its lines, a trace of the items each page reads ("Object item id 12"),
// are for the program's developers and stay out of the run's log.
class TPublishPageGenerator::TCapture : public TLogSink {
public:
    explicit TCapture(TPublishPageGenerator& owner) : owner_(owner) {}
    void AppendLine(const std::string&) override {}
    // Polled by the transformer through the log, so a stop takes effect between its steps.
    void ProcessMessages() override
    {
        if (owner_.stop_ && owner_.stop_->load())
            owner_.log_.SetCancelled(true);
    }

private:
    TPublishPageGenerator& owner_;
};

TPublishPageGenerator::TPublishPageGenerator(TTransformerCatalog& catalog, TObjectCollection& collection,
                                             TAbstractDBConnection& connection, TTransformerWorkFiles& workFiles,
                                             TOptions options)
    : catalog_(catalog), collection_(collection), connection_(connection), workFiles_(workFiles),
      options_(std::move(options)), capture_(std::make_shared<TCapture>(*this))
{
    // capture_ holds a reference to this generator, so the log must not outlive it.
    log_.SetOutput(capture_);
}

TPublishPageGenerator::~TPublishPageGenerator() = default;

void TPublishPageGenerator::Add(TPublishPageEvent::TKind kind, std::string text, int pageNumber,
                                const std::string& extension)
{
    // Outside Generate there is no result, and events are dropped.
    if (result_)
        result_->Events.push_back(TPublishPageEvent{kind, std::move(text), pageNumber, extension, false, {}});
}

TPublishPageResult TPublishPageGenerator::Generate(const TPublishPageTask& task, long taskIndex,
                                                   const std::atomic<bool>& stop)
{
    TPublishPageResult result;
    result_ = &result;
    stop_ = &stop;
    // Gives each task its own range of work-file sequence numbers, which GenerateKind increments
    // once per page and kind.
    sequence_ = taskIndex * kSequencePerTask;
    log_.SetCancelled(stop.load());
    try {
        // The pages' reads see the catalog as it was when they began.
        const TReadSnapshotScope snapshot(connection_);
        if (!options_.NodeNameLangCode.empty()) {
            result.NodeName =
                LogName(connection_, options_.CatalogCode, task.LinkedItemId, task.Lang, options_.NodeNameLangCode);
            result.HasNodeName = true;
        }
        // The page numbers met so far, in order, and whether each was generated.
        std::vector<std::pair<int, bool>> pages{{1, false}};
        while (!stop.load()) {
            auto next = std::find_if(pages.begin(), pages.end(), [](const auto& page) { return !page.second; });
            if (next == pages.end())
                break;
            const int number = next->first;
            // The page is marked before it is generated, so a link from the page to itself is seen
            // as known and not queued again.
            next->second = true;
            if (number != 1)
                Add(TPublishPageEvent::TKind::FurtherPage, "", number);
            // PDF items only get a Pdf event here; no page is generated for them.
            if (task.Flags & kHtmlFlag)
                GenerateKind(task, number, "html", pages);
            else if (task.Flags & kPdfFlag)
                Add(TPublishPageEvent::TKind::Pdf, "");
            if (options_.MakeServerSideScripts)
                for (const auto& [flag, extension] : kServerSideKinds)
                    if ((task.Flags & flag) && !stop.load())
                        GenerateKind(task, number, extension, pages);
        }
    } catch (...) {
        // Any failure, including one not caught in GenerateKind, ends the loop; the events
        // recorded so far stay in the result.
        result.Error = std::current_exception();
    }
    // Both pointers refer to this call's locals and must not survive it.
    result_ = nullptr;
    stop_ = nullptr;
    return result;
}

void TPublishPageGenerator::GenerateKind(const TPublishPageTask& task, int pageNumber, const std::string& extension,
                                         std::vector<std::pair<int, bool>>& pages)
{
    TTransformer transformer(catalog_, options_.CatalogCode, &log_);
    transformer.SetOutputKind(true, extension);
    transformer.SetPublishMode(options_.PublishKind);
    transformer.SetPageNumber(pageNumber);
    transformer.KeepWorkFiles(workFiles_, ++sequence_);
    bool generated = false;
    std::string reason;
    try {
        generated = transformer.GeneratePage(task.LinkedItemId, task.ItemId, task.ItemType, task.Lang, collection_,
                                             connection_, "");
        if (!generated)
            reason = transformer.GetErrorText();
    } catch (const ETolvexException& error) {
        reason = error.what();
    }
    // A cancelled generation records nothing: no event and no linked pages.
    if (log_.IsCancelled())
        return;
    if (!generated) {
        Add(TPublishPageEvent::TKind::Failed, reason, pageNumber, extension);
        return;
    }
    std::string html = transformer.GetResultHtml();
    // Every generated kind, not only HTML, can add pages to the queue.
    for (int number : LinkedPageNumbers(html, task.ItemId)) {
        auto known = std::find_if(pages.begin(), pages.end(), [number](const auto& page) { return page.first == number; });
        if (known != pages.end())
            continue;
        // Pages past the limit are reported once and stored as done, so they are never generated.
        if (number > kMaxPagesPerItem) {
            Add(TPublishPageEvent::TKind::Beyond, "", number);
            pages.emplace_back(number, true);
            continue;
        }
        pages.emplace_back(number, false);
    }
    Add(TPublishPageEvent::TKind::Page, std::move(html), pageNumber, extension);
    // Add records nothing without a result, so back() below is only safe past this check.
    if (!result_)
        return;
    // The file name comes from the first page generated and is kept for the rest of the task.
    if (!result_->AltFileName)
        result_->AltFileName = transformer.PageFileNameRead();
    if (options_.PageNames) {
        TPublishPageEvent& page = result_->Events.back();
        // The callback's names go on the Page event added just above.
        page.Names = options_.PageNames(task, pageNumber, extension, connection_,
                                        result_->AltFileName ? &*result_->AltFileName : nullptr);
        page.HasNames = true;
    }
}

std::string TPublishPageGenerator::LogName(TAbstractDBConnection& connection, const std::string& catalogCode,
                                           int linkedItemId, const std::string& langCode,
                                           const std::string& defaultLangCode)
{
    std::string name = catalog_sql::NodeName(connection, catalogCode, linkedItemId, langCode);
    if (name.empty() && defaultLangCode != langCode)
        name = catalog_sql::NodeName(connection, catalogCode, linkedItemId, defaultLangCode);
    // Falls back from the requested language to the default one, and then to the item id as text,
    // so the name is never empty.
    return name.empty() ? std::to_string(linkedItemId) : name;
}
