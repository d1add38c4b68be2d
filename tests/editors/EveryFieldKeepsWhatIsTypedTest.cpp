// The crawl: for each shipped catalog type and each item type a user reaches
// in it, the item's editor is opened in the main window's editor pane, every
// tab is clicked (nested tab controls too), and every control a user can type
// into or choose from is given, with key events, each value of a table: a
// plain value, a non-Latin one, one of 300 characters, "-3", "abc" and
// nothing (a number field gets "42", "-3", "abc" and nothing; a list or a
// check box gets its next choice). All fields of all tabs are typed before one
// Save, the item is left and opened again, and each field is compared with
// what was typed. A value is kept (as typed, or written as the same number), or
// refused with a message naming the field (a box at the save, or a note shown
// where it is typed); anything else (dropped while typed, cut, changed or lost
// after the save) is a fault, printed in the table and failing the case unless
// the known list below names it. Cancel after typing, and a switch of the data
// language between two edits, are tried the same way.
//
// The crawl reaches the advanced mode's editors of every item type; the item
// types whose editor lists differ by mode are crawled again in a program
// started without "Advanced Version". The libraries of pictures and of binary
// objects are opened from the View menu, an item of each clicked in its tree
// (its names, its editor's tabs, an F2 rename). A product is first given an
// option of two values (its Options tab, "New...", the option chooser) and
// price rows: one for each of two schedules and one for each option value. The
// cells of its price rows are typed in place (F2, the text, Enter), and the
// price dialog each row opens with "Edit..." gets each value in each of its
// fields, then OK; then each of the dialog's choices (its lists and boxes, and
// the row's combination of option values) its next entry, one choice a save.
#include "framework/MainWindowFixture.h"
#include "media/ImageDialogFixture.h"
#include "site/EditorPaneHelpers.h"
#include "framework/ShippedItemTypes.h"
#include "../shell/MainWindowClicks.h"

#include "editors/Registration.h"
#include "editors/business/products/ProductEditors.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/framework/lists/TreeDataView.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "editors/media/images/library/FrameMediaLibrary.h"
#include "catalog/media/BinaryObjectStore.h"
#include "support/TempFolder.h"
#include "gui/FieldInput.h"
#include "support/WaitFor.h"
#include "catalog/TreeNode.h"
#include "catalog/ui/CatalogTreeView.h"
#include "shell/CatalogWindowUI.h"
#include "shell/GuiControl.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QValidator>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace shipped_item_types;

// ---- the faults already known ------------------------------------------------------------
//
// Fields whose faults are known and mended elsewhere; the crawl still finds
// them, and prints them as known instead of failing. Each entry is a field
// ("item type/tab/control", the control by its object name or its class and
// place) and the values it loses ("*": every value). Empty this list as the
// mends arrive.
struct TKnownFault {
    const char* field;   // a part of the field's key: item type name, tab path, control
    const char* values;  // the value names, separated by "|", or "*"
    const char* fault;   // what the user meets
};
const std::vector<TKnownFault> kKnownFaults = {};

// Items the crawl leaves out, each with its reason (catalog type, item type).
const std::set<std::pair<int, int>> kSkippedItems = {};

// What a user types into a new item of the type before its first save, where
// the save refuses the item without it (a product without its code and name, a
// member catalog without its code): the control's object name and the text.
struct TNewItemNeed {
    const char* control;
    const char* text;
};
const std::map<int, std::vector<TNewItemNeed>> kNewItemNeeds = {
    {4002, {{"edtCode", "GT-001"}, {"edtName", "Green tea"}}}, {5002, {{"edtCatalogCode", "teahouse"}}}};

// Faults the crawl found that are not mended yet, each named in the report of
// the crawl's first run with its steps; remove an entry with its mend.
const std::vector<TKnownFault> kFoundFaults = {};

// Refusals worded by the row a value clashes with rather than by the field changed: a
// combination picked with "..." that another row of the schedule already prices is refused
// with "The price for "<schedule>" price schedule already exists" (field, words of the message).
const std::vector<std::pair<std::string, std::string>> kRefusalsNamingTheClash = {
    {"/edtOption", "price schedule already exists"}};

bool NamesTheClash(const std::string& key, const std::string& message)
{
    return std::any_of(kRefusalsNamingTheClash.begin(), kRefusalsNamingTheClash.end(), [&](const auto& refusal) {
        return key.find(refusal.first) != std::string::npos && message.find(refusal.second) != std::string::npos;
    });
}

// Fields that look for entries of a list as the user types: what they hold is not stored.
const std::vector<std::string> kSearchFields = {"/edtCodesSearch"};

bool IsSearchField(const std::string& key)
{
    return std::any_of(kSearchFields.begin(), kSearchFields.end(),
                       [&](const std::string& f) { return key.find(f) != std::string::npos; });
}

// Fields that keep only some characters of what is typed, by design: their
// text is written as the program formats it (an alternative file name keeps
// the characters a file name may have).
const std::vector<std::string> kFilteredFields = {"/edtAltFileName"};

// Fields that show and keep small letters in capitals, by design (a product's code): the
// item type and the field.
const std::vector<std::pair<std::string, std::string>> kCapitalsFields = {{"4002 Product/", "/edtCode"}};

// Fields whose blank the item keeps as its value for "none", shown as "0": a
// room's count and prices store 0 for a blank, which its page leaves out.
const std::set<std::string> kBlankReadsAsZero = {
    "6003 Room//edtNumRooms",
    "6003 Room/Room Price/edtPriceValidPeople1",
    "6003 Room/Room Price/edtPrice1",
    "6003 Room/Room Price/edtPrice2",
    "6003 Room/Room Price/edtPriceAdd1",
    "6003 Room/Room Price/edtPriceAdd2",
    "6003 Room/Room Price/edtPriceExt1",
    "6003 Room/Room Price/edtPriceExt2",
};

// ---- the values -------------------------------------------------------------------------

enum class TKind { Text, Number, Date, Choice };

struct TValue {
    const char* name;
    bool text;    // typed into text fields
    bool number;  // typed into number and date fields
};
const std::vector<TValue> kValues = {
    {"plain", true, true}, {"non-Latin", true, false}, {"300 characters", true, false},
    {"-3", true, true},    {"abc", true, true},        {"nothing", true, true},
};

QString LongValue()
{
    QString text;
    while (text.size() < 300)
        text += "Tea leaf ";
    text.truncate(299);
    return text + "z";
}

// What is typed for a value into a control of a kind.
QString Typed(const TValue& value, TKind kind, QWidget* control)
{
    const std::string name = value.name;
    if (name == "plain") {
        if (kind == TKind::Number)
            return "42";
        if (kind == TKind::Date) {
            auto* edit = qobject_cast<QDateTimeEdit*>(control);
            return QDateTime(QDate(2027, 3, 14), QTime(9, 30)).toString(edit->displayFormat());
        }
        return "Green tea";
    }
    if (name == "non-Latin")
        return QString::fromUtf8("Чай зелёный");
    if (name == "300 characters")
        return LongValue();
    if (name == "-3")
        return "-3";
    if (name == "abc")
        return "abc";
    return {};
}

// ---- the controls -----------------------------------------------------------------------

bool Inside(QWidget* w, QWidget* pane, const std::function<bool(QWidget*)>& is)
{
    for (QWidget* p = w->parentWidget(); p && p != pane; p = p->parentWidget())
        if (is(p))
            return true;
    return false;
}

// Whether a user can type into or choose from the control now, and its kind.
bool Typable(QWidget* w, QWidget* pane, TKind& kind)
{
    if (!w->isVisible() || !w->isEnabled() || w->width() < 4 || w->height() < 4)
        return false;
    // Controls of web views, cells of lists and parts of other controls are not fields of their own.
    if (Inside(w, pane, [](QWidget* p) {
            return qobject_cast<QWebEngineView*>(p) || qobject_cast<QAbstractItemView*>(p) ||
                   qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p);
        }))
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (line->isReadOnly())
            return false;
        int at = 0;
        QString letter = "a";
        const QValidator* validator = line->validator();
        kind = validator && validator->validate(letter, at) == QValidator::Invalid ? TKind::Number : TKind::Text;
        return true;
    }
    if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
        kind = TKind::Date;
        return !date->isReadOnly();
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        kind = TKind::Number;
        return !spin->isReadOnly();
    }
    if (auto* edit = qobject_cast<QTextEdit*>(w)) {
        kind = TKind::Text;
        return !edit->isReadOnly();
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        kind = TKind::Text;
        return !edit->isReadOnly();
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable()) {
            kind = TKind::Text;
            return combo->lineEdit() && !combo->lineEdit()->isReadOnly();
        }
        kind = TKind::Choice;
        return combo->count() > 1;
    }
    if (qobject_cast<QCheckBox*>(w)) {
        kind = TKind::Choice;
        return true;
    }
    return false;
}

QString ValueOf(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->isEditable() ? c->currentText() : QString("[%1] %2").arg(c->currentIndex()).arg(c->currentText());
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* b = qobject_cast<QCheckBox*>(w))
        return b->isChecked() ? "checked" : "unchecked";
    return {};
}

QString PlainCaption(QString text)
{
    text.remove('&');
    text = text.trimmed();
    while (text.endsWith(':') || text.endsWith('*'))
        text.chop(1);
    return text.trimmed();
}

// The caption a user reads for the control: its buddy label, or the label
// just left of it on its row, or just above it; a check box's own text.
QString CaptionNear(QWidget* w)
{
    if (auto* box = qobject_cast<QCheckBox*>(w))
        return PlainCaption(box->text());
    QWidget* top = w->window();
    QLabel* best = nullptr;
    int bestDistance = 1 << 30;
    const QRect at(w->mapTo(top, QPoint(0, 0)), w->size());
    for (QLabel* label : w->parentWidget()->findChildren<QLabel*>()) {
        if (label->buddy() == w)
            return PlainCaption(label->text());
        if (!label->isVisible() || label->text().trimmed().isEmpty() || label->text().size() > 80)
            continue;
        const QRect l(label->mapTo(top, QPoint(0, 0)), label->size());
        int distance = 1 << 30;
        if (l.right() <= at.left() + 2 && std::abs(l.center().y() - at.center().y()) < at.height())
            distance = at.left() - l.right();
        else if (l.bottom() <= at.top() + 2 && at.top() - l.bottom() < 30 && std::abs(l.left() - at.left()) < 40)
            distance = at.top() - l.bottom() + 1000;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = label;
        }
    }
    return best ? PlainCaption(best->text()) : QString();
}

// The texts of the visible labels of the pane: a note a field shows as it
// refuses a value is a label that appears or changes.
std::map<QLabel*, QString> LabelTexts(QWidget* pane)
{
    std::map<QLabel*, QString> texts;
    for (QLabel* label : pane->findChildren<QLabel*>())
        if (label->isVisible())
            texts[label] = label->text();
    return texts;
}

QString NewNote(const std::map<QLabel*, QString>& before, QWidget* pane)
{
    for (const auto& [label, text] : LabelTexts(pane)) {
        auto was = before.find(label);
        if (!text.trimmed().isEmpty() && (was == before.end() || was->second != text))
            return text;
    }
    return {};
}

// ---- the views: a tab, with the tabs clicked to reach it ----------------------------------

struct TControl {
    QPointer<QWidget> widget;
    std::string key;  // the view's path, then the object name or the class and its place
    TKind kind = TKind::Text;
    QString caption;
    // A cell of a grid edited in place (Widget is the grid): its row and column; -1 for a field.
    int row = -1;
    int column = -1;
};

// Grids whose cells are typed into in place, as fields of their own: a product's price rows
// (quantity in stock, minimum quantity, price), the first rows of each.
const std::set<std::string> kCellGrids = {"sgPrices"};
constexpr int kCellRows = 4;
// A new product gets a price row in each of its first schedules.
constexpr int kPricedSchedules = 2;
// An item with a tab of options is given an option of two values first, made in the option
// chooser: its price grid then has a row for each value, after a row for each schedule.
const char* const kOption = "Leaf grade";
const char* const kOptionValues[] = {"First flush", "Second flush"};

QModelIndex CellOf(const TControl& c)
{
    auto* grid = qobject_cast<QAbstractItemView*>(c.widget.data());
    return grid && grid->model() ? grid->model()->index(c.row, c.column) : QModelIndex();
}

QString ValueOf(const TControl& c)
{
    if (c.row >= 0)
        return CellOf(c).data(Qt::DisplayRole).toString();
    return c.widget ? ValueOf(c.widget.data()) : QString();
}

struct TView {
    std::string path;  // tab captions, "/" between
    std::vector<TControl> controls;
};

// Clicks the tab as a user does (on the tab bar); false when it did not become current. The
// click may take the editor away (a tab that opens a list in the editor pane): the tab control is
// then off the pane, or gone.
bool ClickTab(const QPointer<QTabWidget>& tabs, int index)
{
    if (!tabs)
        return false;
    if (tabs->currentIndex() == index)
        return true;
    QTabBar* bar = tabs->tabBar();
    if (bar->isVisible() && bar->tabRect(index).isValid())
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    else
        tabs->setCurrentIndex(index);
    QCoreApplication::processEvents();
    return tabs && tabs->currentIndex() == index;
}

bool IsTopTabs(QTabWidget* tabs, QWidget* pane)
{
    return !Inside(tabs, pane, [](QWidget* p) { return qobject_cast<QTabWidget*>(p) != nullptr; });
}

std::string ControlName(QWidget* w, int ordinal)
{
    const QString name = w->objectName();
    if (!name.isEmpty() && !name.startsWith("qt_"))
        return name.toStdString();
    return std::string(w->metaObject()->className()) + "#" + std::to_string(ordinal);
}

// Tabs whose click takes the editor away from the item (to a list in the editor pane), by
// path; the walks leave them alone once seen.
std::set<std::string>& LeavingTabs()
{
    static std::set<std::string> tabs;
    return tabs;
}

// Shows every view of the open item's editor, in a fixed order, and calls
// Visit with each while it is shown: the controls first seen in it. The same
// editor opened again gives the same views and keys. False when a tab's click
// took the editor away from the item: the walk stopped there, and that tab is
// left alone from then on.
bool WalkViews(QWidget* pane, const std::function<void(TView&)>& visit)
{
    std::set<QWidget*> seen;
    std::set<QTabWidget*> walked;
    bool left = false;
    const auto onPane = [pane](const QPointer<QTabWidget>& tabs) { return tabs && pane->isAncestorOf(tabs); };
    std::function<void(const std::string&)> collect = [&](const std::string& path) {
        TView view{path, {}};
        std::map<std::string, int> ordinals;
        for (QWidget* w : pane->findChildren<QWidget*>()) {
            TKind kind;
            if (seen.count(w) || !Typable(w, pane, kind))
                continue;
            seen.insert(w);
            const int ordinal = ordinals[w->metaObject()->className()]++;
            view.controls.push_back({w, path + "/" + ControlName(w, ordinal), kind, CaptionNear(w)});
        }
        // The cells of the grids edited in place, each a number field captioned by its column.
        for (QTableView* grid : pane->findChildren<QTableView*>()) {
            if (seen.count(grid) || !grid->isVisible() || !kCellGrids.count(grid->objectName().toStdString()))
                continue;
            seen.insert(grid);
            QAbstractItemModel* model = grid->model();
            for (int row = 0; row < std::min(model->rowCount(), kCellRows); ++row)
                for (int column = 0; column < model->columnCount(); ++column)
                    if (model->flags(model->index(row, column)) & Qt::ItemIsEditable) {
                        const QString header = PlainCaption(model->headerData(column, Qt::Horizontal).toString());
                        view.controls.push_back({grid,
                                                 path + "/" + grid->objectName().toStdString() + "[row " +
                                                     std::to_string(row + 1) + ", " + header.toStdString() + "]",
                                                 TKind::Number, header, row, column});
                    }
        }
        visit(view);
        // The tab controls this view shows that are not walked yet, each tab of them in turn.
        // Each is held guarded: a click may free the others.
        std::vector<QPointer<QTabWidget>> shown;
        for (QTabWidget* tabs : pane->findChildren<QTabWidget*>())
            shown.emplace_back(tabs);
        for (const QPointer<QTabWidget>& tabs : shown) {
            if (left || !onPane(tabs) || walked.count(tabs) || !tabs->isVisible())
                continue;
            walked.insert(tabs);
            for (int i = 0; !left && onPane(tabs) && i < tabs->count(); ++i) {
                const std::string caption = PlainCaption(tabs->tabText(i)).toStdString();
                const std::string tabPath = path.empty() ? caption : path + "/" + caption;
                if (LeavingTabs().count(tabPath))
                    continue;
                const bool current = ClickTab(tabs, i);
                if (!onPane(tabs)) {
                    LeavingTabs().insert(tabPath);
                    left = true;
                    break;
                }
                if (current)
                    collect(tabPath);
            }
            if (!left && onPane(tabs) && tabs->count() > 0)
                ClickTab(tabs, 0);
        }
    };
    // The item's own tabs first, from the first.
    for (QTabWidget* tabs : pane->findChildren<QTabWidget*>())
        if (IsTopTabs(tabs, pane) && tabs->isVisible() && tabs->count() > 0) {
            ClickTab(tabs, 0);
            break;
        }
    collect("");
    return !left;
}

// ---- typing -----------------------------------------------------------------------------

void Focus(QWidget* w)
{
    // Keys reach the focused field of the active window only, and a field's
    // note shows while it has the focus: its window is made the active one
    // first (a box the crawl answered may have left none active).
    if (QWidget* window = w->window(); QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    w->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

// Types each character with its key events, letters beyond ASCII too.
void TypeText(QWidget* target, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(target, static_cast<char>(ch.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

// Types Text over the field's content with key events; a list or a check box
// gets its next choice instead.
void TypeInto(TControl& c, const QString& text)
{
    QWidget* w = c.widget;
    if (!w)
        return;
    if (c.row >= 0) {
        // A cell: clicked, F2 opens its editor, the text typed over its content, Enter stores it.
        auto* grid = qobject_cast<QAbstractItemView*>(w);
        const QModelIndex cell = CellOf(c);
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QTest::keyClick(grid, Qt::Key_F2);
        // The cell's editor: a spin box for a number, or a line.
        QWidget* editor = nullptr;
        for (QWidget* child : grid->viewport()->findChildren<QWidget*>())
            if (child->isVisible() && (qobject_cast<QAbstractSpinBox*>(child) ||
                                       (!editor && qobject_cast<QLineEdit*>(child))))
                editor = child;
        if (!editor)
            return;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        TypeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // A refusal is shown once the cell's editor is gone (a message posted for the next turn).
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return;
    }
    Focus(w);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) {
        QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
        return;
    }
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QTest::keyClick(box, Qt::Key_Space);
        return;
    }
    QWidget* target = w;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        target = combo->lineEdit();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    TypeText(target, text);
    QCoreApplication::processEvents();
}

// Types what a new item of the type needs before its first save
// (kNewItemNeeds), each into its control on the first of the item's tabs that
// shows it.
void TypeNewItemNeeds(QWidget* pane, int itemType)
{
    const auto needs = kNewItemNeeds.find(itemType);
    if (needs == kNewItemNeeds.end())
        return;
    const auto shown = [pane](const char* name) -> QWidget* {
        for (QWidget* w : pane->findChildren<QWidget*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    };
    for (const TNewItemNeed& need : needs->second) {
        QWidget* control = shown(need.control);
        for (QTabWidget* tabs : pane->findChildren<QTabWidget*>())
            if (IsTopTabs(tabs, pane))
                for (int i = 0; !control && i < tabs->count(); ++i)
                    if (ClickTab(tabs, i))
                        control = shown(need.control);
        if (control) {
            TControl typed{control, need.control, TKind::Text, {}};
            TypeInto(typed, need.text);
        }
    }
}

// ---- one item ---------------------------------------------------------------------------

struct TRow {
    std::string field;  // item type name / key
    std::string caption;
    std::string value;
    std::string outcome;
    bool fault = false;
    std::string typed, shown, stored;
};

bool SameNumber(const QString& typed, const QString& stored)
{
    const auto read = [](QString text, bool& ok) {
        text.remove(QChar(0xA0));
        text.remove(' ');
        text.remove('\'');
        text.replace(',', '.');
        static const QRegularExpression notNumber("[^-0-9.]");
        text.remove(notNumber);
        return text.toDouble(&ok);
    };
    bool a = false;
    bool b = false;
    const double x = read(typed, a);
    const double y = read(stored, b);
    if (typed.trimmed().isEmpty())
        return b && y == 0;
    return a && b && x == y;
}

// A box that a save showed, as "kind: message".
std::vector<std::string> BoxesSince(TMainWindowFixture& f, std::size_t from)
{
    std::vector<std::string> boxes;
    const auto& shown = f.Boxes().Shown();
    for (std::size_t i = from; i < shown.size(); ++i)
        if (shown[i].kind == "error" || shown[i].kind == "warning" || shown[i].kind == "information" ||
            shown[i].kind == "question")
            boxes.push_back(shown[i].kind + ": " + shown[i].message);
    return boxes;
}

// The tree of the library shown in the editor pane.
TTreeDataView* LibraryTree(TMainWindowFixture& f)
{
    for (auto* tree : f.EditorPane()->findChildren<TTreeDataView*>("tvTreeData"))
        if (tree->isVisible())
            return tree;
    return nullptr;
}

class TCrawl {
public:
    TCrawl(TMainWindowFixture& f, std::string catalogTypeName) : f_(f), catalogTypeName_(std::move(catalogTypeName))
    {
        // A dialog that a typed key or a save opens is closed, and said; one the crawl waits for
        // is given to its handler instead.
        dialogs_.setInterval(50);
        QObject::connect(&dialogs_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                if (onDialog_) {
                    const std::function<void(QDialog&)> handle = std::move(onDialog_);
                    onDialog_ = nullptr;
                    handle(*dialog);
                    return;
                }
                dialogsShown_.push_back(dialog->windowTitle().toStdString());
                dialog->reject();
            }
        });
        dialogs_.start();
        // A save that leaves an option value without a price row asks first; the crawl means
        // what it chose, and says Yes as the user who chose it does.
        f_.Boxes().SetAnswerer([](const TShownBox& box) {
            return box.message.starts_with("No price row sells") ? mrYes : DefaultAnswerOfButtons(box.flags & 0x0F);
        });
    }

    // Crawls the open item of the type; ReopenAction opens it again.
    void CrawlItem(const std::string& typeName, const std::string& reopenAction)
    {
        typeName_ = typeName;
        reopen_ = reopenAction;
        AddOption();
        AddPriceRows();
        for (const TValue& value : kValues)
            TryValue(value, {});
        // The price rows' dialogs before the tabs' choices: a choice there takes the options away.
        if (rowDialogs_) {
            for (const TValue& value : kValues)
                TryRowDialog(&value);
            for (const std::string& choice : RowDialogChoices())
                TryRowDialog(nullptr, choice);
        }
        rowDialogs_ = false;
        TryChoices();
        TryCancel();
    }

    // A switch of the data language to Second between two edits of every text field that kept
    // a plain and a non-Latin text as typed, one save. (A field that takes no such text, a
    // number, would have the save refused, and the switch judged for no field.) The texts name
    // the item's type: an alternative file name typed on an item before is taken.
    void TryLanguageSwitch(const std::string& second)
    {
        const std::string first = f_.Data().GetCurrentLangCode();
        if (!Reopen())
            return;
        const QString item = QString::number(std::atoi(typeName_.c_str()));
        const auto keepsText = [this](const std::string& key) {
            int kept = 0;
            for (const TRow& row : rows_)
                if (row.field == typeName_ + "/" + key && (row.value == "plain" || row.value == "non-Latin"))
                    kept += row.outcome == "kept" ? 1 : -2;
            return kept == 2;
        };
        std::map<std::string, QString> typedFirst, typedSecond, shownAfterSwitch;
        WalkViews(f_.EditorPane(), [&](TView& view) {
            for (TControl& c : view.controls)
                if (c.kind == TKind::Text && !IsSearchField(c.key) && keepsText(c.key)) {
                    TypeInto(c, "Green tea " + QString::fromStdString(first) + " " + item);
                    typedFirst[c.key] = ValueOf(c);
                }
        });
        if (typedFirst.empty())
            return;
        if (!SwitchLanguage(second)) {
            ADD_FAILURE() << typeName_ << ": the data language did not become " << second;
            PressCancel(f_);
            QCoreApplication::processEvents();
            return;
        }
        WalkViews(f_.EditorPane(), [&](TView& view) {
            for (TControl& c : view.controls)
                if (c.kind == TKind::Text && typedFirst.count(c.key)) {
                    shownAfterSwitch[c.key] = ValueOf(c);
                    TypeInto(c, QString::fromUtf8("Чай ") + QString::fromStdString(second) + " " + item);
                    typedSecond[c.key] = ValueOf(c);
                }
        });
        const auto [messages, refused] = SaveOrCancel();
        std::map<std::string, QString> storedSecond, storedFirst;
        if (Reopen())
            WalkViews(f_.EditorPane(), [&](TView& view) {
                for (TControl& c : view.controls)
                    storedSecond[c.key] = ValueOf(c);
            });
        if (!SwitchLanguage(first))
            ADD_FAILURE() << typeName_ << ": the data language did not come back to " << first;
        if (Reopen())
            WalkViews(f_.EditorPane(), [&](TView& view) {
                for (TControl& c : view.controls)
                    storedFirst[c.key] = ValueOf(c);
            });
        for (const auto& [key, typed] : typedSecond) {
            TRow row = Row(key, "", "language switch");
            // A field of every language showed the first language's text after the switch; a
            // field of one language keeps a text per language.
            const bool shared = shownAfterSwitch[key] == typedFirst[key];
            if (refused) {
                row.outcome = "refused: " + (messages.empty() ? std::string("(no message)") : messages.front());
                row.fault = messages.empty();
            } else if (storedSecond[key] == typed && (storedFirst[key] == typedFirst[key] || (shared && storedFirst[key] == typed))) {
                row.outcome = storedFirst[key] == typed ? "kept (one value for every language)" : "kept in both languages";
            } else {
                row.fault = true;
                row.outcome = "second language: \"" + storedSecond[key].left(60).toStdString() +
                              "\", first language: \"" + storedFirst[key].left(60).toStdString() + "\"";
            }
            Report(row);
        }
    }

    // F2 on the first node of the tree that takes an edit, a new name typed
    // and Enter, then Save: the tree, loaded again from the catalog, shows it.
    void TryTreeRename(const std::string& treeName, TCatalogTreeView* view, TTreeManager& tree)
    {
        typeName_ = treeName;
        QAbstractItemModel* model = view->model();
        TTreeNode* chosen = nullptr;
        if (TTreeNode* top = tree.Root().FirstChild())
            tree.Expand(top);
        for (TTreeNode* node : tree.AllNodes()) {
            if (!node->IsItem() || node->ItemId() <= 0)
                continue;
            tree.SetSelected(node);
            QCoreApplication::processEvents();
            if (view->currentIndex().isValid() && (model->flags(view->currentIndex()) & Qt::ItemIsEditable) &&
                node->Parent && node->Parent->IsItem()) {
                chosen = node;
                break;
            }
        }
        TRow row = Row("F2 on a node", "", "rename, Save");
        if (!chosen) {
            row.outcome = "no node takes an edit";
            Report(row);
            return;
        }
        const int itemId = chosen->ItemId();
        row.field = treeName + "/F2 on item " + std::to_string(itemId) + " (\"" + chosen->Caption + "\")";
        const QString name = QString::fromUtf8("Чай зелёный renamed");
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F2);
        auto* line = view->viewport()->findChild<QLineEdit*>();
        if (!line) {
            row.outcome = "F2 opens no edit";
            row.fault = true;
            Report(row);
            return;
        }
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        TypeText(line, name);
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
        const std::vector<std::string> messages = SaveOnce();
        f_.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-1", false);
        QCoreApplication::processEvents();
        tree.Reload(&f_.Main());
        QCoreApplication::processEvents();
        std::string caption;
        for (TTreeNode* node : tree.AllNodes())
            if (node->ItemId() == itemId)
                caption = node->Caption;
        row.typed = name.toStdString();
        row.stored = caption;
        if (QString::fromStdString(caption).startsWith(name)) {
            row.outcome = "kept";
        } else if (!messages.empty()) {
            row.outcome = "refused: " + messages.front();
        } else {
            row.fault = true;
            row.outcome = "the tree shows \"" + caption + "\" after the save, without a word";
        }
        Report(row);
    }

    // F2 on the library's item (selected at the opening), a new name typed and Enter, then
    // Save: the library, opened again, shows it.
    void TryLibraryRename(const std::string& libraryName, int itemId)
    {
        typeName_ = libraryName;
        TRow row = Row("F2 on item " + std::to_string(itemId), "", "rename, Save");
        auto* tree = Reopen() ? LibraryTree(f_) : nullptr;
        if (!tree || !tree->IndexOf(itemId).isValid()) {
            row.outcome = "the item is not in the library's tree";
            row.fault = true;
            Report(row);
            return;
        }
        const QString name = QString::fromUtf8("Чай зелёный renamed");
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_F2);
        auto* line = tree->viewport()->findChild<QLineEdit*>();
        if (!line) {
            row.outcome = "F2 opens no edit";
            row.fault = true;
            Report(row);
            return;
        }
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Delete);
        TypeText(line, name);
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
        const std::vector<std::string> messages = SaveOnce();
        tree = Reopen() ? LibraryTree(f_) : nullptr;
        const QString caption = tree ? tree->IndexOf(itemId).data(Qt::DisplayRole).toString() : QString();
        row.typed = name.toStdString();
        row.stored = caption.toStdString();
        if (caption == name) {
            row.outcome = "kept";
        } else if (!messages.empty()) {
            row.outcome = "refused: " + messages.front();
        } else {
            row.fault = true;
            row.outcome = "the library shows \"" + row.stored + "\" after the save, without a word";
        }
        Report(row);
    }

    const std::vector<TRow>& Rows() const { return rows_; }
    std::set<std::string> Views() const { return views_; }
    std::set<std::string> Controls() const { return controls_; }

    bool Reopen()
    {
        f_.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-1", false);
        QCoreApplication::processEvents();
        f_.Shell().ExecuteAction(reopen_, false);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The item crawled, not another one left open in its place (a new item whose first save was refused).
        if (!f_.Editor().Context() || !f_.Editor().Container())
            return false;
        if (afterOpen && !afterOpen())
            return false;
        const int itemType = std::atoi(typeName_.c_str());
        return itemType == 0 || f_.Editor().Context()->GetItemType() == itemType;
    }

    // Called after each opening of the item (a library selects its item there); false when it
    // could not.
    std::function<bool()> afterOpen;

private:
    // Presses Save once: the messages it showed.
    std::vector<std::string> SaveOnce()
    {
        const std::size_t boxes = f_.Boxes().Shown().size();
        PressSave(f_);
        QCoreApplication::processEvents();
        return BoxesSince(f_, boxes);
    }
    // Presses Save once, and Cancel when the save was refused (the item is still changed).
    struct TSaved {
        std::vector<std::string> messages;
        bool refused = false;
    };
    TSaved SaveOrCancel()
    {
        TSaved saved{SaveOnce(), f_.Editor().Context() && f_.Editor().Context()->IsModified()};
        if (saved.refused) {
            PressCancel(f_);
            QCoreApplication::processEvents();
        }
        return saved;
    }

    // Picks the data language in the tool bar's list with the arrow keys, as a
    // user does; true once the catalog's data language is the one picked.
    bool SwitchLanguage(const std::string& lang)
    {
        f_.Gui().FillLanguageCombo();
        QComboBox* combo = f_.Window().LanguageCombo();
        const int wanted = combo->findData(QString::fromStdString(lang));
        if (wanted < 0)
            return false;
        Focus(combo);
        while (combo->currentIndex() != wanted) {
            const int before = combo->currentIndex();
            QTest::keyClick(combo, before < wanted ? Qt::Key_Down : Qt::Key_Up);
            if (combo->currentIndex() == before)
                break;
        }
        return WaitFor([&] { return f_.Data().GetCurrentLangCode() == lang; });
    }

    struct TTyped {
        TKind kind;
        QString caption;
        QString typed;
        QString shown;
        QString note;
    };

    // ---- the dialog of a price row --------------------------------------------------------------

    // The grid of price rows and its "Edit..." button, when the view shown has them.
    QPushButton* RowDialogButton()
    {
        auto* edit = f_.EditorPane()->findChild<QPushButton*>("btnEditPrice");
        return edit && edit->isVisible() ? edit : nullptr;
    }
    QTableView* RowGrid() { return f_.EditorPane()->findChild<QTableView*>("sgPrices"); }

    // The item opened again on its tab of price rows, shown as the editor shows a tab by its
    // name (the walk of every tab is not needed to reach it): the tab's path as the walks name
    // it, or empty when the item shows no price rows.
    std::string ReopenOnPriceRows()
    {
        if (!Reopen() || !f_.Editor().Container()->ActivateTabByName(TProductBasicEditor::kPricesTab))
            return {};
        QCoreApplication::processEvents();
        QTableView* grid = RowGrid();
        if (!grid || !grid->isVisible() || !RowDialogButton())
            return {};
        std::string path;
        for (QWidget* w = grid->parentWidget(); w && w != f_.EditorPane(); w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->widget(i)->isAncestorOf(grid))
                        path = PlainCaption(tabs->tabText(i)).toStdString() + (path.empty() ? "" : "/" + path);
        return path;
    }

    // The fields of a dialog as the walks key them.
    static std::vector<TControl> DialogFields(QDialog& dialog)
    {
        std::vector<TControl> fields;
        std::map<std::string, int> ordinals;
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            TKind kind;
            if (!Typable(w, &dialog, kind))
                continue;
            // A line that holds a number (a price) is typed as a number field.
            if (auto* line = qobject_cast<QLineEdit*>(w); line && kind == TKind::Text) {
                bool number = false;
                QString(line->text()).replace(',', '.').toDouble(&number);
                if (number)
                    kind = TKind::Number;
            }
            const int ordinal = ordinals[w->metaObject()->className()]++;
            fields.push_back({w, ControlName(w, ordinal), kind, CaptionNear(w)});
        }
        // The row's combination of option values shows in a line of its own, chosen with "...".
        auto* option = dialog.findChild<QLineEdit*>("edtOption");
        auto* choose = dialog.findChild<QPushButton*>("btnOption");
        if (option && choose && choose->isVisible() && choose->isEnabled())
            fields.push_back({option, "edtOption", TKind::Choice, CaptionNear(option)});
        return fields;
    }

    // Gives a choice of the dialog its next entry: a list its next entry, a box toggled, the
    // row's combination the one after it in the dialog "..." opens (the first for a row of
    // every combination).
    static void ChooseNext(QDialog& dialog, TControl& c)
    {
        if (c.key != "edtOption")
            return TypeInto(c, {});
        auto* choose = dialog.findChild<QPushButton*>("btnOption");
        const QString current = ValueOf(c);
        // The crawl's timer is busy with this dialog's handler: the combinations' dialog is
        // answered from a timer of its own.
        QTimer inner;
        inner.setInterval(20);
        QObject::connect(&inner, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<TfrmFrameContainer*>(QApplication::activeModalWidget());
            if (!shown || shown == &dialog)
                return;
            inner.stop();
            auto* grid = shown->findChild<QTableView*>("sgOptions");
            if (grid && grid->model()->rowCount() > 0) {
                QAbstractItemModel* model = grid->model();
                int at = -1;
                for (int row = 0; row < model->rowCount() && at < 0; ++row) {
                    QStringList names;
                    for (int column = 0; column < model->columnCount(); ++column)
                        names << model->index(row, column).data().toString();
                    if (names.join(", ") == current || names.join("; ") == current)
                        at = row;
                }
                const QModelIndex next = model->index((at + 1) % model->rowCount(), 0);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(next).center());
            }
            QTest::mouseClick(shown->btnContainerOk, Qt::LeftButton);
        });
        inner.start();
        QTest::mouseClick(choose, Qt::LeftButton);
        inner.stop();
        QCoreApplication::processEvents();
    }

    // Clicks the row, then "Edit...", and runs Handle on the dialog that shows; false when none
    // showed.
    bool RunRowDialog(QTableView* grid, int row, const std::function<void(QDialog&)>& handle)
    {
        QPushButton* edit = RowDialogButton();
        if (!grid || !edit || row >= grid->model()->rowCount())
            return false;
        const QModelIndex cell = grid->model()->index(row, 0);
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        bool shown = false;
        onDialog_ = [&](QDialog& dialog) {
            shown = true;
            handle(dialog);
        };
        QTest::mouseClick(edit, Qt::LeftButton);
        QCoreApplication::processEvents();
        onDialog_ = nullptr;
        return shown;
    }

    // Ticks the check box as a user does (the space key), when it shows unticked.
    static void Tick(QCheckBox* box)
    {
        if (!box || !box->isVisible() || !box->isEnabled() || box->isChecked())
            return;
        Focus(box);
        QTest::keyClick(box, Qt::Key_Space);
        QCoreApplication::processEvents();
    }

    // An option with two values, given to an item whose editor has a tab of options and none
    // yet, as a user gives a product its first option: "The product has options" ticked, "New...",
    // and in the option chooser ("Select Option Name") "Add Option...", "Add Option Value..."
    // twice, the option clicked, OK; then Save.
    void AddOption()
    {
        if (!Reopen())
            return;
        bool added = false;
        WalkViews(f_.EditorPane(), [&](TView&) {
            auto* has = f_.EditorPane()->findChild<QCheckBox*>("chkHasOptions");
            auto* list = f_.EditorPane()->findChild<QListWidget*>("lvOptions");
            if (added || !has || !has->isVisible() || !list || list->count() > 0)
                return;
            added = true;
            Tick(has);
            auto* add = f_.EditorPane()->findChild<QPushButton*>("btnNewOption");
            if (!add || !add->isVisible())
                return;
            onDialog_ = [this](QDialog& dialog) {
                auto* tree = dialog.findChild<QTreeWidget*>("tvOptions");
                auto* window = qobject_cast<TfrmFrameContainer*>(&dialog);
                if (!tree || !window) {
                    dialog.reject();
                    return;
                }
                for (const auto& [button, name] : {std::pair{"btnAddOption", kOption}, std::pair{"btnAddValue", kOptionValues[0]},
                                                   std::pair{"btnAddValue", kOptionValues[1]}}) {
                    f_.Boxes().QueueInput(name);
                    if (auto* click = dialog.findChild<QPushButton*>(button))
                        QTest::mouseClick(click, Qt::LeftButton);
                    QCoreApplication::processEvents();
                }
                const QList<QTreeWidgetItem*> option = tree->findItems(kOption, Qt::MatchExactly | Qt::MatchRecursive);
                if (!option.isEmpty()) {
                    tree->scrollToItem(option.front());
                    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(option.front()).center());
                }
                QTest::mouseClick(window->btnContainerOk, Qt::LeftButton);
            };
            QTest::mouseClick(add, Qt::LeftButton);
            QCoreApplication::processEvents();
            onDialog_ = nullptr;
        });
        if (!added)
            return;
        const std::vector<std::string> messages = SaveOnce();
        auto* list = f_.EditorPane()->findChild<QListWidget*>("lvOptions");
        if (!list || list->count() != 1 || (f_.Editor().Context() && f_.Editor().Context()->IsModified()))
            ADD_FAILURE() << typeName_ << ": the option " << kOption << " was not given to the item: "
                          << (messages.empty() ? std::string("(no message)") : messages.front());
    }

    // A price row for each of the first schedules, added as a user adds one when the item shows
    // price rows and has none: "New...", the schedule chosen in the dialog's list, a price
    // typed, OK. An item with options gets different prices for them ticked first, and a row
    // for each option value of the first schedule ("Include All Options"). Then Save.
    void AddPriceRows()
    {
        if (!Reopen())
            return;
        bool added = false;
        WalkViews(f_.EditorPane(), [&](TView&) {
            auto* add = f_.EditorPane()->findChild<QPushButton*>("btnNewPrice");
            QTableView* grid = RowGrid();
            if (added || !add || !add->isVisible() || !grid || grid->model()->rowCount() > 0)
                return;
            added = true;
            auto* perOption = f_.EditorPane()->findChild<QCheckBox*>("chkDifferentPrices");
            Tick(perOption);
            const bool options = perOption && perOption->isChecked();
            for (int schedule = 0; schedule < kPricedSchedules + (options ? 1 : 0); ++schedule) {
                const bool eachValue = schedule == kPricedSchedules;
                onDialog_ = [schedule = eachValue ? 0 : schedule, eachValue](QDialog& dialog) {
                    auto* list = dialog.findChild<QComboBox*>("cbSchedule");
                    auto* price = dialog.findChild<QLineEdit*>("edtPrice");
                    auto* all = dialog.findChild<QCheckBox*>("chkIncludeAll");
                    auto* window = qobject_cast<TfrmFrameContainer*>(&dialog);
                    if (!list || !price || !window || schedule >= list->count() || (eachValue && !all)) {
                        dialog.reject();
                        return;
                    }
                    list->setFocus();
                    QTest::keyClick(list, Qt::Key_Home);
                    for (int i = 0; i < schedule; ++i)
                        QTest::keyClick(list, Qt::Key_Down);
                    price->setFocus();
                    QTest::keyClick(price, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(price, QString::number(10 + schedule + (eachValue ? 2 : 0)) + ".50");
                    if (eachValue)
                        Tick(all);
                    QTest::mouseClick(window->btnContainerOk, Qt::LeftButton);
                };
                QTest::mouseClick(add, Qt::LeftButton);
                QCoreApplication::processEvents();
                onDialog_ = nullptr;
            }
        });
        if (added) {
            PressSave(f_);
            QCoreApplication::processEvents();
        }
    }

    // Whether a message names a field by its caption ("Price (EUR)" is named by "price").
    static bool Names(const std::string& message, QString caption)
    {
        static const QRegularExpression inBrackets("\\s*\\(.*\\)");
        caption.remove(inBrackets);
        return !caption.trimmed().isEmpty() &&
               QString::fromStdString(message).contains(caption.trimmed(), Qt::CaseInsensitive);
    }

    // The dialog a price row opens ("Edit..." on the Prices tab): each text or number field of
    // the dialog of each of the first rows gets the value alone, and OK; one save; each row's
    // dialog opened again and its fields compared. A value the dialog refuses is said in a box
    // (and the dialog shows again, closed here). Without a value, the dialog's choice Choice
    // gets its next entry instead (ChooseNext): each choice is saved on its own, as one governs
    // another (a request for quote greys the quantity's box).
    void TryRowDialog(const TValue* value, const std::string& choice = {})
    {
        const std::string path = ReopenOnPriceRows();
        if (path.empty())
            return;
        const std::string valueName = value ? value->name : "next choice";
        std::map<std::string, TTyped> typed;
        std::map<std::string, std::string> refusals;
        std::map<int, std::string> prefixes;  // the keys' beginnings, by row
        QTableView* grid = RowGrid();
        for (int row = 0; row < std::min(grid->model()->rowCount(), kCellRows); ++row) {
            const std::string prefix = path + "/dialog of price row " + std::to_string(row + 1) + "/";
            prefixes[row] = prefix;
            std::vector<std::string> names;
            RunRowDialog(grid, row, [&](QDialog& dialog) {
                for (const TControl& c : DialogFields(dialog))
                    if (value ? c.kind != TKind::Choice && (c.kind == TKind::Text ? value->text : value->number)
                              : c.kind == TKind::Choice)
                        names.push_back(c.key);
                dialog.reject();
            });
            if (!value)
                names.erase(std::remove_if(names.begin(), names.end(),
                                           [&](const std::string& name) { return name != choice; }),
                            names.end());
            for (const std::string& name : names) {
                const std::size_t boxes = f_.Boxes().Shown().size();
                const std::size_t dialogs = dialogsShown_.size();
                bool found = false;
                TTyped t;
                RunRowDialog(grid, row, [&](QDialog& dialog) {
                    for (TControl& c : DialogFields(dialog))
                        if (c.key == name) {
                            found = true;
                            if (!value) {
                                // A choice changes the labels it governs (the price's currency): no note.
                                ChooseNext(dialog, c);
                                t = {c.kind, c.caption, ValueOf(c), ValueOf(c), {}};
                                continue;
                            }
                            const auto labels = LabelTexts(&dialog);
                            const QString text = Typed(*value, c.kind, c.widget);
                            TypeInto(c, text);
                            t = {c.kind, c.caption, text, ValueOf(c), NewNote(labels, &dialog)};
                        }
                    if (auto* window = qobject_cast<TfrmFrameContainer*>(&dialog))
                        QTest::mouseClick(window->btnContainerOk, Qt::LeftButton);
                    else
                        dialog.accept();
                });
                if (!found)
                    continue;
                const std::string key = prefix + name;
                controls_.insert(typeName_ + "/" + key);
                typed[key] = t;
                const std::vector<std::string> messages = BoxesSince(f_, boxes);
                if (!messages.empty())
                    refusals[key] = messages.front();
                else if (dialogsShown_.size() > dialogs)
                    refusals[key] = "";
            }
        }
        if (typed.empty())
            return;
        views_.insert(typeName_ + "/dialog of a price row");
        const TSaved saved = SaveOrCancel();
        std::map<std::string, QString> stored;
        if (!saved.refused && !ReopenOnPriceRows().empty())
            for (const auto& [row, prefix] : prefixes)
                RunRowDialog(RowGrid(), row, [&](QDialog& dialog) {
                    for (const TControl& c : DialogFields(dialog))
                        stored[prefix + c.key] = ValueOf(c);
                    // A choice may grey another (a request for quote greys the quantity's box):
                    // what that one holds is read all the same.
                    for (QWidget* w : dialog.findChildren<QWidget*>())
                        if (const std::string key = prefix + w->objectName().toStdString();
                            typed.count(key) && !stored.count(key))
                            stored[key] = ValueOf(w);
                    dialog.reject();
                });
        ReportTyped(valueName, typed, refusals, saved, stored);
    }

    // The choices of the dialog of the first price row, as TryRowDialog keys them.
    std::vector<std::string> RowDialogChoices()
    {
        std::vector<std::string> choices;
        if (!ReopenOnPriceRows().empty())
            RunRowDialog(RowGrid(), 0, [&](QDialog& dialog) {
                for (const TControl& c : DialogFields(dialog))
                    if (c.kind == TKind::Choice)
                        choices.push_back(c.key);
                dialog.reject();
            });
        return choices;
    }

    // Reports each field typed into (or chosen): refused at its dialog's OK (Refusals) or at the
    // save, with a message that names it; or else judged against what the item, opened again,
    // shows (Stored).
    void ReportTyped(const std::string& valueName, const std::map<std::string, TTyped>& typed,
                     const std::map<std::string, std::string>& refusals, const TSaved& saved,
                     const std::map<std::string, QString>& stored)
    {
        for (const auto& [key, t] : typed) {
            TRow row = Row(key, t.caption.toStdString(), valueName);
            row.typed = t.typed.toStdString();
            row.shown = t.shown.toStdString();
            const auto atOk = refusals.find(key);
            const auto shown = stored.find(key);
            if (atOk != refusals.end() || saved.refused) {
                const std::string message = atOk != refusals.end() ? atOk->second
                                            : saved.messages.empty() ? std::string()
                                                                     : saved.messages.front();
                row.outcome = std::string(atOk != refusals.end() ? "refused at OK: " : "refused: ") +
                              (message.empty() ? std::string("(no message)") : message);
                row.fault = !Names(message, t.caption) && !NamesTheClash(key, message);
                if (row.fault)
                    row.outcome += " [does not name the field]";
            } else if (shown == stored.end()) {
                row.outcome = "field gone after opening again";
                row.fault = true;
            } else {
                row.stored = shown->second.toStdString();
                Judge(row, t, shown->second);
            }
            Report(row);
        }
    }

    // A note a field shows as it refuses what is typed: a label of the pane that appears or
    // changes, or a box.
    QString NoteSince(const std::map<QLabel*, QString>& labels, QWidget* pane, std::size_t boxes,
                      const TControl& c, const QString& typed)
    {
        const QString note = NewNote(labels, pane);
        if (!note.isEmpty())
            return note;
        const std::vector<std::string> shown = BoxesSince(f_, boxes);
        if (!shown.empty())
            return QString::fromStdString(shown.front());
        // A field with an input rule shows its note at the field as a key is refused (a tip that a
        // busy machine may have hidden again by now): the rule's note for what was typed.
        if (auto* line = qobject_cast<QLineEdit*>(c.widget.data()); line && c.row < 0)
            if (const TFieldInput* rule = TFieldInput::Of(*line))
                return rule->Refusal(typed);
        return {};
    }

    // Types the value into every field of every view (or only into the
    // fields Only names), saves, opens the item again and compares. A save
    // refused names its fields, or each field is tried alone.
    void TryValue(const TValue& value, const std::set<std::string>& only)
    {
        if (!Reopen())
            return;
        std::map<std::string, TTyped> typed;
        const bool walked = WalkViews(f_.EditorPane(), [&](TView& view) {
            views_.insert(typeName_ + "/" + view.path);
            if (RowDialogButton())
                rowDialogs_ = true;
            for (TControl& c : view.controls) {
                controls_.insert(typeName_ + "/" + c.key);
                if (c.kind == TKind::Choice || IsSearchField(c.key) || (!only.empty() && !only.count(c.key)))
                    continue;
                if (c.kind == TKind::Text ? !value.text : !value.number)
                    continue;
                const auto labels = LabelTexts(f_.EditorPane());
                const std::size_t boxes = f_.Boxes().Shown().size();
                const QString text = Typed(value, c.kind, c.widget);
                TypeInto(c, text);
                if (!c.widget)
                    continue;
                typed[c.key] = {c.kind, c.caption, text, ValueOf(c), NoteSince(labels, f_.EditorPane(), boxes, c, text)};
            }
        });
        if (!walked)
            // A tab took the editor away from the item; the walks leave it alone from now on.
            return TryValue(value, only);
        if (typed.empty())
            return;
        // With TOLVEX_SCREENSHOT_DIR set, the window with the first value typed, before the save.
        if (only.empty() && std::string(value.name) == "plain")
            Shoot(f_, ("crawl-" + Identifier(typeName_)).c_str());
        const std::size_t boxes = f_.Boxes().Shown().size();
        const std::size_t dialogs = dialogsShown_.size();
        PressSave(f_);
        QCoreApplication::processEvents();
        std::vector<std::string> messages = BoxesSince(f_, boxes);
        for (std::size_t i = dialogs; i < dialogsShown_.size(); ++i)
            messages.push_back("dialog: " + dialogsShown_[i]);
        const bool refused = f_.Editor().Context() && f_.Editor().Context()->IsModified();
        if (refused) {
            PressCancel(f_);
            QCoreApplication::processEvents();
            if (typed.size() > 1) {
                // The fields the message names are refused; the others are tried again without them,
                // or, when it names none, each alone.
                const QString message = messages.empty() ? QString() : QString::fromStdString(messages.front());
                std::set<std::string> rest;
                for (const auto& [key, t] : typed)
                    if (!Names(message.toStdString(), t.caption))
                        rest.insert(key);
                if (rest.size() == typed.size()) {
                    for (const auto& [key, t] : typed)
                        TryValue(value, {key});
                    return;
                }
                for (const auto& [key, t] : typed)
                    if (!rest.count(key)) {
                        TRow row = Row(key, t.caption.toStdString(), value.name);
                        row.typed = t.typed.toStdString();
                        row.outcome = "refused: " + message.toStdString();
                        Report(row);
                    }
                if (!rest.empty())
                    TryValue(value, rest);
                return;
            }
        }
        std::map<std::string, QString> stored;
        if (!refused && Reopen())
            WalkViews(f_.EditorPane(), [&](TView& view) {
                for (TControl& c : view.controls)
                    stored[c.key] = ValueOf(c);
            });
        ReportTyped(value.name, typed, {}, {messages, refused}, stored);
    }

    void Judge(TRow& row, const TTyped& t, const QString& stored)
    {
        if (stored == t.typed) {
            row.outcome = "kept";
        } else if (t.typed.isEmpty() && stored == "0" && kBlankReadsAsZero.count(row.field)) {
            row.outcome = "kept as the field's value for none: \"0\"";
        } else if (t.kind != TKind::Text && SameNumber(t.typed, stored)) {
            row.outcome = "kept as \"" + stored.left(40).toStdString() + "\"";
        } else if (t.kind == TKind::Date && stored == t.shown && t.typed.isEmpty()) {
            row.outcome = "kept (a date field is never empty)";
        } else if (t.kind == TKind::Number && t.typed.isEmpty() && stored == t.shown && stored.startsWith("(no ")) {
            row.outcome = "kept as none: \"" + stored.toStdString() + "\"";
        } else if (std::any_of(kFilteredFields.begin(), kFilteredFields.end(),
                               [&](const std::string& f) { return row.field.find(f) != std::string::npos; }) &&
                   stored == t.shown) {
            row.outcome = "kept as the field filters it: \"" + stored.left(40).toStdString() + "\"";
        } else if (!t.note.isEmpty()) {
            row.outcome = "refused with a note: " + t.note.left(120).toStdString();
        } else if (std::any_of(kCapitalsFields.begin(), kCapitalsFields.end(),
                               [&](const auto& f) {
                                   return row.field.find(f.first) != std::string::npos &&
                                          row.field.find(f.second) != std::string::npos;
                               }) &&
                   t.shown == t.typed.toUpper() && stored == t.shown) {
            row.outcome = "kept in capitals, as the field writes it";
        } else if (t.shown != t.typed) {
            row.fault = true;
            row.outcome = "changed while typed, without a word: showed \"" + t.shown.left(40).toStdString() +
                          "\" (" + std::to_string(t.shown.size()) + " characters), stored \"" +
                          stored.left(40).toStdString() + "\"";
        } else if (!stored.isEmpty() && t.typed.startsWith(stored)) {
            row.fault = true;
            row.outcome = "cut to " + std::to_string(stored.size()) + " characters at the save";
        } else {
            row.fault = true;
            row.outcome = "stored \"" + stored.left(60).toStdString() + "\" without a word";
        }
    }

    // Each list and check box gets its next choice, one save.
    void TryChoices()
    {
        if (!Reopen())
            return;
        std::map<std::string, QString> chosen;
        std::map<std::string, QString> captions;
        WalkViews(f_.EditorPane(), [&](TView& view) {
            for (TControl& c : view.controls) {
                if (c.kind != TKind::Choice)
                    continue;
                TypeInto(c, {});
                // A choice may leave the editor for another (a list changer).
                if (!f_.Editor().Context() || !c.widget)
                    return;
                chosen[c.key] = ValueOf(c);
                captions[c.key] = c.caption;
            }
        });
        if (chosen.empty())
            return;
        const auto [messages, refused] = SaveOrCancel();
        std::map<std::string, QString> stored;
        if (!refused && Reopen())
            WalkViews(f_.EditorPane(), [&](TView& view) {
                for (TControl& c : view.controls)
                    stored[c.key] = ValueOf(c);
            });
        for (const auto& [key, value] : chosen) {
            TRow row = Row(key, captions[key].toStdString(), "next choice");
            row.typed = value.toStdString();
            if (refused) {
                row.outcome = "refused: " + (messages.empty() ? std::string("(no message)") : messages.front());
                row.fault = messages.empty();
            } else if (!stored.count(key)) {
                row.outcome = "field gone after opening again";
            } else if (stored[key] == value) {
                row.outcome = "kept";
            } else {
                row.fault = true;
                row.outcome = "stored \"" + stored[key].left(60).toStdString() + "\" without a word";
            }
            Report(row);
        }
    }

    // Cancel after typing into every text field leaves what was stored.
    void TryCancel()
    {
        if (!Reopen())
            return;
        // What is stored is read first: a field may show what is typed into another (a page
        // name made of the product's name and code).
        std::map<std::string, QString> before;
        WalkViews(f_.EditorPane(), [&](TView& view) {
            for (TControl& c : view.controls)
                if (c.kind == TKind::Text && !IsSearchField(c.key))
                    before[c.key] = ValueOf(c);
        });
        WalkViews(f_.EditorPane(), [&](TView& view) {
            for (TControl& c : view.controls)
                if (before.count(c.key))
                    TypeInto(c, "Cancelled tea");
        });
        if (before.empty())
            return;
        PressCancel(f_);
        QCoreApplication::processEvents();
        std::map<std::string, QString> after;
        if (Reopen())
            WalkViews(f_.EditorPane(), [&](TView& view) {
                for (TControl& c : view.controls)
                    after[c.key] = ValueOf(c);
            });
        for (const auto& [key, value] : before) {
            TRow row = Row(key, "", "Cancel");
            if (after.count(key) && after[key] == value) {
                row.outcome = "kept the stored value";
            } else {
                row.fault = true;
                row.outcome = "after Cancel: \"" + after[key].left(60).toStdString() + "\", stored before: \"" +
                              value.left(60).toStdString() + "\"";
            }
            Report(row);
        }
    }

    TRow Row(const std::string& key, const std::string& caption, const std::string& value) const
    {
        TRow row;
        row.field = typeName_ + "/" + key;
        row.caption = caption;
        row.value = value;
        return row;
    }

    void Report(TRow row)
    {
        const std::string field = catalogTypeName_ + "/" + row.field;
        for (const auto& [list, word] : {std::pair{&kKnownFaults, "KNOWN"}, std::pair{&kFoundFaults, "FOUND"}})
            for (const TKnownFault& known : *list)
                if (row.fault && field.find(known.field) != std::string::npos &&
                    (std::string(known.values) == "*" ||
                     ("|" + std::string(known.values) + "|").find("|" + row.value + "|") != std::string::npos)) {
                    row.fault = false;
                    row.outcome = std::string(word) + " (" + known.fault + "): " + row.outcome;
                }
        std::cout << "| " << field << " | " << row.caption << " | " << row.value << " | " << row.outcome << " |\n";
        if (row.fault)
            ADD_FAILURE() << field << " (\"" << row.caption << "\"), " << row.value << ": " << row.outcome;
        rows_.push_back(std::move(row));
    }

    TMainWindowFixture& f_;
    std::string catalogTypeName_;
    std::string typeName_;
    std::string reopen_;
    QTimer dialogs_;
    std::vector<std::string> dialogsShown_;
    std::function<void(QDialog&)> onDialog_;
    bool rowDialogs_ = false;  // the item shows price rows with their dialog
    std::vector<TRow> rows_;
    std::set<std::string> views_;
    std::set<std::string> controls_;
};

// ---- the cases --------------------------------------------------------------------------

// What a case reaches: item types in the advanced mode, the item types whose editors differ
// by mode in the simple mode, or the libraries of pictures and binary objects.
enum class TReach { ItemTypes, Simple, Libraries };

struct TBatch {
    int catalogType = 0;
    std::string catalogTypeName;
    int part = 0;  // the item types are crawled in batches of a few, each a case of its own
    std::vector<std::pair<int, std::string>> itemTypes;
    TReach reach = TReach::ItemTypes;
};
constexpr std::size_t kItemTypesPerCase = 6;
// Item types crawled in a case of their own, their editors having many tabs and price rows.
const std::set<int> kItemTypesAlone = {4002};

void PrintTo(const TBatch& c, std::ostream* out)
{
    *out << "catalog type " << c.catalogType << " (" << c.catalogTypeName << "), ";
    if (c.reach == TReach::Libraries)
        *out << "the libraries of pictures and binary objects";
    else
        *out << c.itemTypes.size() << " item types" << (c.reach == TReach::Simple ? ", simple mode" : "");
}

std::vector<TBatch> AllBatches()
{
    std::vector<TBatch> cases;
    for (const TReach reach : {TReach::ItemTypes, TReach::Simple})
        for (int catalogType : ShippedCatalogTypes()) {
            const TDefinition rules = ReadDefinition(catalogType);
            for (const auto& [type, name] : ReachedItemTypes(rules)) {
                // The simple mode shows other editors only for the types whose editor lists say so.
                if (reach == TReach::Simple && !rules.typesByMode.count(type))
                    continue;
                const bool first = cases.empty() || cases.back().catalogType != catalogType || cases.back().reach != reach;
                const bool alone = kItemTypesAlone.count(type) ||
                                   (!cases.empty() && cases.back().itemTypes.size() == 1 &&
                                    kItemTypesAlone.count(cases.back().itemTypes.front().first));
                if (first || alone || cases.back().itemTypes.size() == kItemTypesPerCase)
                    cases.push_back({catalogType, rules.name, first ? 1 : cases.back().part + 1, {}, reach});
                cases.back().itemTypes.push_back({type, name});
            }
        }
    // The libraries are one and the same in every catalog type.
    cases.push_back({1, ReadDefinition(1).name, 1, {}, TReach::Libraries});
    return cases;
}

std::string BatchName(const testing::TestParamInfo<TBatch>& info)
{
    const TBatch& c = info.param;
    const std::string type = "Type" + std::to_string(c.catalogType) + Identifier(c.catalogTypeName);
    if (c.reach == TReach::Libraries)
        return type + "_Libraries";
    return type + (c.reach == TReach::Simple ? "_SimpleBatch" : "_Batch") + std::to_string(c.part);
}

// Clicks the item's node in the library's tree (read off the window's thread: waited for).
bool ClickInLibrary(TMainWindowFixture& f, int itemId)
{
    // The library's tab first: the editor opens on the tab it was left on.
    for (QTabWidget* tabs : f.EditorPane()->findChildren<QTabWidget*>())
        if (IsTopTabs(tabs, f.EditorPane()) && tabs->isVisible() && tabs->count() > 0) {
            ClickTab(tabs, 0);
            break;
        }
    TTreeDataView* tree = LibraryTree(f);
    if (!tree || !WaitFor([&] { return tree->IndexOf(itemId).isValid(); }))
        return false;
    const QModelIndex node = tree->IndexOf(itemId);
    tree->scrollTo(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
    QCoreApplication::processEvents();
    return tree->SelectedId() == itemId;
}

// The libraries of pictures and of binary objects, each opened from the View menu with an
// item of its own stored first; the item is clicked in the library's tree at each opening, so
// that its names and its editor show.
void CrawlLibraries(TMainWindowFixture& f, TCrawl& crawl)
{
    const TTempFolder folder;
    const std::string lang = f.Data().GetDefaultLangCode();
    TImageSave save({f.Root().Catalog(), f.Data(), f.Root().Catalog().GetObjectFactory(), &f.Data().GetFolders()},
                    f.Main());
    TImageSave::TRequest request;
    request.Names = {lang + "=Harbour"};
    request.MimeType = "image/jpeg";
    request.Thumbnail = {true, {true, 20, TImageScaleType::Maximal}};
    const int picture =
        save.Write(request, TImageSave::Prepare(TPictureFile::Decode(TImageDialogFixture::Jpeg(40, 30)), request))
            .Main.ItemId;
    TBinaryObjectStore store({f.Root().Catalog(), f.Root().Catalog().GetObjectFactory(), &f.Data().GetFolders()},
                             f.Main(), f.Data().GetCatalogCode());
    TBinaryObjectStore::TRequest object;
    object.FileName = folder.Write("price-list.pdf", "%PDF-1.4\n% a price list\n");
    object.Names = {lang + "=Price list"};
    const int binary = store.Store(object).ItemId;
    for (const auto& [menu, editor, item] : {std::tuple{"Images Library", "ImagesManager", picture},
                                             std::tuple{"Binary Objects Library", "BinaryObjectsManager", binary}}) {
        Trigger(MenuEntry(f.Window(), {"View", menu}));
        crawl.afterOpen = [&f, item = item] { return ClickInLibrary(f, item); };
        const std::string typeName = menu;
        crawl.CrawlItem(typeName, std::string("Action=MainPageEditor&EditorName=") + editor + "&Check=yes");
        crawl.TryLanguageSwitch("RU");
        crawl.TryLibraryRename(typeName, item);
    }
    crawl.afterOpen = nullptr;
}

class EveryFieldKeepsWhatIsTyped : public testing::TestWithParam<TBatch> {};

TEST_P(EveryFieldKeepsWhatIsTyped, OrRefusesItWithAMessage)
{
    const TBatch& c = GetParam();
    LeavingTabs().clear();
    TMainWindowFixture f(RegisterFrameworkClasses, c.reach != TReach::Simple);
    ASSERT_EQ(f.CreateAndOpen("shop", c.catalogType), "");
    AddDataLanguage(f, "RU");
    TCrawl crawl(f, c.catalogTypeName + (c.reach == TReach::Simple ? " (simple mode)" : ""));
    if (c.reach == TReach::Libraries) {
        CrawlLibraries(f, crawl);
        std::cout << "crawled the 2 libraries, " << crawl.Views().size() << " tabs, " << crawl.Controls().size()
                  << " controls, " << crawl.Rows().size() << " outcomes\n";
        return;
    }
    TItemOpener opener(f);
    const char* only = std::getenv("TOLVEX_CRAWL_ITEM_TYPE");
    for (const auto& [itemType, name] : c.itemTypes) {
        if ((only && std::to_string(itemType) != only) || kSkippedItems.count({c.catalogType, itemType}))
            continue;
        const std::string typeName = std::to_string(itemType) + " " + name;
        const std::string opened = opener.Open(itemType);
        if (!opened.empty()) {
            ADD_FAILURE() << typeName << ": " << opened;
            continue;
        }
        // A new item is saved once as it is (with what it needs), to be opened again.
        if (f.Editor().Context()->IsNewItem()) {
            TypeNewItemNeeds(f.EditorPane(), itemType);
            const std::size_t boxes = f.Boxes().Shown().size();
            PressSave(f);
            QCoreApplication::processEvents();
            if (!f.Editor().Context() || f.Editor().Context()->IsModified()) {
                const std::vector<std::string> messages = BoxesSince(f, boxes);
                ADD_FAILURE() << typeName << ": the new item's first save was refused: "
                              << (messages.empty() ? std::string("(no message)") : messages.front());
                PressCancel(f);
                QCoreApplication::processEvents();
                continue;
            }
        }
        const int itemId = f.Editor().GetItemId();
        // An item placed in the tree by a node of its own (a product) is opened again through it.
        const int treeItemId = f.Editor().GetTreeItemId();
        const std::string reopen =
            kMenuItemTypes.count(itemType)
                ? "Action=MainPageEditor&ItemType=" + std::to_string(itemType)
                : "Action=MainPageEditor&ItemId=" + std::to_string(itemId) +
                      (treeItemId > 0 && treeItemId != itemId ? "&TreeItemId=" + std::to_string(treeItemId) : "");
        crawl.CrawlItem(typeName, reopen);
        crawl.TryLanguageSwitch("RU");
    }
    TCatalogWindowUI& ui = *f.Shell().CatalogUI();
    if (c.part == 1 && c.reach == TReach::ItemTypes)
        crawl.TryTreeRename("web tree", ui.WebTreeView(), *ui.WebTree());
    if (c.part == 1 && c.reach == TReach::ItemTypes)
        crawl.TryTreeRename("templates tree", ui.TemplatesTreeView(), *ui.TemplatesTree());
    std::cout << "crawled " << c.itemTypes.size() << " item types, " << crawl.Views().size() << " tabs, "
              << crawl.Controls().size() << " controls, " << crawl.Rows().size() << " outcomes\n";
    for (const std::string& tab : LeavingTabs())
        std::cout << "left alone: the tab \"" << tab << "\" takes the editor away from the item\n";
}

INSTANTIATE_TEST_SUITE_P(ShippedCatalogTypes, EveryFieldKeepsWhatIsTyped, testing::ValuesIn(AllBatches()), BatchName);

}  // namespace
