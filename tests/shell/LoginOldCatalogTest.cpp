// An old catalog kept as an Access file, opened as a user opens it: from
// File / Open / Catalogs... (the login's list) and from its own entry under
// File / Open. Both ways end the same: the question whether to convert it,
// or a box with the file's real reason; then, as the catalog stays closed,
// the structure's message and the login again on its page.
#include "DialogWaits.h"
#include "MainWindowClicks.h"
#include "ShellFixture.h"

#include "shell/frmLogin.h"
#include "support/AccessFileWriter.h"
#include "support/TestPaths.h"

#include "common/FileContent.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes the old catalog "acme" of the conversion fixtures as the Access file Target.
void WriteOldAccessCatalog(const std::string& workFolder, const std::string& target)
{
    const std::string fixtures = TestSourceDir() + "/catalog/fixtures/old-catalogs/";
    const std::string sql = ReadFileContent(fixtures + "tables.sql").value() + ReadFileContent(fixtures + "products.sql").value();
    const std::string file = workFolder + "/acme-old.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);
    WriteAccessFile(target, TablesOfSqliteFile(file));
}

// The login's showings, each answered by the next action; a showing with no
// action left is cancelled and counted.
struct TShowings {
    std::vector<std::function<void(TfrmLogin&)>> Acts;
    std::size_t Next = 0;
    int Unexpected = 0;
    bool Stopped = false;

    static void Start(const std::shared_ptr<TShowings>& self)
    {
        QTimer::singleShot(5, qApp, [self] { self->Poll(self); });
    }
    void Poll(const std::shared_ptr<TShowings>& self)
    {
        if (Stopped)
            return;
        auto* login = qobject_cast<TfrmLogin*>(QApplication::activeModalWidget());
        if (login && login->isVisible()) {
            if (Next < Acts.size()) {
                Acts[Next++](*login);
            } else {
                ++Unexpected;
                login->reject();
            }
        }
        if (Next < Acts.size())
            Start(self);
    }
};

enum class TWay { CatalogsList, OwnMenuEntry };

class LoginOldCatalog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Access files are read by the reader program built beside the test programs' folder.
        TAccessReading reading;
        reading.Program = TestBinaryDir() + "/../" + TAccessFile::kReaderName;
        TAccessFile::SetDefaultReading(reading);
        fs::create_directories(f.Root().Settings().GetDatabasePath());
        WriteOldAccessCatalog(work.Path(), AccessFile());
    }
    void TearDown() override { TAccessFile::SetDefaultReading(previousReading); }
    std::string AccessFile() { return f.Root().Settings().GetDatabasePath() + "/acme.mdb"; }

    // Opens acme the one way or the other and logs in with Password; the
    // login shown again afterwards is cancelled. The page it came back on.
    QWidget* OpenWithPassword(TWay way, const char* password)
    {
        auto showings = std::make_shared<TShowings>();
        QWidget* pageAgain = nullptr;
        showings->Acts.push_back([way, password](TfrmLogin& d) {
            if (way == TWay::CatalogsList) {
                EXPECT_EQ(d.Pages()->currentWidget(), d.tabLoginWelcome);
                EXPECT_EQ(d.lbLoginWelcomeDatabases->currentItem()->text(), "acme");
                d.btnLoginWelcomeOk->click();
            }
            EXPECT_EQ(d.Pages()->currentWidget(), d.tabLoginOpen);
            d.edtLoginOpenPassword->setText(password);
            d.btnLoginOpenOk->click();
        });
        showings->Acts.push_back([&pageAgain](TfrmLogin& d) {
            pageAgain = d.Pages()->currentWidget();
            d.reject();
        });
        TShowings::Start(showings);
        QAction* entry = way == TWay::CatalogsList ? MenuEntry(f.Window(), {"File", "Open", "Catalogs..."})
                                                   : MenuEntry(f.Window(), {"File", "Open", "acme"});
        EXPECT_NE(entry, nullptr);
        if (entry)
            entry->trigger();
        // A menu entry's opening goes on once the menu has closed.
        WaitFor([&] { return showings->Next == showings->Acts.size() && !QApplication::activeModalWidget(); });
        showings->Stopped = true;
        EXPECT_EQ(showings->Next, showings->Acts.size());
        EXPECT_EQ(showings->Unexpected, 0);
        return pageAgain;
    }

    const TAccessReading previousReading = TAccessFile::DefaultReading();
    TShellFixture f;
    TTempFolder work;  // outside the program folder, whose catalogs the login lists too
};

TEST_F(LoginOldCatalog, BothWaysLeadToTheConversionQuestionOrTheReasonAndThenTheStructureMessage)
{
    const std::string structure = "Not correct Tolvex database structure.";
    struct TCase {
        const char* name;
        const char* password;
        bool damaged;
        std::vector<std::string> questions;
        std::vector<std::string> errors;  // what the error boxes say (a part of each), in order
    };
    const TCase cases[] = {
        {"wrong password", "guess", false, {}, {"Wrong password", structure}},
        {"No to the conversion", "old-secret", false, {"Do you want to convert \"acme\" database to Tolvex 3?"},
         {structure}},
        {"damaged file", "old-secret", true, {}, {"The Access file \"acme.mdb\" cannot be read", structure}},
    };
    const std::string whole = ReadFileContent(AccessFile()).value();
    for (const TCase& c : cases) {
        std::ofstream(AccessFile(), std::ios::binary | std::ios::trunc) << (c.damaged ? whole.substr(0, 2 * 4096) : whole);
        for (TWay way : {TWay::CatalogsList, TWay::OwnMenuEntry}) {
            SCOPED_TRACE(std::string(c.name) + (way == TWay::CatalogsList ? ", from the catalogs list" : ", from its menu entry"));
            f.Boxes().Clear();
            if (!c.questions.empty())
                f.Boxes().QueueAnswer(mrNo);
            QWidget* pageAgain = OpenWithPassword(way, c.password);
            EXPECT_NE(pageAgain, nullptr) << "the login comes back";
            EXPECT_EQ(f.Boxes().Messages("question"), c.questions);
            const std::vector<std::string> errors = f.Boxes().Messages("error");
            ASSERT_EQ(errors.size(), c.errors.size()) << testing::PrintToString(errors);
            for (std::size_t k = 0; k < errors.size(); ++k)
                EXPECT_NE(errors[k].find(c.errors[k]), std::string::npos) << errors[k];
            EXPECT_FALSE(f.Root().Catalog().IsOpen());
            EXPECT_TRUE(fs::exists(AccessFile())) << "the old file stays";
        }
    }
}

}  // namespace
