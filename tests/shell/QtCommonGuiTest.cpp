// The Qt message boxes and dialogs, driven offscreen.
#include "QtApplication.h"

#include "shell/ChangePassword.h"
#include "shell/QtCommonGui.h"
#include "support/RecordingHelp.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Filled in by the modal callback while the box is open and read by the test after the call
// returns; it is held by a shared pointer that the callback captures by value.
struct TSeen {
    QString caption;
    QStringList buttons;
    QString defaultButton;
};

// One row of the message box table. Call opens the box and returns its result; the calls that
// return nothing return 0. Click chooses the answer button to press, and the last three fields are
// what the box must show.
struct TBoxCase {
    const char* name;
    std::function<int(TQtCommonGui&)> call;
    int click;  // -1: the window's close control
    int answer;
    QStringList buttons;
    QString caption;
    QString defaultButton;
};

// Gives gtest a readable row name in failure output, in place of the row's bytes.
std::ostream& operator<<(std::ostream& out, const TBoxCase& c) { return out << c.name; }

class MessageBoxKinds : public ::testing::TestWithParam<TBoxCase> {};

// For each row, the callback records the title, the answer texts in order and the default answer,
// and then closes or clicks. Call returns only after the box has gone, so its answer and the
// record are checked together.
TEST_P(MessageBoxKinds, GiveTheirFixedAnswers)
{
    const TBoxCase& c = GetParam();
    TQtCommonGui gui;
    auto seen = std::make_shared<TSeen>();
    OnNextModal([seen, &c](QWidget* w) {
        auto* box = qobject_cast<TfrmMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seen->caption = box->windowTitle();
        for (QPushButton* b : box->AnswerButtons()) {
            seen->buttons << b->text();
            // Only a button marked default is recorded; if none is, DefaultButton stays empty and
            // every row's expectation fails.
            if (b->isDefault())
                seen->defaultButton = b->text();
        }
        // A negative Click uses the close control. Going by the rows, that gives Cancel for three
        // buttons, No for two, 0 for a lone Ok and false for an input box.
        if (c.click < 0)
            box->close();
        else
            box->AnswerButtons()[c.click]->click();
    });
    // Call blocks in the box's own event loop, which is where OnNextModal's timer runs the
    // callback, so the record is complete before the checks below.
    EXPECT_EQ(c.call(gui), c.answer);
    EXPECT_EQ(seen->buttons, c.buttons);
    EXPECT_EQ(seen->caption, c.caption);
    EXPECT_EQ(seen->defaultButton, c.defaultButton);
}

// The answer texts in the order AnswerButtons returns them, which is the order the rows' Click
// indexes refer to.
const QStringList kYesNoCancel{"Yes", "No", "Cancel"};
const QStringList kYesNo{"Yes", "No"};

// Each AskQuestion row pairs its last argument with the buttons and default it must produce. An
// empty title shows as Question, and a warning box's title reads Error.
const TBoxCase kBoxCases[] = {
    {"YesNoCancelClosed", [](TQtCommonGui& g) { return g.AskYesNoCancel("Save?", "", true, ""); }, -1, mrCancel,
     kYesNoCancel, "Question", "Yes"},
    {"YesNoClosed", [](TQtCommonGui& g) { return g.AskQuestion("Go?", "", true, "", 0); }, -1, mrNo, kYesNo,
     "Question", "Yes"},
    {"YesNoSecondDefault", [](TQtCommonGui& g) { return g.AskQuestion("Go?", "Title", true, "", 0x100); }, 0, mrYes,
     kYesNo, "Title", "No"},
    {"QuestionFlags3", [](TQtCommonGui& g) { return g.AskQuestion("Go?", "", true, "", 3); }, 1, mrNo, kYesNoCancel,
     "Question", "Yes"},
    {"QuestionThirdDefault", [](TQtCommonGui& g) { return g.AskQuestion("Go?", "", true, "", 0x203); }, 2, mrCancel,
     kYesNoCancel, "Question", "Cancel"},
    {"ErrorClosed", [](TQtCommonGui& g) { g.ShowError("Bad", true, ""); return 0; }, -1, 0, {"Ok"}, "Error", "Ok"},
    {"WarningSaysError", [](TQtCommonGui& g) { g.ShowWarning("Careful", true, ""); return 0; }, 0, 0, {"Ok"},
     "Error", "Ok"},
    {"Information", [](TQtCommonGui& g) { g.ShowInformation("Done", true, ""); return 0; }, 0, 0, {"Ok"},
     "Information", "Ok"},
    {"InputOkCancelClosed",
     [](TQtCommonGui& g) {
         // The field starts with text here, yet closing the box still has to give false.
         std::string v = "x";
         return g.InputValue("Item Id", "Enter new item id", v, true, "") ? 1 : 0;
     },
     -1, 0, {"Ok", "Cancel"}, "Item Id", "Ok"},
};

// Names each instance after its row, so a failure names the case, not an index.
INSTANTIATE_TEST_SUITE_P(Table, MessageBoxKinds, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtCommonGui, InputBoxShowsAnEmptyFieldAndReturnsTheTypedValue)
{
    TQtCommonGui gui;
    bool fieldShown = false;
    OnNextModal([&](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>("edtMessageBoxValue");
        // Every check goes into one flag, read only after InputValue returns; the focus check
        // means typed keys land in the field.
        fieldShown = edit && edit->isVisible() && edit->text().isEmpty() && w->focusWidget() == edit;
        QTest::keyClicks(edit, "42");
        // Button 0 is Ok, as the InputOkCancelClosed row's list shows.
        static_cast<TfrmMessageBox*>(w)->AnswerButtons()[0]->click();
    });
    std::string value;
    EXPECT_TRUE(gui.InputValue("Item Id", "Enter new item id", value, true, ""));
    EXPECT_TRUE(fieldShown);
    EXPECT_EQ(value, "42");
}

// The input box with a check box, as the import of a page from the web shows it: the field under
// the prompt with the caret in it, the check box (in its given state) under the field, the
// buttons at the bottom; the typed value and the cleared box come back.
TEST(QtCommonGui, InputBoxWithACheckBoxHasTheFieldAboveTheBoxAndReturnsBoth)
{
    TQtCommonGui gui;
    std::vector<std::string> topDown;
    bool startedTicked = false;
    bool caretInField = false;
    OnNextModal([&](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>("edtMessageBoxValue");
        auto* box = w->findChild<QCheckBox*>("cbMessageBox");
        auto* answers = static_cast<TfrmMessageBox*>(w);
        // Each widget's top edge in window coordinates is paired with its name. Sorting the pairs
        // by y gives the top-down order checked below; two widgets at one height would fall back
        // to alphabetical order.
        std::vector<std::pair<int, std::string>> placed{
            {answers->MessageLabel()->mapTo(w, QPoint(0, 0)).y(), "prompt"},
            {edit->mapTo(w, QPoint(0, 0)).y(), "field"},
            {box->mapTo(w, QPoint(0, 0)).y(), "check box"},
            {answers->AnswerButtons()[0]->mapTo(w, QPoint(0, 0)).y(), "buttons"}};
        std::sort(placed.begin(), placed.end());
        for (const auto& [y, name] : placed)
            topDown.push_back(name);
        startedTicked = box->isChecked();
        caretInField = w->focusWidget() == edit;
        QTest::keyClicks(edit, "http://127.0.0.1/page.html");
        // The click is 8 px in from the left at half the height, on the box's indicator, and so it
        // toggles the box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        answers->AnswerButtons()[0]->click();
    });
    std::string url;
    // It starts true, so the box opens ticked and only the click can make the last check pass.
    bool scripts = true;
    EXPECT_TRUE(gui.InputValueWithCheckBox("Import HTML From Web", "Include script elements", "Enter URL of the page",
                                           url, scripts, true, ""));
    EXPECT_EQ(topDown, (std::vector<std::string>{"prompt", "field", "check box", "buttons"}));
    EXPECT_TRUE(startedTicked);
    EXPECT_TRUE(caretInField);
    EXPECT_EQ(url, "http://127.0.0.1/page.html");
    EXPECT_FALSE(scripts);
}

TEST(QtCommonGui, AnInputBoxIsWideEnoughForItsWholeTitle)
{
    // A short prompt under a long title: the window manager would cut the
    // title of a box sized for its prompt alone.
    TQtCommonGui gui;
    // Stay 0 if the callback never runs, so the width check fails.
    int width = 0, titleWidth = 0;
    OnNextModal([&](QWidget* w) {
        // A picture is saved only when this variable names a folder.
        if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
            w->grab().save(QString("%1/input-box.png").arg(dir));
        // The title width is measured in the application font set bold. The box must be more than
        // 100 px wider than that, which leaves room for the frame's buttons.
        QFont bold = QApplication::font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(w->windowTitle());
        width = w->width();
        // Button 1 is Cancel, so InputValue returns false.
        static_cast<TfrmMessageBox*>(w)->AnswerButtons()[1]->click();
    });
    std::string value = "Red";
    EXPECT_FALSE(gui.InputValue("Change option value name", "Name", value, true, ""));
    EXPECT_GT(width, titleWidth + 100);
}

// The check box starts clear, stands under the message with its left edge on the message's (not
// under the icon), and a click on it comes back ticked.
TEST(QtCommonGui, CheckBoxStandsUnderTheMessageAndItsStateComesBack)
{
    TQtCommonGui gui;
    // Start values that differ from each other and from the outcome wanted, so a callback that
    // never ran fails all three checks.
    int checkLeft = -1;
    int messageLeft = -2;
    bool startedTicked = true;
    OnNextModal([&](QWidget* w) {
        auto* box = w->findChild<QCheckBox*>("cbMessageBox");
        const QWidget* message = static_cast<TfrmMessageBox*>(w)->MessageLabel();
        checkLeft = box->mapTo(w, QPoint(0, 0)).x();
        messageLeft = message->mapTo(w, QPoint(0, 0)).x();
        startedTicked = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        static_cast<TfrmMessageBox*>(w)->AnswerButtons()[0]->click();
    });
    bool checked = false;
    // Button 0 gives mrYes, and the click on the box sends Checked back as true.
    EXPECT_EQ(gui.AskQuestionWithCheckBox("You have not backed-up your catalog database in more than 7 days. "
                                          "Backup now?",
                                          "Don't remind me again", checked, "", true, ""),
              mrYes);
    EXPECT_FALSE(startedTicked);
    EXPECT_TRUE(checked);
    EXPECT_EQ(checkLeft, messageLeft);
}

TEST(QtCommonGui, HelpButtonShowsHelpAndKeepsTheBoxOpen)
{
    TQtCommonGui gui;
    // Set on the gui, it receives the topic given as ShowError's last argument when Help is
    // pressed.
    TRecordingHelp help;
    gui.SetHelp(&help);
    bool stillOpen = false;
    OnNextModal([&](QWidget* w) {
        auto* box = static_cast<TfrmMessageBox*>(w);
        if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
            box->grab().save(QString("%1/message-box.png").arg(dir));
        ASSERT_NE(box->HelpButton(), nullptr);
        box->HelpButton()->click();
        // Read right after the click: showing help must not close the box.
        stillOpen = box->isVisible();
        // Closing lets ShowError return so that the recorded topic can be checked.
        box->close();
    });
    gui.ShowError("The catalog \"shop\" could not be opened: the database file is locked by another program.",
                  true, "frmLogin.Welcome");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(help.Last(), (std::vector<std::string>{"frmLogin.Welcome"}));
}

TEST(QtCommonGui, LongMessageWrapsWithinTwoThirdsOfTheScreen)
{
    TQtCommonGui gui;
    int width = 0, height = 0, screenWidth = 0, screenHeight = 0;
    OnNextModal([&](QWidget* w) {
        const QSize area = QApplication::primaryScreen()->availableSize();
        screenWidth = area.width();
        screenHeight = area.height();
        width = w->width();
        height = w->height();
        w->close();
    });
    std::string text;
    // 4000 copies of "word " make 20000 characters, far wider than any screen on one line, so the
    // label must wrap.
    for (int i = 0; i < 4000; ++i)
        text += "word ";
    gui.ShowInformation(text, false, "");
    // The 100 and 150 px of slack beyond two thirds of the screen's free area allow for the icon,
    // margins and buttons around the text.
    EXPECT_LT(width, screenWidth * 2 / 3 + 100);
    EXPECT_LT(height, screenHeight * 2 / 3 + 150);
}

TEST(QtCommonGui, ChoiceAnswers)
{
    TQtCommonGui gui;
    OnNextModal([](QWidget* w) {
        // The second radio button chooses the second option, and Ok accepts it.
        w->findChildren<QRadioButton*>()[1]->setChecked(true);
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(gui.AskChoice("First", "Second", "Pick"), mrSecondChoice);
    // Closing without Ok gives mrCancel.
    OnNextModal([](QWidget* w) { w->close(); });
    EXPECT_EQ(gui.AskChoice("First", "Second", "Pick"), mrCancel);
}

// The web tree's delete question names the page: a long name wraps beside
// its option and the box stays on the screen; a click on an option's text
// chooses it.
TEST(QtCommonGui, AChoiceWithALongTextWrapsAndAClickOnATextChoosesIt)
{
    TQtCommonGui gui;
    // The 200 letters have no space to break at, so the label must still fit one unbreakable run
    // within two thirds of the screen.
    const std::string second = "Delete the page from web tree and also the product \"" + std::string(60, 'x') + " " +
                               std::string(200, 'y') + " our very best product with a long name\" from the database?";
    int width = 0;
    int screenWidth = 0;
    QString shown;
    OnNextModal([&](QWidget* w) {
        width = w->width();
        screenWidth = w->screen()->availableSize().width();
        const QList<QLabel*> labels = w->findChildren<QLabel*>();
        for (QLabel* label : labels)
            if (label->text().startsWith("Delete the page from web tree and also"))
                shown = label->text(), QTest::mouseClick(label, Qt::LeftButton);
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(gui.AskChoice("Delete the page from web tree?", second, "Question"), mrSecondChoice);
    EXPECT_EQ(shown.toStdString(), second);
    EXPECT_LE(width, screenWidth * 2 / 3) << "the box is " << width << " px wide on a screen of " << screenWidth;
}

TEST(QtCommonGui, PasswordMustMatchAndDiffer)
{
    TQtCommonGui gui;
    // Mismatch: the error box shows and the dialog stays; then the user cancels.
    bool errorShown = false;
    OnNextModal([&](QWidget* w) {
        auto* dialog = static_cast<TfrmChangePassword*>(w);
        dialog->PasswordEdit()->setText("new");
        // Differs from "new" only in case, so the comparison has to be case-sensitive.
        dialog->RetypeEdit()->setText("New");
        // Armed before accept, because the mismatch opens the error box from inside accept. It
        // closes that box and then, on a later turn of the loop, checks that the dialog is still
        // shown before cancelling it.
        OnNextModal([&, dialog](QWidget* box) {
            errorShown = qobject_cast<TfrmMessageBox*>(box) != nullptr;
            box->close();
            // Queued with the dialog as context, so it runs once control has gone back from the
            // error box to the dialog's loop.
            QTimer::singleShot(0, dialog, [dialog] {
                EXPECT_TRUE(dialog->isVisible());
                dialog->reject();
            });
        });
        dialog->accept();
    });
    std::string password = "old";
    // Cancelling returns false and leaves Password as it was.
    EXPECT_FALSE(gui.ChangePassword(password));
    EXPECT_TRUE(errorShown);
    EXPECT_EQ(password, "old");

    OnNextModal([](QWidget* w) {
        auto* dialog = static_cast<TfrmChangePassword*>(w);
        dialog->PasswordEdit()->setText("new");
        dialog->RetypeEdit()->setText("new");
        dialog->accept();
    });
    EXPECT_TRUE(gui.ChangePassword(password));
    EXPECT_EQ(password, "new");

    // With the fields left blank, Ok still gives false.
    OnNextModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });  // unchanged
    EXPECT_FALSE(gui.ChangePassword(password));
}

TEST(QtCommonGui, SelectItemTypeReturnsTypeAndIds)
{
    TQtCommonGui gui;
    OnNextModal([](QWidget* w) {
        auto* list = w->findChild<QListWidget*>();
        // The list opens on the entry whose id matches Type's start value, 7.
        EXPECT_EQ(list->currentItem()->text(), "Product");
        // Row 0 is "Folder=2", so Type comes back as "2".
        list->setCurrentRow(0);
        auto radios = w->findChildren<QRadioButton*>();
        radios[1]->setChecked(true);
        auto edits = w->findChildren<QLineEdit*>();
        // With the second radio button set, the first field must be disabled.
        EXPECT_FALSE(edits[0]->isEnabled());
        edits[1]->setText("100");
        // The field holds no number, and Last comes back 0 for it.
        edits[2]->setText("x");
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    std::string type = "7";
    // -1 at the start, so a value left unset fails its check.
    int first = -1, last = -1;
    EXPECT_TRUE(gui.SelectItemType({"Folder=2", "Product=7"}, type, first, last, true, true));
    EXPECT_EQ(type, "2");
    EXPECT_EQ(first, 100);
    EXPECT_EQ(last, 0);
}

TEST(QtCommonGui, FileFiltersInQtForm)
{
    // Pairs split by | become Qt's "name (patterns)" joined by ;;. A name that already holds its
    // pattern is kept as it is, and the semicolons between patterns become spaces.
    EXPECT_EQ(TQtCommonGui::QtFilter("XML files (*.xml)|*.xml|All|*.*"), "XML files (*.xml);;All (*.*)");
    EXPECT_EQ(TQtCommonGui::QtFilter("Images|*.jpg;*.gif"), "Images (*.jpg *.gif)");
}

TEST(QtCommonGui, BusyCursorNestsAndUnwinds)
{
    {
        TQtCommonGui gui;
        // Two nested waits: the wait cursor shows while either one lives.
        TWaitCursor outer(gui);
        TWaitCursor inner(gui);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // Once both have ended, no override cursor is left.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A catalog conversion runs on a thread of its own and copies definition
// items under a busy cursor: the cursor belongs to the window thread, so a
// wait begun elsewhere leaves it alone.
TEST(QtCommonGui, BusyCursorOfAnotherThreadLeavesTheWindowsAlone)
{
    TQtCommonGui gui;
    // A non-null start value, so the test can tell a worker that stored nullptr from one that
    // never stored anything.
    const QCursor* seen = reinterpret_cast<const QCursor*>(1);
    std::thread worker([&] {
        TWaitCursor wait(gui);
        seen = QApplication::overrideCursor();
    });
    // The join comes before Seen is read, so the worker's write is visible.
    worker.join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace

namespace {

TEST(QtCommonGui, ProgressStepsAnswerFalseOnceCancelled)
{
    TQtCommonGui gui;
    gui.ProgressStart("Copying", 10);
    EXPECT_TRUE(gui.ProgressStep(1, "one"));
    QProgressDialog* dialog = nullptr;
    // If several progress dialogs are open, the last one found is used.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w))
            dialog = p;
    ASSERT_NE(dialog, nullptr);
    // The same as the user pressing the dialog's Cancel button.
    dialog->cancel();
    EXPECT_FALSE(gui.ProgressStep(2, "two"));
    gui.ProgressEnd();
    EXPECT_TRUE(gui.ProgressStep(3, ""));  // no progress running: nothing to stop
}

}  // namespace

// The desktop colours handed to templates are the palette's: a red window background gives
// #ff0000 in the page, read on the window's thread and kept for other threads.
TEST(QtCommonGui, DesktopColoursAreThePalettes)
{
    const QPalette before = QApplication::palette();
    QPalette red = before;
    // Base is the role the expectations below read back as Window.
    red.setColor(QPalette::Base, QColor(0xff, 0, 0));
    red.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(red);
    TQtCommonGui gui;
    const TDesktopColours colours = gui.GetDesktopColours();
    EXPECT_EQ(colours.Window, 0xff0000u);
    EXPECT_EQ(colours.Highlight, 0x123456u);
    // rgb() carries alpha in its top byte; masking with 0xffffff leaves the 24 bits the struct
    // holds.
    EXPECT_EQ(colours.Text, static_cast<std::uint32_t>(red.color(QPalette::Text).rgb() & 0xffffff));
    TDesktopColours fromThread;
    // The thread gets the colours read last on the window thread.
    std::thread([&] { fromThread = gui.GetDesktopColours(); }).join();
    EXPECT_EQ(fromThread.Window, 0xff0000u) << "another thread gets the colours last read";
    // Restored for the tests that follow. The last check shows that a call on the window thread
    // reads the palette again.
    QApplication::setPalette(before);
    EXPECT_EQ(gui.GetDesktopColours().Window, static_cast<std::uint32_t>(before.color(QPalette::Base).rgb() & 0xffffff));
}
