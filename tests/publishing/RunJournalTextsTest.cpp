// What the start says about a cut run passes the translation: each text is
// translated whole, with the run's values filled in, in every kind of run.
#include "publishing/RunJournal.h"

#include "common/Translation.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(RunJournalTexts, EveryTextOfACutRunIsTranslatedWithItsValues)
{
    TTempFolder folder;
    // Each line maps an English text, before "=", to its translation; the translations reorder $1
    // to $4 and drop words, so a match shows each text was looked up whole and filled in, not
    // assembled from pieces.
    folder.Write("xx.lng",
                 "The import of the web site $1 into the catalog \"$2\", begun $3, was cut off after $4 pages="
                 "Import von $1 nach \"$2\" ($3) nach $4 Seiten abgebrochen\n"
                 "No: remove what it stored.=Nein: entfernen.\n"
                 "$1 items were added below its pages since: with Yes and No they stay, and so do the imported "
                 "pages above them.=$1 neue Eintraege bleiben.\n"
                 "Publishing the catalog \"$1\" by FTP to $2, begun $3, was cut off after $4 files were sent="
                 "FTP von \"$1\" nach $2 ($3) nach $4 Dateien abgebrochen\n"
                 "Publishing the catalog \"$1\" into the folder $2, begun $3, was cut off after $4 page was written="
                 "Ordner $2 fuer \"$1\" ($3): $4 Seite\n"
                 "The creation of the catalog \"$1\" from the web site $2, begun $3, was cut off after $4 pages "
                 "were imported: the catalog was not created, and a catalog of that code made before is as it was.="
                 "Anlegen von \"$1\" aus $2 ($3) nach $4 Seiten abgebrochen\n");
    TTranslation translation(folder.Path());
    // Loading "xx" makes every later lookup read from xx.lng written above.
    translation.LoadLanguage("xx");

    TRunJournal::TRecord record;
    record.CatalogCode = "shop";
    record.Started = "2026-12-15 03:10";
    record.Count = 7;
    record.Kind = TRunJournal::kWebSiteImport;
    record.Url = "http://www.example.test/";
    // The 3 passed here is the count of items added since the run; it fills $1 of the third text,
    // giving "3 neue Eintraege bleiben.".
    const std::string question = TRunJournal::Question(record, 3, &translation);
    // Position 0 means the question begins with the filled first text, and the expected period
    // shows one is added after the translation.
    EXPECT_EQ(question.find("Import von http://www.example.test/ nach \"shop\" (2026-12-15 03:10) nach 7 Seiten "
                            "abgebrochen."),
              0u)
        << question;
    // The newlines on both sides check that the No text stands on a line of its own.
    EXPECT_NE(question.find("\nNein: entfernen.\n"), std::string::npos) << question;
    EXPECT_NE(question.find("3 neue Eintraege bleiben."), std::string::npos) << question;

    const struct {
        const char* kind;
        int count;
        bool creating;
        // The text Information must start with: for a local publish the Url fills the folder ($2),
        // and the creating case checks only up to before its end.
        const char* starts;
    } cases[] = {
        {TRunJournal::kFtpPublish, 7, false, "FTP von \"shop\" nach http://www.example.test/ (2026-12-15 03:10) nach 7 "
                                             "Dateien abgebrochen."},
        {TRunJournal::kLocalPublish, 1, false, "Ordner http://www.example.test/ fuer \"shop\" (2026-12-15 03:10): 1 "
                                               "Seite."},
        {TRunJournal::kWebSiteImport, 7, true, "Anlegen von \"shop\" aus http://www.example.test/ (2026-12-15 03:10) "
                                               "nach 7 Seiten abgebrochen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The record is reused, so CatalogCode, Started and Url from above hold in every case.
        record.Kind = c.kind;
        record.Count = c.count;
        record.Creating = c.creating;
        const std::string told = TRunJournal::Information(record, &translation);
        EXPECT_EQ(told.find(c.starts), 0u) << told;
    }
}

}  // namespace
