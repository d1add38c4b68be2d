// Shared control operations: caption-and-value combos, key filters, Enter
// handling, fitting pictures.
#include "QtApplication.h"

#include "gui/ControlOperations.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ControlOperations;

namespace {

TEST(ControlOperations, ComboEntriesShowTheCaptionAndAnswerTheValue)
{
    QComboBox combo;
    // The caption is shown while a separate value is stored; a plain addItem entry answers its own
    // text as value, as the "Plain" checks show.
    AddComboBoxItem(&combo, "English", "EN");
    AddComboBoxItem(&combo, "Long", QString(40, 'x'));
    combo.addItem("Plain");
    EXPECT_EQ(combo.itemText(0), "English");
    EXPECT_TRUE(SelectComboBoxValue(&combo, "EN", -1));
    EXPECT_EQ(GetComboBoxValue(&combo), "EN");
    EXPECT_EQ(GetComboBoxCaption(&combo), "English");
    EXPECT_TRUE(SelectComboBoxValue(&combo, "Plain", -1));
    EXPECT_EQ(GetComboBoxValue(&combo), "Plain");
    // Only 32 characters of a value are compared: a longer value never matches.
    EXPECT_FALSE(SelectComboBoxValue(&combo, QString(40, 'x'), 0));
    // The failed search selected the default index 0.
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_TRUE(SelectComboBoxValue(&combo, QString(32, 'x'), 0));
    EXPECT_FALSE(SelectComboBoxValue(&combo, "en", 9));  // case-sensitive; default beyond: nothing
    // With the default beyond the items nothing is selected, and the value of no selection is
    // empty.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(GetComboBoxValue(&combo), "");
}

TEST(ControlOperations, SelectionByProgramReportsAChangeOnlyWithTheTag)
{
    QComboBox combo;
    AddComboBoxItem(&combo, "A", "a");
    AddComboBoxItem(&combo, "B", "b");
    combo.setCurrentIndex(0);
    QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    // Without the tag, a change of selection by program emits no currentIndexChanged.
    SelectComboBoxValue(&combo, "b", -1);
    EXPECT_EQ(changes.count(), 0);
    // With kTagComboChangeByProgram in the tolvexTag property the same kind of change is reported,
    // but only when the index really changes.
    combo.setProperty("tolvexTag", kTagComboChangeByProgram);
    SelectComboBoxValue(&combo, "a", -1);
    EXPECT_EQ(changes.count(), 1);
    SelectComboBoxValue(&combo, "a", -1);  // already selected: no change
    EXPECT_EQ(changes.count(), 1);
}

TEST(ControlOperations, CaptionValueLists)
{
    std::vector<std::string> list{"old"};
    // Entries are rewritten as caption===value, or value===caption when the third argument is
    // true; the old content is gone after this call.
    FillCaptionValueList(list, {"Folder=2", "Page=3"}, false, true);
    EXPECT_EQ(list, (std::vector<std::string>{"Folder===2", "Page===3"}));
    FillCaptionValueList(list, {"Folder=2"}, true, false);
    EXPECT_EQ(list.back(), "2===Folder");
}

TEST(ControlOperations, CodeKeys)
{
    struct Case {
        char16_t in;
        char16_t out;
    };
    // Letters and digits pass, with upper case folded to lower; '-' and backspace (8) pass; '_',
    // space and non-ASCII letters become 0, a rejected key.
    const Case cases[] = {{'a', 'a'}, {'Z', 'z'}, {'7', '7'}, {'-', '-'}, {8, 8}, {'_', 0}, {' ', 0}, {u'é', 0}};
    for (const Case& c : cases) {
        QChar key(c.in);
        FilterCodeKey(key);
        EXPECT_EQ(key.unicode(), c.out) << int(c.in);
    }
    QChar key('q');
    UpperCaseKey(key);
    EXPECT_EQ(key, QChar('Q'));
}

TEST(ControlOperations, EnterMovesOnFromEditsButNotFromMemos)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* memo = new QPlainTextEdit(&window);
    auto* check = new QCheckBox("x", &window);
    layout->addWidget(edit);
    layout->addWidget(memo);
    layout->addWidget(check);
    window.show();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");

    edit->setFocus();
    QCoreApplication::processEvents();
    // Enter in a line edit moves focus to the next widget and counts as handled.
    EXPECT_TRUE(HandleFormKeyPress(&window, &enter, {}));
    EXPECT_EQ(window.focusWidget(), memo);

    EXPECT_FALSE(HandleFormKeyPress(&window, &enter, {}));  // a memo keeps its Enter
    // The kTagEnterMovesFocus tag makes Enter move on from a memo too.
    memo->setProperty("tolvexTag", kTagEnterMovesFocus);
    EXPECT_TRUE(HandleFormKeyPress(&window, &enter, {}));
    EXPECT_EQ(window.focusWidget(), check);

    // kTagEnterNotIntercepted leaves Enter to the edit itself.
    edit->setProperty("tolvexTag", kTagEnterNotIntercepted);
    edit->setFocus();
    EXPECT_FALSE(HandleFormKeyPress(&window, &enter, {}));

    int finds = 0;
    QKeyEvent ctrlF(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
    // Ctrl+F calls the find callback given as third argument and counts as handled.
    EXPECT_TRUE(HandleFormKeyPress(&window, &ctrlF, [&] { ++finds; }));
    EXPECT_EQ(finds, 1);
}

TEST(ControlOperations, CtrlASelectsTheTextOfAnEditableComboBox)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* search = new QComboBox(&window);
    search->setEditable(true);
    layout->addWidget(search);
    window.show();
    search->setEditText("roses");
    search->setFocus();
    QCoreApplication::processEvents();
    QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A on an editable combo box selects the whole text of its line edit.
    EXPECT_TRUE(HandleFormKeyPress(&window, &ctrlA, {}));
    EXPECT_EQ(search->lineEdit()->selectedText(), QString("roses"));
}

TEST(ControlOperations, FitImage)
{
    struct Case {
        int boxW, boxH;
        QSize picture;
        bool centre;
        QRect result;
    };
    // With a 4-pixel margin a 108x108 box leaves 100x100: a 50x50 picture is not enlarged, and
    // centred it sits at (100-50)/2+4 = 29; 200x100 in 100x50 scales to 100x50; a box 8 wide or 5
    // high leaves no room, giving a zero size at 4,4.
    const Case cases[] = {
        {108, 108, {50, 50}, false, {4, 4, 50, 50}},
        {108, 108, {50, 50}, true, {29, 29, 50, 50}},
        {108, 58, {200, 100}, false, {4, 4, 100, 50}},
        {58, 108, {100, 200}, true, {4, 4, 50, 100}},
        {8, 100, {20, 20}, false, {4, 4, 0, 0}},
        {100, 5, {20, 20}, false, {4, 4, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitImage(0, 0, c.boxW, c.boxH, c.picture, c.centre), c.result)
            << c.boxW << "x" << c.boxH << " " << c.picture.width() << "x" << c.picture.height();
}

TEST(ControlOperations, ShowingAndFocus)
{
    QWidget window;
    auto* inner = new QWidget(&window);
    auto* edit = new QLineEdit(inner);
    // A control counts as showing only while its top window is shown and no ancestor is hidden;
    // TryFocusControl fails on one that is not showing.
    EXPECT_FALSE(IsShowing(edit));
    window.show();
    EXPECT_TRUE(IsShowing(edit));
    inner->hide();
    EXPECT_FALSE(IsShowing(edit));
    EXPECT_FALSE(TryFocusControl(edit));
    inner->show();
    EXPECT_TRUE(TryFocusControl(edit));
    // A null control is never showing.
    EXPECT_FALSE(IsShowing(nullptr));
}

}  // namespace

// A paste into a text edit from a clipboard that holds nothing is not passed on (Qt's text edits
// crash on it under X11); with text on the clipboard it is, and other keys and widgets never are.
TEST(ControlOperations, APasteOfNothingIntoATextEditIsHeldBack)
{
    QPlainTextEdit edit;
    QLineEdit line;
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    // Only Ctrl+V into a QPlainTextEdit with an empty clipboard is held back; a QLineEdit gets its
    // paste.
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(ControlOperations::IsPasteOfNothing(&edit, &paste));
    EXPECT_FALSE(ControlOperations::IsPasteOfNothing(&edit, &other));
    EXPECT_FALSE(ControlOperations::IsPasteOfNothing(&line, &paste));
    QGuiApplication::clipboard()->setText("Wind chimes");
    EXPECT_FALSE(ControlOperations::IsPasteOfNothing(&edit, &paste));
    // Clears the clipboard again so the text set here does not stay behind.
    QGuiApplication::clipboard()->clear();
}
