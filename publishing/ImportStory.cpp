/*
 * Imports an HTML file's body as a story item and the pictures it refers to as image items, all
 * inside the runner's transaction. Execute checks the file and catalog and calls Import. EndUnit
 * then commits when Import returned true and rolls back on false or on a thrown error, reopening a
 * transaction each time. Import reads the body and settles the story's name with the user.
 * ImportPictures then stores the pictures and rewrites their references in the body, and only
 * after that is the story item made or reused and written. The cancelled_ flag, set by the name
 * question, makes both steps return false and keeps the error log quiet.
 */
#include "publishing/ImportStory.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogQueries.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "common/BlankText.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/CommonImages.h"
#include "common/Exceptions.h"
#include "common/FileContent.h"
#include "common/WellKnownIds.h"
#include "publishing/HtmlLoader.h"
#include "publishing/ImportedItems.h"
#include "publishing/LocalReference.h"
#include "storage/AbstractDBConnection.h"
#include "storage/IdRanges.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

void TImportStory::Execute()
{
    const std::string fileName = Param("FileName");
    std::error_code error;
    // Without a root, an open catalog or a regular file at FileName, the run returns with nothing
    // written and success_ left as it was.
    if (!Root() || !OpenCatalog() || !fs::is_regular_file(fileName, error))
        return;
    bool done = false;
    try {
        done = Import(fileName);
    } catch (const ETolvexException& failure) {
        // A thrown error rolls back everything Import wrote, stored pictures included, before it
        // is passed on.
        EndUnit(false);
        if (!cancelled_)
            WriteLog(Format("Error: $1", {failure.what()}), 3);
        throw;
    }
    // A false result, from an empty body or a cancel, rolls back too.
    EndUnit(done);
    success_ = done;
}

void TImportStory::EndUnit(bool commit)
{
    if (!connection_.InTransaction())
        return;
    if (commit)
        connection_.CommitTrans();
    else
        connection_.RollbackTrans();
    // A new transaction begins at once, so the runner's later work still runs inside a unit.
    connection_.BeginTrans();
}

bool TImportStory::Import(const std::string& fileName)
{
    THtmlLoader loader;
    std::string body;
    // The body element's inner HTML is taken, or the root's when there is no body; a file that
    // fails to load leaves the body empty.
    if (loader.LoadFromFile(fileName))
        body = THtmlLoader::InnerHtml(loader.Document(), loader.Body() ? loader.Body() : loader.Root());
    if (IsBlankText(body)) {
        WriteLog(Tr("Empty HTML file"), 3);
        return false;
    }
    WriteLog(Format("Read HTML data from \"$1\" file", {fileName}));
    changedKind_ = 5;

    TImportedItems items(*Root(), connection_, OpenCatalog()->GetCatalogCode(), Gui());
    std::string name = fs::path(fileName).stem().string();
    TCatalogQueries& queries = OpenCatalog()->GetQueries();
    int storyId = queries.FindChildByName(name, items.CatalogCode(), connection_, kStoriesRootId);
    if (storyId != 0) {
        const int answer = Gui().AskQuestion(Format("Story with name \"$1\" already exists. Replace it?", {name}), "",
                                             false, "", mbYesNoCancel);
        if (answer == mrCancel) {
            cancelled_ = true;
            return false;
        }
        if (answer != mrYes) {
            storyId = 0;
            const std::string base = name;
            // Keeping the existing story means a free name is found by appending a counter: with
            // "Intro" taken, "Intro (1)" is tried, then "Intro (2)", until no child of the stories
            // root has it.
            for (int counter = 1; queries.FindChildByName(name, items.CatalogCode(), connection_, kStoriesRootId);
                 ++counter)
                name = base + " (" + std::to_string(counter) + ")";
        }
    }
    // Pictures are stored first, so the body already holds the rewritten references when it is
    // written.
    if (!ImportPictures(items, fs::path(fileName).parent_path().string(), name, body))
        return false;
    if (storyId == 0)
        storyId = items.Create(kStoryItemType, kStoriesRootId);
    items.SetName(storyId, name);
    items.SetText(storyId, kCommonDesignClass, items.DefaultLangCode(), body, "TopHTMLValue");
    return true;
}

bool TImportStory::ImportPictures(TImportedItems& items, const std::string& folder, const std::string& storyName,
                                  std::string& body)
{
    std::vector<std::string> references;
    TCommonImages::ExtractImageUrls(body, references);
    std::sort(references.begin(), references.end(), [](const std::string& a, const std::string& b) {
        return ascii_text::LowerCase(a) < ascii_text::LowerCase(b);
    });
    references.erase(std::unique(references.begin(), references.end()), references.end());
    std::vector<std::string> entries;
    int pictureFolder = 0;
    // References that name no file in the page's folder are skipped without a log line.
    for (const std::string& reference : references) {
        const std::optional<std::string> file = TLocalReference::FileOf(folder, reference);
        if (!file)
            continue;
        if (cancelled_)
            return false;
        try {
            const std::optional<std::string> bytes = ReadFileContent(*file);
            const std::optional<TImportedItems::TEncodedPicture> picture =
                bytes ? TImportedItems::PreparePicture(*bytes, TCommonFunctions::GetMimeTypeByFileName(*file))
                      : std::nullopt;
            if (!picture)
                continue;
            // The folder is found or made only for the first picture that decodes, so a story
            // without pictures adds no folder.
            if (pictureFolder == 0)
                pictureFolder = items.Folder(kImagesRootId, storyName + " story");
            const int id = items.Create(kImageItemType, pictureFolder);
            items.SetName(id, items.UniqueName(fs::path(*file).stem().string()));
            items.StorePicture(id, *picture);
            WriteLog(Format("Image file \"$1\" imported", {reference}));
            // Each entry pairs the new item id with the reference as written, e.g.
            // "512=img/a.png", for ReplaceImageUrls.
            entries.push_back(std::to_string(id) + "=" + reference);
        } catch (const ECriticalTolvexException& error) {
            WriteLog(Format("Error: $1", {reference + ": " + error.what()}), 3);
        }
    }
    if (!entries.empty())
        body = TCommonImages::ReplaceImageUrls(body, entries, connection_, items.CatalogCode());
    return !cancelled_;
}
