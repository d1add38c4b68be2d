#include "publishing/PublishReport.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/CatalogQueries.h"
#include "catalog/Tolvex.h"
#include "common/AtomicFile.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/ParamList.h"
#include "common/UniqueFd.h"
#include "generation/Transformer.h"
#include "publishing/ImportedItems.h"
#include "publishing/PublisherRunner.h"
#include "storage/AbstractDBConnection.h"
#include "storage/ObjectCollection.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kFoNamespace = "http://www.w3.org/1999/XSL/Format";
const char* const kNotGenerated = "Report wasn\\`t generated";

// A folder of its own for one run's work files, removed with the object.
class TRunFolder {
public:
    TRunFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "tolvex-report-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TRunFolder()
    {
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    TRunFolder(const TRunFolder&) = delete;
    TRunFolder& operator=(const TRunFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The first item of the type under Parent; 0 when there is none.
int ChildOfType(TAbstractDBConnection& connection, const std::string& code, int parentId, int itemType)
{
    TQueryGuard query(connection);
    query->SetSQL("SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemType = " +
                  std::to_string(itemType) + " AND ParentItemId = " + std::to_string(parentId) +
                  " ORDER BY OrderNum, ItemId");
    query->SetParam("CatalogCode", code);
    TAbstractRecordset& rows = query->Open(true);
    return rows.Eof() ? 0 : FieldInteger(rows, "ItemId");
}

// The value of Name in a submitted query text ("a=1&b=2"), URL-decoded.
std::string SubmittedValue(const std::string& submitted, const std::string& name)
{
    for (const std::string& field : TParamList::SplitFields(submitted, '&', false))
        if (TParamList::NameOf(field) == name) {
            try {
                return TParamList::UrlDecode(TParamList::ValueOf(field));
            } catch (const ETolvexException&) {
                return TParamList::ValueOf(field);
            }
        }
    return {};
}

// The fields of a submitted query text the page can hold. Each field
// becomes an element named after it, so a field whose name is no XML name
// ("qty[]", "first name", "1st"), has none, or does not decode is left out;
// Skipped gets what was left out.
std::string FieldsForPage(const std::string& submitted, std::vector<std::string>& skipped)
{
    std::string kept;
    for (const std::string& field : TParamList::SplitFields(submitted, '&', false)) {
        if (field.empty())
            continue;
        std::string name;
        bool decodes = true;
        try {
            name = TParamList::UrlDecode(TParamList::NameOf(field));
            TParamList::UrlDecode(TParamList::ValueOf(field));
        } catch (const ETolvexException&) {
            decodes = false;
        }
        if (!decodes || field.find('=') == std::string::npos || xmlValidateName(BAD_CAST name.c_str(), 0) != 0) {
            skipped.push_back(decodes && !name.empty() ? name : field.substr(0, field.find('=')));
            continue;
        }
        kept += (kept.empty() ? "" : "&") + field;
    }
    return kept;
}

// The letters the processor reported missing from a font (it prints each
// as "#"), by font: lines such as
// [WARN] FOUserAgent - Glyph "X" (0x4e2d) not available in font "Helvetica".
std::vector<std::pair<std::string, std::string>> MissingGlyphs(const std::string& message)
{
    std::vector<std::pair<std::string, std::string>> fonts;
    const std::string glyph = "Glyph \"";
    const std::string font = "not available in font \"";
    for (std::size_t at = message.find(glyph); at != std::string::npos; at = message.find(glyph, at + 1)) {
        const std::size_t letterEnd = message.find('"', at + glyph.size());
        const std::size_t lineEnd = message.find('\n', at);
        const std::size_t fontAt = message.find(font, at);
        if (letterEnd == std::string::npos || fontAt == std::string::npos || fontAt > lineEnd)
            continue;
        const std::string letter = message.substr(at + glyph.size(), letterEnd - at - glyph.size());
        const std::size_t fontEnd = message.find('"', fontAt + font.size());
        if (fontEnd == std::string::npos)
            continue;
        const std::string name = message.substr(fontAt + font.size(), fontEnd - fontAt - font.size());
        auto entry = std::find_if(fonts.begin(), fonts.end(), [&name](const auto& f) { return f.first == name; });
        if (entry == fonts.end())
            entry = fonts.insert(fonts.end(), {name, std::string()});
        if (entry->second.find(letter) == std::string::npos && entry->second.size() < 400)
            entry->second += letter;
    }
    return fonts;
}

}  // namespace

// What the forms made is kept even when the generation fails afterwards.
void TPublishReport::CommitStep()
{
    if (connection_.InTransaction()) {
        connection_.CommitTrans();
        connection_.BeginTrans();
    }
}

bool TPublishReport::IsFoTemplate(const std::string& source)
{
    return source.find(kFoNamespace) != std::string::npos;
}

void TPublishReport::ReportMessage(const std::string& text)
{
    if (Param("NoMessageBoxes") == "yes")
        WriteLog(text, 3);
    else
        Gui().ShowError(text, false);
}

std::string TPublishReport::ReportDir() const
{
    TCatalogData* data = const_cast<TPublishReport*>(this)->OpenCatalog();
    return data ? data->GetPageGeneration().GetReportDir() : std::string();
}

std::string TPublishReport::Target(const char* defaultName) const
{
    const std::string chosen = Param("ReportFileName");
    return chosen.empty() ? ReportDir() + "/" + defaultName : chosen;
}

void TPublishReport::Execute()
{
    // Without message boxes every message of the run, its end too, is in the log alone.
    errorBox_ = Param("NoMessageBoxes") != "yes";
    TCatalogData* data = OpenCatalog();
    if (!data)
        return;
    int itemId = std::atoi(Param("ItemId").c_str());
    if (itemId == 0)
        return;
    const std::string code = data->GetCatalogCode();
    reportItemType_ = std::atoi(Param("ItemType").c_str());
    const int givenType = data->GetQueries().GetItemType(itemId, code, connection_);
    if (reportItemType_ == 0)
        reportItemType_ = givenType;

    // A PDF report needs the processor: it is looked for before any form is
    // shown or any report item is made. An HTML report needs none, and is
    // not refused for the lack of one.
    const bool pdf = givenType == kReportTemplateType
                         ? IsFoTemplate(TImportedItems::ReadText(*Root(), connection_, code, itemId, "XmlData", "XXX"))
                         : reportItemType_ != kHtmlReportType;
    if (pdf) {
        const std::string missing = fop_.MissingComponents();
        if (!missing.empty()) {
            ReportMessage(Tr("Tolvex report components have not been installed.  Please review Tolvex Help in the "
                             "\"Installation\" section for instructions") +
                          "\r\n\r\n" + missing);
            // That message is the run's whole answer: the runner adds no
            // error box of its own, and its hidden log no success line.
            success_ = true;
            logSuccessText_ = false;
            return;
        }
    }
    if (!PrepareReport(itemId) || !CustomizeReport(itemId))
        return;
    reportItemId_ = itemId;
    const bool html = reportItemType_ == kHtmlReportType;
    if (Runner())
        Runner()->ShowWindow();

    std::string langCode = Param("LangCode");
    if (langCode.empty())
        langCode = data->GetCurrentLangCode();
    // An older report of the target's name is removed first: a failed run leaves none behind.
    const std::string target = Target(html ? "report.html" : "report.pdf");
    std::error_code ec;
    fs::remove(target, ec);

    WriteLog(Tr(html ? "XSL transformation ..." : "XML generation ..."));
    std::string text;
    const bool generated = Generate(itemId, html ? kHtmlReportType : kPdfReportType, langCode, text);
    // The objects the page read (thousands of products) are freed on a
    // thread while the runner's window works; nothing else holds them.
    if (collection_)
        WhileWindowWorks([this] { collection_->Clear(); });
    if (!generated)
        return;
    if (html)
        MakeHtml(text);
    else
        MakePdf(text);
}

bool TPublishReport::PrepareReport(int& itemId)
{
    TCatalogData& data = *OpenCatalog();
    const std::string code = data.GetCatalogCode();
    if (data.GetQueries().GetItemType(itemId, code, connection_) != kReportTemplateType)
        return true;
    const int templateId = itemId;
    const bool fo = IsFoTemplate(TImportedItems::ReadText(*Root(), connection_, code, templateId, "XmlData", "XXX"));

    // The creation form starts with the name of the chosen file.
    const std::string fileName = Param("ReportFileName");
    std::string baseName = fileName.substr(fileName.find_last_of("/\\") == std::string::npos
                                               ? 0
                                               : fileName.find_last_of("/\\") + 1);
    if (const size_t dot = baseName.rfind('.'); dot != std::string::npos)
        baseName.erase(dot);
    const std::string created = baseName.empty() ? std::string() : "ItemName=" + TParamList::UrlEncode(baseName);
    if (!RunReportForm(templateId, kCreationFormType, created, ""))
        return false;

    // A template that writes HTML makes an HTML report; any other a PDF report.
    // The item's type decides how the report runs from then on (the Report
    // menu runs an item by its type): an HTML template's report made a PDF
    // report would fail at every later run, its page being no XSL-FO.
    reportItemType_ = fo ? kPdfReportType : kHtmlReportType;
    // Made once the form is answered, on a thread while the window works:
    // its making reads the catalog's languages through every string of the
    // catalog, on the run's connection alone.
    std::unique_ptr<TImportedItems> made;
    WhileWindowWorks([&made, &root = *Root(), &connection = connection_, &code, &gui = Gui()] {
        made = std::make_unique<TImportedItems>(root, connection, code, gui);
    });
    TImportedItems& items = *made;
    itemId = items.Create(reportItemType_, kReportsRootId);
    // Named as the creation form names it (which starts with the chosen file's name).
    std::string name = SubmittedValue(submitted_, "ItemName");
    if (name.empty())
        name = SubmittedValue(submitted_, "ReportName");
    if (!name.empty())
        items.SetName(itemId, name);
    TTolvexObjectFactory factory(Root()->ObjectContext());
    const int classId = Root()->ObjectContext().GetClassId("Report");
    std::unique_ptr<TTolvexObject> report = factory.CreateObjectTyped(itemId, classId, 0, connection_, code);
    report->Load();
    report->SetNumber("ReportTemplate", templateId, 0);
    if (!submitted_.empty())
        report->SetLangString("CreateParameters", "XXX", submitted_, 0);
    report->Save();
    created_ = submitted_;
    CommitStep();
    createdReport_ = true;
    WriteLog(Format("New report was created with ID $1", {std::to_string(itemId)}));
    return true;
}

bool TPublishReport::CustomizeReport(int itemId)
{
    TCatalogData& data = *OpenCatalog();
    const std::string code = data.GetCatalogCode();
    TTolvexObjectFactory factory(Root()->ObjectContext());
    const int classId = Root()->ObjectContext().GetClassId("Report");
    std::unique_ptr<TTolvexObject> report = factory.GetObjectTyped(itemId, classId, connection_, code);
    if (!report || report->GetInstanceId() == 0)
        return true;
    report->Load();
    if (created_.empty())
        created_ = report->GetLangString("CreateParameters", "XXX", 0);
    if (Param("NotCustomize") == "yes")
        return true;
    const int templateId = report->GetInteger("ReportTemplate", 0);
    submitted_.clear();
    if (!RunReportForm(templateId, kCustomizationFormType, "", report->GetLangString("CustomizedParameters", "XXX", 0)))
        return false;
    if (submitted_.empty())
        return true;  // no form to ask
    report->SetLangString("CustomizedParameters", "XXX", submitted_, 0);
    report->Save();
    CommitStep();
    return true;
}

bool TPublishReport::RunReportForm(int templateId, int formType, const std::string& created,
                                   const std::string& customized)
{
    submitted_.clear();
    if (!forms_ || templateId == 0)
        return true;
    const int form = ChildOfType(connection_, OpenCatalog()->GetCatalogCode(), templateId, formType);
    if (form == 0)
        return true;
    std::vector<std::string> params;
    if (!customized.empty())
        params.push_back("customized=" + customized);
    if (!created.empty())
        params.push_back("created=" + created);
    submitted_ = forms_->RunForm(form, formType, params);
    if (submitted_.empty()) {
        cancelled_ = true;
        return false;
    }
    return true;
}

bool TPublishReport::Generate(int itemId, int pageType, const std::string& langCode, std::string& text)
{
    TCatalogData& data = *OpenCatalog();
    TTransformer transformer(data.GetPageGeneration(), data.GetCatalogCode(), &GetLog());
    // The transformation of thousands of products takes seconds: the runner's window keeps working.
    transformer.SetTransformRunner([this](const std::function<void()>& work) { WhileWindowWorks(work); });
    std::vector<std::string> skipped;
    transformer.SetParameter("Submitted", FieldsForPage(submitted_, skipped));
    if (!created_.empty())
        transformer.SetParameter("Created", FieldsForPage(created_, skipped));
    std::sort(skipped.begin(), skipped.end());
    skipped.erase(std::unique(skipped.begin(), skipped.end()), skipped.end());
    for (const std::string& name : skipped)
        WriteLog(Format("The form field \"$1\" is left out of the report: its name cannot name an element", {name}));
    bool generated = false;
    std::string error;
    try {
        generated = transformer.GeneratePage(itemId, itemId, pageType, langCode, *collection_, connection_, "") &&
                    !transformer.TransformFailed();
        error = transformer.GetErrorText();
    } catch (const ETolvexException& e) {
        error = e.what();
    }
    if (generated) {
        text = transformer.GetResultHtml();
        return true;
    }
    if (error.empty() && cancelled_)
        error = Tr("Process cancelled by user");
    ReportMessage(Tr(kNotGenerated) + "\r\n" + Format("Error occurs during report generation: \"$1\"", {error}));
    return false;
}

void TPublishReport::MakePdf(const std::string& fo)
{
    WriteLog(Tr("XSL-FO transformation to PDF ..."));
    // The document is written as the transformation serialised it: its
    // declaration names the encoding of its bytes (the template's output
    // encoding, UTF-8 by default), so it is never relabelled. It goes to a
    // folder of this run: the program's own folder, installed, is not the
    // user's to write in, and a PDF report could never be made there.
    TRunFolder work;
    if (work.Path().empty() || !WriteFileAtomically(work.Path() + "/report.fo", fo, 0600, nullptr,
                                                    TDurability::Scratch)) {
        ReportMessage(Tr(kNotGenerated) + "\r\n" + Tr("Cannot write the XSL-FO document."));
        return;
    }
    const std::string target = Target("report.pdf");
    const fs::path targetPath(target);
    std::error_code ec;
    if (targetPath.has_parent_path())
        fs::create_directories(targetPath.parent_path(), ec);
    // The processor writes beside the target under a name of this run; the
    // file takes the target's name only once it is a whole PDF.
    std::string temporary = (targetPath.parent_path() / ("." + targetPath.filename().string() + "-XXXXXX")).string();
    if (!TUniqueFd(::mkstemp(temporary.data())).Valid()) {
        ReportMessage(Tr(kNotGenerated) + "\r\n" + Format("Cannot write the file \"$1\"", {target}));
        return;
    }
    const TFopRunner::TResult result = fop_.Run(work.Path() + "/report.fo", temporary, [this] {
        if (Runner())
            Runner()->ProcessMessages();
        return !cancelled_;
    });
    const bool made = result.Exited0 && IsPdfFile(temporary);
    if (made) {
        // The run's file was made for the run alone (owner only); the report
        // is a file as any the user saves, with the permissions the user's
        // file mask gives a new file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        fs::permissions(temporary, static_cast<fs::perms>(0666 & ~mask), fs::perm_options::replace, ec);
        fs::rename(temporary, target, ec);
    }
    if (!made || ec) {
        fs::remove(temporary, ec);
        if (result.Cancelled) {
            cancelled_ = true;
            return;
        }
        std::string message = result.Message;
        if (message.empty())
            message = result.Exited0 ? Tr("The XSL-FO processor wrote no PDF document.")
                                     : Tr("The XSL-FO processor failed.");
        ReportMessage(Tr(kNotGenerated) + "\r\n" + message);
        return;
    }
    resultFile_ = target;
    WriteLog(Format("Report was saved to \"$1\"", {target}));
    // The processor prints a letter its font lacks as "#" and still succeeds.
    for (const auto& [font, letters] : MissingGlyphs(result.Message)) {
        WriteLog(Format("The font \"$1\" lacks these letters; the report shows \"#\" in their place: $2",
                        {font, letters}),
                 3);
        ++errorCount_;
    }
    // A PDF nothing can show is reported as the run's failure, with what to
    // install; the log still names the file's place.
    if (Param("NotOpenReport") != "yes" && !OpenReport(target)) {
        ReportMessage(Tr("To run Tolvex reports you must have the Adobe PDF Viewer installed.  Review the Tolvex "
                         "help file under \"Installation\" for further instructions") +
                      "\r\n" + Format("Error number: $1", {std::to_string(ENOENT)}));
        return;
    }
    success_ = true;
}

// Shows the report with the desktop's handler; where there is none, the log
// says where the report is, so that the user can open it.
bool TPublishReport::OpenReport(const std::string& target)
{
    if (TCommonFunctions::ShellOpen(target))
        return true;
    WriteLog(Format("No program to show the report was found: open \"$1\" from its folder", {target}));
    return false;
}

void TPublishReport::MakeHtml(const std::string& html)
{
    const std::string target = Target("report.html");
    const fs::path targetPath(target);
    std::error_code ec;
    if (targetPath.has_parent_path())
        fs::create_directories(targetPath.parent_path(), ec);
    // Megabytes written and flushed to the disk: on a thread while the window works.
    bool written = false;
    WhileWindowWorks([&written, &target, &html] { written = WriteFileAtomically(target, html); });
    if (!written) {
        ReportMessage(Tr(kNotGenerated) + "\r\n" + Format("Cannot write the file \"$1\"", {target}));
        return;
    }
    resultFile_ = target;
    WriteLog(Format("Report was saved to \"$1\"", {target}));
    if (Param("NotOpenReport") != "yes")
        OpenReport(target);
    success_ = true;
}
