// Reports made from the shipped report templates of a new catalog: an HTML
// page, and a PDF made by the XSL-FO processor; the processor's failures
// and a cancel.
#include "ImportFixture.h"

#include "common/CommonFunctions.h"
#include "common/ParamList.h"
#include "publishing/FopRunner.h"
#include "publishing/ImportedItems.h"
#include "publishing/PublishReport.h"
#include "storage/IdRanges.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Ids of the two shipped templates these tests run: one is rendered to PDF by the XSL-FO
// processor, the other is written as HTML.
constexpr int kPdfTemplate = 600402;
constexpr int kHtmlTemplate = 600403;

// Creates a type 4002 item below the products root. It gets its code in language XXX and its name
// in English on its Product object.
void AddProduct(TImportSite& site, const std::string& code, const std::string& name)
{
    TImportedItems items(site.Program().Root(), site.Connection(), TPublishSite::kCode, site.Program().Gui());
    const int id = items.Create(4002, kProductsRoot);
    items.SetName(id, name);
    items.SetText(id, "Product", "XXX", code, "Code");
    items.SetText(id, "Product", "EN", name, "Name");
}

// Each run writes to the given file in English, opens no report and shows no message boxes. Tests
// that check opening remove NotOpenReport=yes from this list.
std::vector<std::string> ReportParams(int itemId, const std::string& fileName)
{
    return {"ItemId=" + std::to_string(itemId), "LangCode=EN", "ReportFileName=" + fileName, "NotOpenReport=yes",
            "NoMessageBoxes=yes"};
}

// The text of a PDF as pdftotext reads it.
std::string PdfText(const std::string& pdf)
{
    // The path is single-quoted for the shell, so names with spaces such as "Stock list.html"
    // pass. "-" sends the text to standard output, which is read in 4096-byte blocks. If the pipe
    // cannot be opened the text is empty, and the callers' find then fails.
    const std::string command = "pdftotext -layout '" + pdf + "' -";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// For the time it lives, PATH finds every program it found before but the
// desktop's opener: a report can be made, and nothing can show it.
class TPathWithoutOpener {
public:
    // Links every program of the old PATH into one temporary folder and points PATH at that folder
    // alone. Folders are visited in PATH order and a name already taken is skipped, so the first
    // one found wins, as in a PATH search. xdg-open starts out taken, so it is never linked. An
    // empty PATH entry means the current folder. Missing folders and failed links only set error
    // and are passed over.
    TPathWithoutOpener() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        std::set<std::string> taken{"xdg-open"};
        std::istringstream folders(oldPath_);
        std::string folder;
        while (std::getline(folders, folder, ':')) {
            std::error_code error;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder.empty() ? "." : folder, error))
                if (taken.insert(entry.path().filename().string()).second)
                    fs::create_symlink(entry.path(), fs::path(programs_.Path()) / entry.path().filename(), error);
        }
        ::setenv("PATH", programs_.Path().c_str(), 1);
    }
    // Puts the saved PATH back; a PATH that was unset comes back as an empty one.
    ~TPathWithoutOpener() { ::setenv("PATH", oldPath_.c_str(), 1); }
    // Not copyable, because each copy would reset PATH again when destroyed.
    TPathWithoutOpener(const TPathWithoutOpener&) = delete;
    TPathWithoutOpener& operator=(const TPathWithoutOpener&) = delete;

private:
    std::string oldPath_;
    // Holds the links. The destructor body resets PATH before this member is destroyed, so PATH
    // never names a removed folder.
    TTempFolder programs_;
};

// Forms answered by a user who presses OK on what each form shows: the
// creation form gives back the name it starts with.
class TOkForms : public TReportForms {
public:
    // Returns the text after "created=", which is 8 characters long: "created=abc" gives "abc". A
    // form given no such parameter answers "ok=yes".
    std::string RunForm(int, int, const std::vector<std::string>& params) override
    {
        for (const std::string& param : params)
            if (param.rfind("created=", 0) == 0)
                return param.substr(8);
        return "ok=yes";
    }
};

class ReportTest : public ::testing::Test {
protected:
    // Two products per test, so the reports have rows to search for: P-100 "Copper kettle" and
    // P-200 "Oak chair".
    void SetUp() override
    {
        AddProduct(site, "P-100", "Copper kettle");
        AddProduct(site, "P-200", "Oak chair");
    }
    TImportSite site;
    TTempFolder out;
};

}  // namespace

TEST_F(ReportTest, AnHtmlTemplateMakesAnHtmlReportItemAndPage)
{
    const std::string file = out.Path() + "/Stock list.html";
    std::vector<std::string> params = ReportParams(kHtmlTemplate, file);
    TOkForms forms;
    auto report = site.Run<TPublishReport>(params, [&forms](TPublishReport& run) { run.SetForms(&forms); });
    // On failure the runner's log lines are printed, to show why.
    ASSERT_TRUE(report->Succeeded()) << ::testing::PrintToString(site.Runner().Texts());
    const std::string html = TTempFolder::Read(file);
    EXPECT_NE(html.find("Copper kettle"), std::string::npos);
    EXPECT_NE(html.find("P-200"), std::string::npos);
    EXPECT_NE(html.find("<h1>Stock list</h1>"), std::string::npos) << "named after the chosen file";
    // The new report is an HTML report below the reports root, of the template.
    const std::vector<int> reports = site.ItemsOfType(TPublishReport::kHtmlReportType, TPublishReport::kReportsRootId);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front(), report->ReportItemId());
    EXPECT_EQ(site.Name(reports.front()), "Stock list");
    EXPECT_TRUE(report->CreatedReport());

    // Run again from the report item itself: no second item.
    std::vector<std::string> again = ReportParams(reports.front(), out.Path() + "/again.html");
    EXPECT_TRUE(site.Run<TPublishReport>(again)->Succeeded());
    // Counted without the root filter, so a second HTML report anywhere would fail this check.
    EXPECT_EQ(site.ItemsOfType(TPublishReport::kHtmlReportType).size(), 1u);
}

TEST_F(ReportTest, AnXslFoTemplateMakesAPdfWhoseTextHasTheProducts)
{
    const std::string file = out.Path() + "/products.pdf";
    std::vector<std::string> params = ReportParams(kPdfTemplate, file);
    TOkForms forms;
    auto report = site.Run<TPublishReport>(params, [&forms](TPublishReport& run) { run.SetForms(&forms); });
    ASSERT_TRUE(report->Succeeded()) << ::testing::PrintToString(site.Runner().Texts());
    EXPECT_TRUE(IsPdfFile(file));
    const std::string text = PdfText(file);
    EXPECT_NE(text.find("Copper kettle"), std::string::npos) << text;
    EXPECT_NE(text.find("P-100"), std::string::npos) << text;
    // The file was named products.pdf, and its base name is expected in the text as the report's
    // title.
    EXPECT_NE(text.find("products"), std::string::npos) << "the title is the report's name";
    EXPECT_EQ(site.ItemsOfType(TPublishReport::kPdfReportType, TPublishReport::kReportsRootId).size(), 1u);
    // The PDF has the permissions of any new file of the user (the file mask's), not the run's owner-only ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // Calling umask(0) and then umask(mask) reads the mask and leaves it unchanged. With mask 022
    // the expected permissions are 0644.
    EXPECT_EQ(static_cast<unsigned>(fs::status(file).permissions() & fs::perms::all), 0666u & ~mask);
    // Nothing but the PDF is left in the target's folder.
    int files = 0;
    // Every entry is counted, folders included, so 1 means the PDF alone is left.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(out.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(ReportTest, NonAsciiTextReachesThePdfWhateverEncodingTheTemplateWrites)
{
    // The XSL-FO document goes to the processor in the encoding its
    // declaration names (the template's output encoding), never relabelled.
    AddProduct(site, "P-300", "Crème brûlée dish – 5 €");
    AddProduct(site, "P-400", "Łódź mug");  // letters outside Latin-1
    TImportedItems items(site.Program().Root(), site.Connection(), TPublishSite::kCode, site.Program().Gui());
    // Three templates, one with no output declaration, one in UTF-16 and one in ISO-8859-1. Each
    // block's text must come out of pdftotext unchanged.
    for (const char* output : {"", "<xsl:output encoding=\"UTF-16\"/>", "<xsl:output encoding=\"iso-8859-1\"/>"}) {
        SCOPED_TRACE(output);
        // A new template item below item 600005. Its output file carries its id, so the three runs
        // write to different files.
        const int fo = items.Create(TPublishReport::kReportTemplateType, 600005);
        items.SetText(fo, "XmlData", "XXX",
                      std::string("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                                  "xmlns:fo=\"http://www.w3.org/1999/XSL/Format\">") +
                          output +
                          "<xsl:template match=\"/\"><fo:root><fo:layout-master-set><fo:simple-page-master "
                          "master-name=\"p\"><fo:region-body/></fo:simple-page-master></fo:layout-master-set>"
                          "<fo:page-sequence master-reference=\"p\"><fo:flow flow-name=\"xsl-region-body\">"
                          "<fo:block>Café: Crème brûlée dish – 5 € Łódź</fo:block></fo:flow></fo:page-sequence></fo:root>"
                          "</xsl:template></xsl:stylesheet>");
        const std::string file = out.Path() + "/menu" + std::to_string(fo) + ".pdf";
        std::vector<std::string> params = ReportParams(fo, file);
        // Run without forms: a template item created here is run directly.
        auto report = site.Run<TPublishReport>(params);
        ASSERT_TRUE(report->Succeeded()) << ::testing::PrintToString(site.Runner().Texts());
        const std::string text = PdfText(file);
        EXPECT_NE(text.find("Café: Crème brûlée dish – 5 € Łódź"), std::string::npos) << text;
    }
    // The shipped template too.
    const std::string file = out.Path() + "/Café list.pdf";
    // The shipped template with a non-ASCII file name, over the two extra products added above.
    std::vector<std::string> params = ReportParams(kPdfTemplate, file);
    TOkForms forms;
    ASSERT_TRUE(site.Run<TPublishReport>(params, [&forms](TPublishReport& run) { run.SetForms(&forms); })->Succeeded())
        << ::testing::PrintToString(site.Runner().Texts());
    const std::string text = PdfText(file);
    EXPECT_NE(text.find("Crème brûlée dish – 5 €"), std::string::npos) << text;
    EXPECT_NE(text.find("Łódź mug"), std::string::npos) << text;
    // Only when TOLVEX_SCREENSHOT_DIR is set is a copy of the PDF kept there, overwriting any
    // earlier copy.
    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
        fs::copy_file(file, std::string(dir) + "/report-products.pdf", fs::copy_options::overwrite_existing);
    // The title comes from the file name, so "Café list" must survive into the PDF as well.
    EXPECT_NE(text.find("Café list"), std::string::npos) << text;
}

// A run that fails takes the older report of its name away, leaves no file
// of its own, says why in a red line of the log, and with "NoMessageBoxes"
// shows no box: a broken XSL-FO document (the processor's message), an HTML
// transformation that stops (the generation's error).
TEST_F(ReportTest, AFailedRunLeavesNoOlderReportAndSaysWhyInTheLogAlone)
{
    // why labels the trace and xsl is the failing template. older is the name of a file written at
    // the target before the run. told is the start the log line must have.
    struct TCase {
        const char* why;
        const char* xsl;
        const char* older;
        const char* told;
    };
    const TCase cases[] = {
        {"an XSL-FO root without any page",
         "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
         "xmlns:fo=\"http://www.w3.org/1999/XSL/Format\"><xsl:template match=\"/\"><fo:root>"
         "<fo:block>no page</fo:block></fo:root></xsl:template></xsl:stylesheet>",
         "old.pdf", "Report wasn't generated\r\n"},
        {"an HTML transformation that stops",
         "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
         "<xsl:template match=\"/\"><html><xsl:message terminate=\"yes\">no stock figures</xsl:message>"
         "</html></xsl:template></xsl:stylesheet>",
         "report.html", "Report wasn't generated\r\nError occurs during report generation: \""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        TImportedItems items(site.Program().Root(), site.Connection(), TPublishSite::kCode, site.Program().Gui());
        const int failing = items.Create(TPublishReport::kReportTemplateType, 600005);
        items.SetText(failing, "XmlData", "XXX", c.xsl);
        // An earlier report is written at the target first, so its removal by the failing run can
        // be checked.
        const std::string file = out.Write(c.older, "an older report");
        // Boxes from earlier cases are cleared, so only this run's boxes count.
        site.Program().Gui().Clear();
        std::vector<std::string> params = ReportParams(failing, file);
        auto report = site.Run<TPublishReport>(params);
        EXPECT_FALSE(report->Succeeded());
        EXPECT_FALSE(fs::exists(file)) << "the older report is gone, no new one came";
        // The folder must be empty: the older report is gone and the failed run left no file,
        // temporary or final.
        EXPECT_TRUE(fs::is_empty(out.Path())) << "no temporary file is left";
        for (const TShownBox& box : site.Program().Gui().Shown())
            ADD_FAILURE() << "a " << box.kind << " box, where every message goes to the log: " << box.message;
        const std::string told = c.told;
        bool said = false;
        // A level 3 line must start with told and carry more than three characters after it, so a
        // bare heading without the reason does not pass.
        for (const auto& line : site.Runner().lines)
            if (line.Text.rfind(told, 0) == 0 && line.Text.size() > told.size() + 3 && line.Level == 3)
                said = true;
        EXPECT_TRUE(said) << ::testing::PrintToString(site.Runner().Texts());
    }
}

// Forms that submit the same data whatever they are asked.
class TSubmittingForms : public TReportForms {
public:
    explicit TSubmittingForms(std::string data) : data_(std::move(data)) {}
    // Every form, creation or customization, gets the same answer.
    std::string RunForm(int, int, const std::vector<std::string>&) override { return data_; }

private:
    std::string data_;
};

TEST_F(ReportTest, FormFieldsWhoseNamesCannotNameAnElementAreLeftOutAtEveryRun)
{
    TImportedItems items(site.Program().Root(), site.Connection(), TPublishSite::kCode, site.Program().Gui());
    // Both forms are attached to the HTML template, so the run asks each of them.
    items.Create(TPublishReport::kCreationFormType, kHtmlTemplate);
    items.Create(TPublishReport::kCustomizationFormType, kHtmlTemplate);
    // ItemName and ok are kept. The other five names must each be reported as left out, by their
    // decoded name: qty%5B%5D as qty[] and first%20name as first name, while bad%zz stays as
    // typed.
    TSubmittingForms forms("ItemName=Odd&qty%5B%5D=2&first%20name=Ann&1st=x&flag&bad%zz=1&ok=yes");
    const auto withForms = [&forms](TPublishReport& report) { report.SetForms(&forms); };
    std::vector<std::string> params = ReportParams(kHtmlTemplate, out.Path() + "/odd.html");
    auto report = site.Run<TPublishReport>(params, withForms);
    ASSERT_TRUE(report->Succeeded()) << ::testing::PrintToString(site.Runner().Texts());
    for (const char* name : {"qty[]", "first name", "1st", "flag", "bad%zz"})
        EXPECT_TRUE(site.Runner().Has(std::string("The form field \"") + name +
                                      "\" is left out of the report: its name cannot name an element"))
            << name << ::testing::PrintToString(site.Runner().Texts());

    // The stored creation data holds the same names: the next run works too.
    std::vector<std::string> again = ReportParams(report->ReportItemId(), out.Path() + "/again.html");
    // Same forms and same data on the rerun, which must succeed with the stored creation data.
    EXPECT_TRUE(site.Run<TPublishReport>(again, withForms)->Succeeded())
        << ::testing::PrintToString(site.Runner().Texts());
}

// A report whose creation form gives it no name ("ItemName" and "ReportName"
// empty) is made without one: no name the user did not give.
TEST_F(ReportTest, AReportTheCreationFormLeavesNamelessHasNoName)
{
    // Both name fields are present but empty, and ok=yes submits the form.
    TSubmittingForms forms("ItemName=&ReportName=&ok=yes");
    std::vector<std::string> params = ReportParams(kHtmlTemplate, out.Path() + "/Price list.html");
    auto report = site.Run<TPublishReport>(params, [&forms](TPublishReport& run) { run.SetForms(&forms); });
    ASSERT_TRUE(report->Succeeded()) << ::testing::PrintToString(site.Runner().Texts());
    ASSERT_TRUE(report->CreatedReport());
    // An empty name, not "Price list" taken from the file name.
    EXPECT_EQ(site.Name(report->ReportItemId()), "");
}

// A report the run opens: with nothing on the computer to show it, the log
// says where it is.
TEST_F(ReportTest, AReportNothingCanShowIsNamedWithItsPlaceInTheLog)
{
    const std::string file = out.Path() + "/Shown.html";
    std::vector<std::string> params = ReportParams(kHtmlTemplate, file);
    // Without this parameter the run tries to show the report once it is made.
    std::erase(params, std::string("NotOpenReport=yes"));
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (out.Path() + "/no-programs").c_str(), 1);
    auto report = site.Run<TPublishReport>(params);
    ::setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(report->Succeeded()) << ::testing::PrintToString(site.Runner().Texts());
    const std::vector<std::string> lines = site.Runner().Texts();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "No program to show the report was found: open \"" + file + "\" from its folder"),
              lines.end())
        << ::testing::PrintToString(lines);
}

// A PDF that nothing can show: the run says what to install and is not a
// success, though the file is there.
TEST_F(ReportTest, APdfNothingCanShowAsksForAViewer)
{
    const std::string file = out.Path() + "/Shown.pdf";
    std::vector<std::string> params = ReportParams(kPdfTemplate, file);
    std::erase(params, std::string("NotOpenReport=yes"));
    // PATH keeps every program but xdg-open for the rest of the test. The two ASSERTs make sure
    // the failure comes from showing the PDF, not from making it.
    const TPathWithoutOpener noOpener;
    ASSERT_EQ(TCommonFunctions::FindProgram("xdg-open"), "");
    ASSERT_NE(TCommonFunctions::FindProgram("fop"), "") << "the processor is still found";
    auto report = site.Run<TPublishReport>(params);
    EXPECT_TRUE(IsPdfFile(file));
    EXPECT_FALSE(report->Succeeded());
    EXPECT_TRUE(site.Runner().Has("To run Tolvex reports you must have the Adobe PDF Viewer installed.  Review the "
                                  "Tolvex help file under \"Installation\" for further instructions\r\n"
                                  "Error number: 2"))
        << ::testing::PrintToString(site.Runner().Texts());
}

// An HTML report needs no XSL-FO processor: a computer without one makes it.
TEST_F(ReportTest, AnHtmlReportIsMadeWithoutTheProcessor)
{
    const std::string file = out.Path() + "/no-processor.html";
    std::vector<std::string> params = ReportParams(kHtmlTemplate, file);
    // A processor path that does not exist: the HTML run must neither need it nor mention it.
    auto report =
        site.Run<TPublishReport>(params, [](TPublishReport& run) { run.SetFop(TFopRunner("/nonexistent/fop")); });
    EXPECT_TRUE(report->Succeeded()) << ::testing::PrintToString(site.Runner().Texts());
    EXPECT_NE(TTempFolder::Read(file).find("Copper kettle"), std::string::npos);
    EXPECT_FALSE(site.Runner().Has("File \"/nonexistent/fop\" not found"));
}

TEST_F(ReportTest, WithoutTheProcessorAPdfRunMakesNoReportItem)
{
    // The count before the runs; the failed runs must leave it unchanged.
    const std::size_t reports = site.ItemsOfType(TPublishReport::kPdfReportType).size();
    // Two attempts, each checked the same way, so a failing run that left an item or a box behind
    // would also show on the second pass.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::vector<std::string> params = ReportParams(kPdfTemplate, out.Path() + "/none.pdf");
        auto report = site.Run<TPublishReport>(
            params, [](TPublishReport& run) { run.SetFop(TFopRunner("/nonexistent/fop")); });
        // No error box may be shown; the reason has to be in the log alone.
        EXPECT_EQ(site.Program().Gui().Messages("error"), std::vector<std::string>{})
            << "the message goes to the log, and the runner adds no box of its own";
        EXPECT_NE(site.Runner().Last(), "Successfully published.");
        EXPECT_TRUE(site.Runner().Has("Tolvex report components have not been installed.  Please review Tolvex "
                                      "Help in the \"Installation\" section for instructions\r\n\r\n"
                                      "File \"/nonexistent/fop\" not found"))
            << ::testing::PrintToString(site.Runner().Texts());
    }
    EXPECT_EQ(site.ItemsOfType(TPublishReport::kPdfReportType).size(), reports);
    // No PDF at the target after either attempt.
    EXPECT_FALSE(fs::exists(out.Path() + "/none.pdf"));
}

TEST_F(ReportTest, LettersTheFontLacksAreNamedInTheLog)
{
    TImportedItems items(site.Program().Root(), site.Connection(), TPublishSite::kCode, site.Program().Gui());
    const int fo = items.Create(TPublishReport::kReportTemplateType, 600005);
    // The block holds the bytes that the log line is later searched for.
    items.SetText(fo, "XmlData", "XXX",
                  "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                  "xmlns:fo=\"http://www.w3.org/1999/XSL/Format\"><xsl:template match=\"/\"><fo:root>"
                  "<fo:layout-master-set><fo:simple-page-master master-name=\"p\"><fo:region-body/>"
                  "</fo:simple-page-master></fo:layout-master-set><fo:page-sequence master-reference=\"p\">"
                  "<fo:flow flow-name=\"xsl-region-body\"><fo:block>Tea \xE4\xB8\xAD\xE6\x96\x87</fo:block></fo:flow>"
                  "</fo:page-sequence></fo:root></xsl:template></xsl:stylesheet>");
    std::vector<std::string> params = ReportParams(fo, out.Path() + "/tea.pdf");
    auto report = site.Run<TPublishReport>(params);
    EXPECT_TRUE(IsPdfFile(out.Path() + "/tea.pdf"));
    bool named = false;
    // One level 3 line must both say "lacks these letters" and contain those same bytes.
    for (const auto& line : site.Runner().lines)
        named = named || (line.Level == 3 && line.Text.find("lacks these letters") != std::string::npos &&
                          line.Text.find("\xE4\xB8\xAD\xE6\x96\x87") != std::string::npos);
    EXPECT_TRUE(named) << ::testing::PrintToString(site.Runner().Texts());
    EXPECT_NE(site.Runner().Last(), "Successfully published.") << "the run does not say all went well";
    // The PDF is still made, yet the run counts exactly one error.
    EXPECT_EQ(report->GetErrorCount(), 1);
}

TEST(FopRunner, ACancelStopsTheProcessAtOnceAndAFailedExitIsNoSuccess)
{
    TFopRunner runner;
    // The process leaves a child of its own, as the processor's script
    // leaves the Java runtime; both are stopped.
    TTempFolder folder;
    const std::string pidFile = folder.File("child.pid");
    int polls = 0;
    // The shell starts a background sleep and writes its pid to a .tmp file, then renames it, so
    // the pid file appears only when complete. The callback answers true while the file is missing
    // and on the first three polls after it appears, then false on the fourth, so the cancel comes
    // after the child's pid is known.
    const TFopRunner::TResult stopped = runner.RunProcess(
        {"/bin/sh", "-c", "sleep 120 & echo $! > '" + pidFile + ".tmp'; mv '" + pidFile + ".tmp' '" + pidFile + "'; wait"},
        [&] { return !fs::exists(pidFile) || ++polls < 4; });
    EXPECT_TRUE(stopped.Cancelled);
    EXPECT_FALSE(stopped.Exited0) << "the process was killed, not waited for";
    const std::string child = TTempFolder::Read(pidFile);
    ASSERT_FALSE(child.empty());
    // Gone, or a zombie nobody has reaped yet: not running.
    const auto running = [&child] {
        std::ifstream stat("/proc/" + std::to_string(std::stoi(child)) + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            return false;
        const std::size_t end = line.rfind(')');
        return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z' && line[end + 2] != 'X';
    };
    // Up to 6000 polls 10 ms apart, about 60 seconds, before the final check.
    for (int i = 0; i < 6000 && running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(running()) << "the whole process group was killed";

    // Exit code 3 with "broken" on standard error. Message holds that text without echo's trailing
    // newline.
    const TFopRunner::TResult failed = runner.RunProcess({"/bin/sh", "-c", "echo broken >&2; exit 3"}, {});
    EXPECT_FALSE(failed.Exited0);
    EXPECT_EQ(failed.Message, "broken");

    // A program that cannot be started gives no success and a message starting with the runner's
    // own text.
    const TFopRunner::TResult absent = runner.RunProcess({"/nonexistent/fop"}, {});
    EXPECT_FALSE(absent.Exited0);
    EXPECT_EQ(absent.Message.rfind("Cannot create the child proccess", 0), 0u) << absent.Message;

    // A 200 ms limit against a 30 second sleep must end in TimedOut.
    TFopRunner slow("", std::chrono::milliseconds(200));
    EXPECT_TRUE(slow.RunProcess({"/bin/sleep", "30"}, {}).TimedOut);

    // A processor path that does not exist makes MissingComponents name something.
    EXPECT_FALSE(TFopRunner("/nonexistent/fop").MissingComponents().empty());
}
