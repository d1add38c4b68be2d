// The crawl: for each shipped catalog type and each item type a user reaches
// in it, the item's editor is opened in the main window's editor pane, every
// tab is clicked (nested tab controls too), and every control a user can type
// into or choose from is given, with key events, each value of a table: a
// plain value, a non-Latin one, one of 300 characters, "-3", "abc" and
// nothing (a number field gets "42", "-3", "abc" and nothing, and a text field
// that shows a number gets "42" as its plain value; a list or a check box gets
// its next choice). The cells of the item views that take an
// edit (a grid of prices, of article numbers, of custom fields, a list of
// schedules) are typed into in place as the user does (a click, F2 or a
// double click, the keys, Enter). All fields of all tabs are typed before one
// Save, the item is opened again, and each field is compared with what was
// typed: kept (as typed, or written as the same number), or refused with a
// message naming the field (a box at the save) or a note shown where it is
// typed, the stored value then as it was or as the field kept it; anything
// else (dropped while typed, cut, changed or lost after the save, emptied and
// stored as 0 where the field's rule does not say so) is a fault, printed in
// the table and failing the case unless the lists below name it. A save
// refused with a message that names no field is tried again in halves until
// the refused field is alone; the choices are tried the same way.
//
// Around every save the catalog's rows are read (every table, every
// language): each value that changed must be a field typed, in the language
// it was typed in, or the program's bookkeeping (dates, counters, order
// numbers, published flags); any other change (a value overwritten, written
// into another language, a row gone) is a fault. A refused save and Cancel
// change nothing. A switch of the data language between two edits is tried
// with some fields left showing the other language's text, saved in the second
// language, and for the items with meta tags again saved back in the first. A
// text written into a language that another language held before the save (a
// fallback shown and stored as if typed) is a fault.
//
// The crawl reaches the advanced mode's editors of every item type; the item
// types whose editor lists differ by mode are crawled again in a program
// started without "Advanced Version". The libraries of pictures and of binary
// objects are opened from the View menu, an item of each clicked in its tree
// (its names, its editor's tabs, an F2 rename). A product is first given an
// option of two values (its Options tab, "New...", the option chooser) and
// price rows: one for each of two schedules and one for each option value.
// The rows of a grid with an "Edit..." button (a product's prices, a room's
// season prices, the hotel's seasons) open a dialog: each gets each value in
// each of its fields, then OK; then each of the dialog's choices (its lists
// and boxes, and the row's combination of option values) its next entry.
#include "crawl/CatalogRows.h"
#include "crawl/CrawlJudge.h"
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
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QElapsedTimer>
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
using crawl::TKind;

// ---- the faults already known ------------------------------------------------------------
//
// Fields whose faults are known and mended elsewhere; the crawl still finds
// them, and prints them as known instead of failing. Each entry is a field
// ("item type/tab/control", the control by its object name or its class and
// place) and the values it loses ("*": every value). Empty this list as the
// mends arrive.
struct TKnownFault {
    const char* field;   // parts of the field's key, in order, separated by "*": item type name, tab path, control
    const char* values;  // the value names, separated by "|", or "*"
    const char* fault;   // what the user meets
};
const std::vector<TKnownFault> kKnownFaults = {};

// Items the crawl leaves out, each with its reason (catalog type, item type).
const std::set<std::pair<int, int>> kSkippedItems = {
    // The catalog type definitions' "Catalog type" (806) and "Initialisation lists" (820): their
    // items stand in the type's shipped definition under the tree 8, which its tool bar's
    // "Catalog Type" shows, but a new catalog of the type holds neither, and no item may hold one.
    {4, 806},
    {4, 820},
};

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
const std::vector<TKnownFault> kFoundFaults = {
};

// Whether Text holds the parts of Pattern ("a*b") in that order.
bool ContainsInOrder(const std::string& text, const std::string& pattern)
{
    std::size_t at = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t star = pattern.find('*', from);
        const std::string part = pattern.substr(from, star == std::string::npos ? std::string::npos : star - from);
        at = text.find(part, at);
        if (at == std::string::npos)
            return false;
        at += part.size();
        if (star == std::string::npos)
            return true;
        from = star + 1;
    }
}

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

// Fields whose rule makes them follow others typed into: the field (a part of its key), the rule.
const std::vector<std::pair<std::string, std::string>> kFollowers = {
    {"/Meta Tags/Languages/cmbLanguage", "typing into its \"Other\" edit removes the list's choice"},
    {"/Meta Tags/Languages/cmbCharset", "typing into its \"Other\" edit removes the list's choice"},
    {"/Meta Tags/Languages/cmbDialect", "typing into its \"Other\" edit removes the list's choice"},
    {"/Meta Tags/Other/dtExpires", "the expiry picker starts at the time the page is opened"},
    {"/Meta Tags/memKeywords", "the page's Properties tab edits the same keywords"},
    {"/Meta Tags/memDescription", "the page's Properties tab edits the same description"},
    {"/eBay/cbCurrency", "the currency of the eBay site chosen"},
};

// Fields that look for entries of a list as the user types, and lists that pick what the button
// beside them adds (the catalog options' language to add, with "Add"): what they hold is not
// stored.
const std::vector<std::string> kSearchFields = {"/edtCodesSearch", "1001 Catalog options/Locale/cbLanguage"};

bool IsSearchField(const std::string& key)
{
    return std::any_of(kSearchFields.begin(), kSearchFields.end(),
                       [&](const std::string& f) { return key.find(f) != std::string::npos; });
}

// ---- the values -------------------------------------------------------------------------

struct TValue {
    const char* name;
    bool text;            // typed into text fields
    bool number;          // typed into number and date fields
    bool choice = false;  // a list's or a box's next choice
    bool Takes(TKind kind) const
    {
        return kind == TKind::Choice ? choice : kind == TKind::Text ? text : number;
    }
};
const std::vector<TValue> kValues = {
    {"plain", true, true}, {"non-Latin", true, false}, {"300 characters", true, false},
    {"-3", true, true},    {"abc", true, true},        {"nothing", true, true},
};
const TValue kNextChoice = {"next choice", false, false, true};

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

// What is typed into a text cell below the first row: the value with the row's number, so that
// the cells of a column that takes a value once (an article number, a schedule's name) are not
// refused for one another; a long value keeps its length.
QString TypedIntoCell(QString text, int row, TKind kind)
{
    if (row < 1 || kind != TKind::Text || text.isEmpty())
        return text;
    const QString number = QString::number(row + 1);
    return text.size() > 200 ? text.left(text.size() - number.size()) + number : text + " " + number;
}

// ---- the controls -----------------------------------------------------------------------

bool Inside(QWidget* w, QWidget* pane, const std::function<bool(QWidget*)>& is)
{
    for (QWidget* p = w->parentWidget(); p && p != pane; p = p->parentWidget())
        if (is(p))
            return true;
    return false;
}

// Whether the control is one a user types into or chooses from, and its kind. A greyed one
// too: what it holds is read, though nothing is typed into it.
bool Typable(QWidget* w, QWidget* pane, TKind& kind)
{
    if (!w->isVisible() || w->width() < 4 || w->height() < 4)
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
    std::set<QString> texts;
    for (const auto& [label, text] : before)
        texts.insert(text);
    for (const auto& [label, text] : LabelTexts(pane)) {
        auto was = before.find(label);
        // A label whose text changed, or a new one with a text not shown before (a frame made
        // again shows its captions again: no note).
        if (!text.trimmed().isEmpty() && (was == before.end() ? !texts.count(text) : was->second != text))
            return text;
    }
    return {};
}

// ---- where the time goes ------------------------------------------------------------------

// The seconds spent opening the item, walking its tabs, saving and in the rows' dialogs, printed
// for each item crawled.
struct TSpent {
    double opening = 0, walking = 0, saving = 0, dialogs = 0, typing = 0, tabs = 0;
};
TSpent& Spent()
{
    static TSpent spent;
    return spent;
}

// Adds the time from its making to its end to one of Spent's counters.
class TTimed {
public:
    explicit TTimed(double& counter) : counter_(counter) { timer_.start(); }
    ~TTimed() { counter_ += timer_.nsecsElapsed() / 1e9; }
    TTimed(const TTimed&) = delete;
    TTimed& operator=(const TTimed&) = delete;

private:
    double& counter_;
    QElapsedTimer timer_;
};

// ---- the views: a tab, with the tabs clicked to reach it ----------------------------------

struct TControl {
    QPointer<QWidget> widget;
    std::string key;  // the view's path, then the object name or the class and its place
    TKind kind = TKind::Text;
    QString caption;
    // A cell of a grid edited in place (Widget is the grid): its row and column; -1 for a field.
    int row = -1;
    int column = -1;
    // Whether a user can type into it now (a greyed field is only read).
    bool Enabled() const { return widget && widget->isEnabled(); }
};

// The cells of the item views that take an edit are typed into in place, as fields of their
// own: the first rows of each. A cell's kind is the kind of the editor it opens (a number
// where the editor takes no letter), but in the grids whose cells show numbers with their
// unit (a product's price rows: "12.5 EUR").
constexpr int kCellRows = 4;
const std::set<std::string> kNumberGrids = {"sgPrices"};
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

// The editor a cell of the grid shows while it is edited: a spin box, a date, a list or a line.
QWidget* CellEditor(QAbstractItemView* grid)
{
    QWidget* line = nullptr;
    for (QWidget* child : grid->viewport()->findChildren<QWidget*>()) {
        if (!child->isVisible())
            continue;
        if (qobject_cast<QAbstractSpinBox*>(child) || qobject_cast<QComboBox*>(child))
            return child;
        if (!line && qobject_cast<QLineEdit*>(child))
            line = child;
    }
    return line;
}

// Opens the cell's editor as a user does: a click on the cell, F2, or else a double click. The
// editor, or null when the cell opens none.
QWidget* OpenCellEditor(QAbstractItemView* grid, const QModelIndex& cell)
{
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QCoreApplication::processEvents();
    if (QWidget* editor = CellEditor(grid))
        return editor;
    QTest::keyClick(grid, Qt::Key_F2);
    if (QWidget* editor = CellEditor(grid))
        return editor;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QCoreApplication::processEvents();
    return CellEditor(grid);
}

// The kind of what the editor takes.
TKind EditorKind(QWidget* editor)
{
    if (qobject_cast<QDateTimeEdit*>(editor))
        return TKind::Date;
    if (qobject_cast<QAbstractSpinBox*>(editor))
        return TKind::Number;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->isEditable() ? TKind::Text : TKind::Choice;
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        int at = 0;
        QString letter = "a";
        const QValidator* validator = line->validator();
        return validator && validator->validate(letter, at) == QValidator::Invalid ? TKind::Number : TKind::Text;
    }
    return TKind::Text;
}

// The kinds of the cells seen, by key: a cell's editor is opened (and left with Escape) the
// first time only.
std::map<std::string, std::optional<TKind>>& CellKinds()
{
    static std::map<std::string, std::optional<TKind>> kinds;
    return kinds;
}

// The cell's kind; none when it opens no editor.
std::optional<TKind> CellKind(QAbstractItemView* grid, const QModelIndex& cell, const std::string& key)
{
    auto known = CellKinds().find(key);
    if (known != CellKinds().end())
        return known->second;
    std::optional<TKind> kind;
    if (QWidget* editor = OpenCellEditor(grid, cell)) {
        kind = kNumberGrids.count(grid->objectName().toStdString()) ? TKind::Number : EditorKind(editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    CellKinds()[key] = kind;
    return kind;
}

// Item views whose cells are names of the catalog's items, renamed with F2 on their own (the
// trees of the libraries, the web tree).
bool IsTreeOfItems(QAbstractItemView* view)
{
    return dynamic_cast<TTreeDataView*>(view) || dynamic_cast<TCatalogTreeView*>(view);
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
    const TTimed timed(Spent().tabs);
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

// The captions of the fields, by the item type's name and the field's key.
std::map<std::string, QString>& Captions()
{
    static std::map<std::string, QString> captions;
    return captions;
}

// Tabs that showed no control and no tab of their own (a preview, a design view), by the item
// type's name and the tab's path: the walks of that item type leave them alone once seen.
std::set<std::string>& EmptyTabs()
{
    static std::set<std::string> tabs;
    return tabs;
}

// Shows every view of the open item's editor, in a fixed order, and calls
// Visit with each while it is shown: the controls first seen in it. The same
// editor opened again gives the same views and keys. False when a tab's click
// took the editor away from the item: the walk stopped there, and that tab is
// left alone from then on. Scope names the item type (for the tabs left alone).
bool WalkViews(QWidget* pane, const std::string& scope, const std::function<void(TView&)>& visit)
{
    const TTimed timed(Spent().walking);
    std::set<QWidget*> seen;
    std::set<QTabWidget*> walked;
    bool left = false;
    const auto onPane = [pane](const QPointer<QTabWidget>& tabs) { return tabs && pane->isAncestorOf(tabs); };
    // Collects and visits the view, then walks the tabs it shows; whether it showed anything.
    std::function<bool(const std::string&)> collect = [&](const std::string& path) {
        TView view{path, {}};
        std::map<std::string, int> ordinals;
        // The cells of the item views that take an edit, each a field captioned by its column.
        for (QAbstractItemView* grid : pane->findChildren<QAbstractItemView*>()) {
            if (seen.count(grid) || !grid->isVisible() || !grid->model() || IsTreeOfItems(grid) ||
                Inside(grid, pane, [](QWidget* p) {
                    return qobject_cast<QWebEngineView*>(p) || qobject_cast<QComboBox*>(p) ||
                           qobject_cast<QAbstractItemView*>(p);
                }))
                continue;
            seen.insert(grid);
            const int ordinal = ordinals[grid->metaObject()->className()]++;
            QAbstractItemModel* model = grid->model();
            // A cell's kind is seen by opening its editor once, which may make another row the
            // current one (a list of schedules then shows that schedule): the row is clicked back.
            const QPersistentModelIndex current = grid->currentIndex();
            for (int row = 0; row < std::min(model->rowCount(), kCellRows); ++row)
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex cell = model->index(row, column);
                    if (!(model->flags(cell) & Qt::ItemIsEditable) || !grid->visualRect(cell).isValid())
                        continue;
                    QString header = PlainCaption(model->headerData(column, Qt::Horizontal).toString());
                    const std::string key = path + "/" + ControlName(grid, ordinal) + "[row " + std::to_string(row + 1) +
                                            (header.isEmpty() ? "" : ", " + header.toStdString()) + "]";
                    if (const std::optional<TKind> kind = CellKind(grid, cell, key))
                        view.controls.push_back({grid, key, *kind, header.isEmpty() ? CaptionNear(grid) : header, row, column});
                }
            if (current.isValid() && grid->currentIndex() != current) {
                grid->scrollTo(current);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(current).center());
                QCoreApplication::processEvents();
            }
        }
        // The fields, after the cells: a click on a cell may have made them again.
        for (QWidget* w : pane->findChildren<QWidget*>()) {
            TKind kind;
            if (seen.count(w) || !Typable(w, pane, kind))
                continue;
            seen.insert(w);
            const int ordinal = ordinals[w->metaObject()->className()]++;
            const std::string key = path + "/" + ControlName(w, ordinal);
            // A caption is read once: the labels do not move from one walk to the next.
            auto caption = Captions().find(scope + "|" + key);
            if (caption == Captions().end())
                caption = Captions().emplace(scope + "|" + key, CaptionNear(w)).first;
            view.controls.push_back({w, key, kind, caption->second});
        }
        bool found = !view.controls.empty();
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
            found = true;
            for (int i = 0; !left && onPane(tabs) && i < tabs->count(); ++i) {
                const std::string caption = PlainCaption(tabs->tabText(i)).toStdString();
                const std::string tabPath = path.empty() ? caption : path + "/" + caption;
                if (LeavingTabs().count(tabPath) || EmptyTabs().count(scope + "|" + tabPath))
                    continue;
                const bool current = ClickTab(tabs, i);
                if (!onPane(tabs)) {
                    LeavingTabs().insert(tabPath);
                    left = true;
                    break;
                }
                if (current && !collect(tabPath) && !left)
                    EmptyTabs().insert(scope + "|" + tabPath);
            }
            if (!left && onPane(tabs) && tabs->count() > 0)
                ClickTab(tabs, 0);
        }
        return found;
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

// Types Text into the field with its key events. A long text is pasted (Ctrl+V) but for its last
// characters, which are typed: a field's limit (255 characters) is met while keys are typed, as a
// user meets it, and the crawl does not spend its time on three hundred keys a field.
constexpr int kTypedTail = 45;
void TypeText(QWidget* target, const QString& text)
{
    const TTimed timed(Spent().typing);
    QString keys = text;
    if (text.size() > 2 * kTypedTail) {
        QApplication::clipboard()->setText(text.left(text.size() - kTypedTail));
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        keys = text.right(kTypedTail);
    }
    for (const QChar ch : keys) {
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
        // A cell: clicked, F2 (or a double click) opens its editor, the text typed over its
        // content, or a list's next entry chosen, and Enter stores it.
        auto* grid = qobject_cast<QAbstractItemView*>(w);
        const QModelIndex cell = CellOf(c);
        // The row current before is clicked again afterwards: a list whose row shows its item
        // beside it (the schedules) shows the same item again, as the fields typed there expect.
        const QPersistentModelIndex current = grid->currentIndex();
        const QPointer<QWidget> editor = cell.isValid() ? OpenCellEditor(grid, cell) : nullptr;
        if (!editor)
            return;
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && !combo->isEditable()) {
            QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
        } else {
            QWidget* target = editor;
            if (auto* combo = qobject_cast<QComboBox*>(editor))
                target = combo->lineEdit();
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(target, Qt::Key_Delete);
            TypeText(target, text);
        }
        if (editor)
            QTest::keyClick(editor, Qt::Key_Return);
        // A refusal is shown once the cell's editor is gone (a message posted for the next turn).
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (grid && current.isValid() && current.row() != cell.row()) {
            grid->scrollTo(current);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(current).center());
            QCoreApplication::processEvents();
        }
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
};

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

// What was typed into a field (or chosen), as the judge takes it, with the caption a message
// names the field by.
struct TTyped {
    crawl::TFieldTry t;
    QString caption;
};

// A grid whose rows open a dialog with its "Edit..." button (a product's prices, a room's
// season prices, the hotel's seasons): the view that shows it, and the names of both.
struct TRowGrid {
    std::string path;
    std::string grid;
    std::string edit;
    bool operator<(const TRowGrid& other) const
    {
        return std::tie(path, grid, edit) < std::tie(other.path, other.grid, other.edit);
    }
};

// The "Edit..." button beside the grid, when it shows one.
QPushButton* EditButtonOf(QAbstractItemView* grid)
{
    if (!grid->parentWidget())
        return nullptr;
    for (auto* button : grid->parentWidget()->findChildren<QPushButton*>())
        if (button->objectName().startsWith("btnEdit") && button->isVisible())
            return button;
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
        fresh_ = false;
        rowGrids_.clear();
        AddOption();
        AddPriceRows();
        for (const TValue& value : kValues)
            TryValue(value, {});
        // The rows' dialogs before the tabs' choices: a choice there takes the options away.
        for (const TRowGrid& grid : std::set<TRowGrid>(rowGrids_)) {
            for (const TValue& value : kValues)
                TryRowDialog(grid, &value);
            for (const std::string& choice : RowDialogChoices(grid))
                TryRowDialog(grid, nullptr, choice);
        }
        TryValue(kNextChoice, {});
        TryCancel();
    }

    // A switch of the data language to Second between two edits, one save: every text field that
    // kept a plain and a non-Latin text as typed gets a text in the first language; after the
    // switch every other one of them gets a text in the second language, and the others are left
    // showing what they show there (the first language's text as a fallback, or their own). (A
    // field that takes no such text, a number, would have the save refused, and the switch
    // judged for no field.) The texts name the item's type: an alternative file name typed on an
    // item before is taken.
    // SaveInFirst: the data language is switched back to the first before the save (the fields
    // typed in the second language are kept by the editor while it shows the first).
    void TryLanguageSwitch(const std::string& second, bool saveInFirst = false)
    {
        const std::string first = f_.Data().GetCurrentLangCode();
        if (!OpenFresh())
            return;
        fresh_ = false;
        const crawl::TCatalogRows rowsBefore = ReadRows();
        const QString item = QString::number(std::atoi(typeName_.c_str()));
        const auto keepsText = [this](const std::string& key) {
            int kept = 0;
            for (const TRow& row : rows_)
                if (row.field == typeName_ + "/" + key && (row.value == "plain" || row.value == "non-Latin"))
                    kept += row.outcome == "kept" ? 1 : -2;
            return kept == 2;
        };
        std::map<std::string, QString> before, typedFirst, typedSecond, shownAfterSwitch;
        std::vector<QString> shown;
        TBefore beforeFirst, beforeSecond;
        WalkViews(f_.EditorPane(), typeName_, [&](TView& view) {
            for (TControl& c : view.controls) {
                shown.push_back(ValueOf(c));
                beforeFirst[c.key] = {c.kind, ValueOf(c)};
                if (c.kind == TKind::Text && c.Enabled() && !IsSearchField(typeName_ + "/" + c.key) && keepsText(c.key)) {
                    before[c.key] = ValueOf(c);
                    TypeInto(c, "Green tea " + QString::fromStdString(first) + " " + item);
                    typedFirst[c.key] = ValueOf(c);
                }
            }
        });
        if (typedFirst.empty()) {
            fresh_ = true;
            return;
        }
        if (!SwitchLanguage(second)) {
            ADD_FAILURE() << typeName_ << ": the data language did not become " << second;
            PressCancel(f_);
            QCoreApplication::processEvents();
            return;
        }
        int ordinal = 0;
        WalkViews(f_.EditorPane(), typeName_, [&](TView& view) {
            for (TControl& c : view.controls)
                beforeSecond[c.key] = {c.kind, ValueOf(c)};
            for (TControl& c : view.controls)
                if (c.kind == TKind::Text && typedFirst.count(c.key)) {
                    shownAfterSwitch[c.key] = ValueOf(c);
                    if (ordinal++ % 2 == 1)
                        continue;
                    TypeInto(c, QString::fromUtf8("Чай ") + QString::fromStdString(second) + " " + item);
                    typedSecond[c.key] = ValueOf(c);
                }
        });
        if (saveInFirst && !SwitchLanguage(first))
            ADD_FAILURE() << typeName_ << ": the data language did not come back to " << first;
        const auto [messages, refused] = SaveOrCancel();
        std::map<std::string, QString> storedSecond, storedFirst;
        const auto readStored = [&](std::map<std::string, QString>& stored) {
            if (!refused && Reopen())
                WalkViews(f_.EditorPane(), typeName_, [&](TView& view) {
                    for (TControl& c : view.controls)
                        stored[c.key] = ValueOf(c);
                });
        };
        readStored(saveInFirst ? storedFirst : storedSecond);
        if (!SwitchLanguage(saveInFirst ? second : first))
            ADD_FAILURE() << typeName_ << ": the data language did not become " << (saveInFirst ? second : first);
        readStored(saveInFirst ? storedSecond : storedFirst);
        if (saveInFirst && !SwitchLanguage(first))
            ADD_FAILURE() << typeName_ << ": the data language did not come back to " << first;
        if (saveInFirst && !refused)
            Reopen();
        fresh_ = !refused;
        crawl::TSaveIntent intent;
        intent.shown = shown;
        for (const auto& [lang, was, now] : {std::tuple{first, &beforeFirst, &storedFirst}, std::tuple{second, &beforeSecond, &storedSecond}})
            for (const auto& [key, kindAndValue] : *was)
                if (!typedFirst.count(key) && now->count(key) && now->at(key) != kindAndValue.second)
                    intent.fields.push_back({key, kindAndValue.first, lang, kindAndValue.second, now->at(key)});
        std::vector<QString> secondParts;
        for (const auto& [key, value] : storedSecond)
            secondParts.push_back(value);
        for (const auto& [key, typed] : typedFirst) {
            const std::string round = saveInFirst ? "language switch and back" : "language switch";
            TRow row = Row(key, "", typedSecond.count(key) ? round : round + ", typed in one");
            // A field of every language showed the first language's text after the switch; a
            // field of one language keeps a text per language, and one left alone after the
            // switch shows there what it showed before it.
            const bool shared = shownAfterSwitch[key] == typed && !shownAfterSwitch[key].isEmpty();
            const auto inSecond = typedSecond.find(key);
            const bool typedTwice = inSecond != typedSecond.end();
            if (refused) {
                row.outcome = "refused: " + (messages.empty() ? std::string("(no message)") : messages.front());
                row.fault = messages.empty();
            } else if (typedTwice && storedSecond[key] == inSecond->second && storedFirst[key] == typed) {
                row.outcome = "kept in both languages";
            } else if (typedTwice && shared && storedSecond[key] == inSecond->second &&
                       storedFirst[key] == inSecond->second) {
                row.outcome = "kept (one value for every language)";
            } else if (!typedTwice && storedFirst[key] == typed && storedSecond[key] == shownAfterSwitch[key]) {
                row.outcome = "kept in the first language; the second shows what it showed before";
            } else if (!typedTwice && storedFirst[key] == typed && crawl::MadeOf(storedSecond[key], secondParts)) {
                // A name made of other fields (a product's page name of its name and code) follows
                // them in the second language.
                row.outcome = "kept in the first language; the second shows it made of the fields typed there";
            } else {
                row.fault = true;
                row.outcome = "second language: \"" + storedSecond[key].left(60).toStdString() + "\", first language: \"" +
                              storedFirst[key].left(60).toStdString() + "\"";
            }
            Report(row);
            if (refused)
                continue;
            intent.fields.push_back({key, TKind::Text, first, before[key], storedFirst[key]});
            if (typedTwice)
                intent.fields.push_back({key, TKind::Text, second, shownAfterSwitch[key], storedSecond[key]});
        }
        const std::string round = saveInFirst ? "language switch and back" : "language switch";
        JudgeRows(refused ? round + ", refused" : round, rowsBefore, refused ? crawl::TSaveIntent{} : intent);
    }

    // F2 on the first node of the tree that takes an edit, a new name typed
    // and Enter, then Save: the tree, loaded again from the catalog, shows it.
    void TryTreeRename(const std::string& treeName, TCatalogTreeView* view, TTreeManager& tree)
    {
        typeName_ = treeName;
        fresh_ = false;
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
        const std::string was = chosen->Caption;
        row.field = treeName + "/F2 on item " + std::to_string(itemId) + " (\"" + chosen->Caption + "\")";
        const QString name = QString::fromUtf8("Чай зелёный renamed");
        const crawl::TCatalogRows rowsBefore = ReadRows();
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
        if (QString::fromStdString(caption).startsWith(name)) {
            row.outcome = "kept";
        } else if (!messages.empty()) {
            row.outcome = "refused: " + messages.front();
        } else {
            row.fault = true;
            row.outcome = "the tree shows \"" + caption + "\" after the save, without a word";
        }
        Report(row);
        crawl::TSaveIntent intent;
        intent.fields.push_back({"F2 on item " + std::to_string(itemId), TKind::Text, f_.Data().GetCurrentLangCode(),
                                 QString::fromStdString(was), QString::fromStdString(caption)});
        JudgeRows("rename, Save", rowsBefore, intent);
    }

    // F2 on the library's item (selected at the opening), a new name typed and Enter, then
    // Save: the library, opened again, shows it.
    void TryLibraryRename(const std::string& libraryName, int itemId)
    {
        typeName_ = libraryName;
        TRow row = Row("F2 on item " + std::to_string(itemId), "", "rename, Save");
        auto* tree = OpenFresh() ? LibraryTree(f_) : nullptr;
        fresh_ = false;
        if (!tree || !tree->IndexOf(itemId).isValid()) {
            row.outcome = "the item is not in the library's tree";
            row.fault = true;
            Report(row);
            return;
        }
        const QString was = tree->IndexOf(itemId).data(Qt::DisplayRole).toString();
        const crawl::TCatalogRows rowsBefore = ReadRows();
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
        if (caption == name) {
            row.outcome = "kept";
        } else if (!messages.empty()) {
            row.outcome = "refused: " + messages.front();
        } else {
            row.fault = true;
            row.outcome = "the library shows \"" + caption.toStdString() + "\" after the save, without a word";
        }
        Report(row);
        crawl::TSaveIntent intent;
        intent.fields.push_back({row.field, TKind::Text, f_.Data().GetCurrentLangCode(), was, caption});
        JudgeRows("rename, Save", rowsBefore, intent);
    }

    const std::vector<TRow>& Rows() const { return rows_; }
    std::set<std::string> Views() const { return views_; }
    std::set<std::string> Controls() const { return controls_; }
    int Saves() const { return saves_; }
    int Openings() const { return openings_; }

    bool Reopen()
    {
        const TTimed timed(Spent().opening);
        ++openings_;
        fresh_ = false;
        f_.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-1", false);
        QCoreApplication::processEvents();
        f_.Shell().ExecuteAction(reopen_, false);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return OnTheItem();
    }

    // Called after each opening of the item (a library selects its item there); false when it
    // could not.
    std::function<bool()> afterOpen;

private:
    // Whether the editor shows the item crawled, not another one left open in its place (a new
    // item whose first save was refused).
    bool OnTheItem()
    {
        if (!f_.Editor().Context() || !f_.Editor().Container())
            return false;
        if (afterOpen && !afterOpen())
            return false;
        const int itemType = std::atoi(typeName_.c_str());
        return itemType == 0 || f_.Editor().Context()->GetItemType() == itemType;
    }

    // The item as it was stored: the editor as the last reading left it, when that was an opening
    // after a save and nothing was typed since; else the item opened again.
    bool OpenFresh()
    {
        if (fresh_ && OnTheItem() && !f_.Editor().Context()->IsModified())
            return true;
        return Reopen();
    }

    crawl::TCatalogRows ReadRows() { return crawl::ReadCatalogRows(f_.Main(), f_.Data().GetCatalogCode()); }

    // Judges each value of the catalog that changed since Before: the fields Intent names, in the
    // languages they were typed in, or bookkeeping; anything else is a fault, reported with the
    // round's name.
    void JudgeRows(const std::string& round, const crawl::TCatalogRows& before, crawl::TSaveIntent intent)
    {
        const crawl::TCatalogRows after = ReadRows();
        for (const auto& [key, row] : after)
            if (row.table == "CObjectInstances" && !before.count(key))
                intent.madeInstances.insert(row.instanceId);
        for (const crawl::TCatalogChange& change : crawl::Changes(before, after)) {
            const crawl::TJudgement judged = crawl::JudgeChange(
                change, intent, {f_.Data().GetLanguages().begin(), f_.Data().GetLanguages().end()});
            if (std::getenv("TOLVEX_CRAWL_ROWS"))
                std::cout << "  catalog, " << round << ": " << judged.outcome << "\n";
            if (!judged.fault)
                continue;
            TRow row = Row("catalog/" + crawl::Describe(change.row), "", round);
            row.fault = true;
            row.outcome = judged.outcome;
            Report(row);
        }
    }

    // Presses Save once: the messages it showed.
    std::vector<std::string> SaveOnce()
    {
        const TTimed timed(Spent().saving);
        ++saves_;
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

    // ---- the dialog of a grid's row ------------------------------------------------------------

    QTableView* GridOf(const TRowGrid& grid)
    {
        for (auto* view : f_.EditorPane()->findChildren<QTableView*>(QString::fromStdString(grid.grid)))
            if (view->isVisible())
                return view;
        return nullptr;
    }
    QPushButton* EditOf(const TRowGrid& grid)
    {
        auto* edit = f_.EditorPane()->findChild<QPushButton*>(QString::fromStdString(grid.edit));
        return edit && edit->isVisible() ? edit : nullptr;
    }

    // Clicks the tabs of the view's path, one after another, as a user reaches a tab.
    void ShowView(const std::string& path)
    {
        std::istringstream captions(path);
        std::string caption;
        while (std::getline(captions, caption, '/')) {
            for (QTabWidget* tabs : f_.EditorPane()->findChildren<QTabWidget*>()) {
                if (!tabs->isVisible())
                    continue;
                int found = -1;
                for (int i = 0; i < tabs->count() && found < 0; ++i)
                    if (PlainCaption(tabs->tabText(i)).toStdString() == caption)
                        found = i;
                if (found >= 0) {
                    ClickTab(tabs, found);
                    break;
                }
            }
        }
    }

    // The item opened again (or as stored) on the view of the grid; false when it does not show
    // the grid with its "Edit..." button.
    bool OpenOnGrid(const TRowGrid& grid)
    {
        if (!OpenFresh())
            return false;
        ShowView(grid.path);
        QTableView* view = GridOf(grid);
        return view && EditOf(grid);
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
    bool RunRowDialog(const TRowGrid& which, int row, const std::function<void(QDialog&)>& handle)
    {
        const TTimed timed(Spent().dialogs);
        QTableView* grid = GridOf(which);
        QPushButton* edit = EditOf(which);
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

    // The rows of the grid that a dialog edits: the first rows that show.
    int DialogRows(const TRowGrid& which)
    {
        QTableView* grid = GridOf(which);
        if (!grid)
            return 0;
        int rows = 0;
        for (int row = 0; row < std::min(grid->model()->rowCount(), kCellRows); ++row)
            if (grid->visualRect(grid->model()->index(row, 0)).isValid())
                rows = row + 1;
        return rows;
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
        if (!OpenFresh())
            return;
        bool added = false;
        WalkViews(f_.EditorPane(), typeName_, [&](TView&) {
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
        // The walk leaves the item as opened when it adds nothing.
        fresh_ = !added;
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
        if (!OpenFresh())
            return;
        bool added = false;
        WalkViews(f_.EditorPane(), typeName_, [&](TView&) {
            auto* add = f_.EditorPane()->findChild<QPushButton*>("btnNewPrice");
            auto* grid = f_.EditorPane()->findChild<QTableView*>("sgPrices");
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
        fresh_ = !added;
        if (added)
            SaveOnce();
    }

    // Whether a message names a field by its caption ("Price (EUR)" is named by "price").
    static bool Names(const std::string& message, QString caption)
    {
        static const QRegularExpression inBrackets("\\s*\\(.*\\)");
        caption.remove(inBrackets);
        return !caption.trimmed().isEmpty() &&
               QString::fromStdString(message).contains(caption.trimmed(), Qt::CaseInsensitive);
    }

    // The dialog a grid's row opens ("Edit..."): each text or number field of the dialog of each
    // of the first rows gets the value alone, and OK; one save; each row's dialog opened again
    // and its fields compared. A value the dialog refuses is said in a box (and the dialog shows
    // again, closed here). Without a value, the dialog's choice Choice gets its next entry
    // instead (ChooseNext): each choice is saved on its own, as one governs another (a request
    // for quote greys the quantity's box).
    void TryRowDialog(const TRowGrid& grid, const TValue* value, const std::string& choice = {})
    {
        if (!OpenOnGrid(grid))
            return;
        fresh_ = false;
        const crawl::TCatalogRows rowsBefore = ReadRows();
        const std::string lang = f_.Data().GetCurrentLangCode();
        const std::string valueName = value ? value->name : "next choice";
        std::map<std::string, TTyped> typed;
        std::map<std::string, std::string> refusals;
        std::map<int, std::string> prefixes;  // the keys' beginnings, by row
        std::vector<QString> shown;
        TBefore beforeAll;
        for (int row = 0; row < DialogRows(grid); ++row) {
            const std::string prefix = grid.path + "/dialog of " + grid.grid + " row " + std::to_string(row + 1) + "/";
            prefixes[row] = prefix;
            std::vector<std::string> names;
            const bool opened = RunRowDialog(grid, row, [&](QDialog& dialog) {
                for (const TControl& c : DialogFields(dialog)) {
                    shown.push_back(ValueOf(c));
                    beforeAll[prefix + c.key] = {c.kind, ValueOf(c)};
                    if (c.Enabled() && (value ? value->Takes(c.kind) : c.key == choice))
                        names.push_back(c.key);
                }
                dialog.reject();
            });
            if (!opened) {
                // The button opens no dialog of the row: the grid is left alone.
                rowGrids_.erase(grid);
                break;
            }
            for (const std::string& name : names) {
                const std::size_t boxes = f_.Boxes().Shown().size();
                const std::size_t dialogs = dialogsShown_.size();
                bool found = false;
                TTyped t;
                RunRowDialog(grid, row, [&](QDialog& dialog) {
                    for (TControl& c : DialogFields(dialog))
                        if (c.key == name) {
                            found = true;
                            const QString before = ValueOf(c);
                            if (!value) {
                                // A choice changes the labels it governs (the price's currency): no note.
                                ChooseNext(dialog, c);
                                t = {{prefix + name, c.kind, before, ValueOf(c), ValueOf(c), {}}, c.caption};
                                continue;
                            }
                            const auto labels = LabelTexts(&dialog);
                            const QString text = Typed(*value, c.kind, c.widget);
                            TypeInto(c, text);
                            t = {{prefix + name, c.kind, before, text, ValueOf(c), NewNote(labels, &dialog)}, c.caption};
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
        if (typed.empty()) {
            if (!f_.Editor().Context() || !f_.Editor().Context()->IsModified())
                fresh_ = true;
            else
                SaveOrCancel();
            return;
        }
        views_.insert(typeName_ + "/dialog of a row of " + grid.grid);
        const TSaved saved = SaveOrCancel();
        std::map<std::string, QString> stored;
        if (!saved.refused && Reopen()) {
            ShowView(grid.path);
            for (const auto& [row, prefix] : prefixes)
                RunRowDialog(grid, row, [&](QDialog& dialog) {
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
            fresh_ = true;
        }
        ReportTyped(valueName, typed, refusals, saved, stored);
        JudgeRows(valueName + (saved.refused ? ", refused" : ""), rowsBefore,
                  saved.refused ? crawl::TSaveIntent{} : Intent(typed, refusals, beforeAll, stored, shown, lang));
    }

    // The choices of the dialog of the grid's first row, as TryRowDialog keys them.
    std::vector<std::string> RowDialogChoices(const TRowGrid& grid)
    {
        std::vector<std::string> choices;
        if (OpenOnGrid(grid) && DialogRows(grid) > 0)
            RunRowDialog(grid, 0, [&](QDialog& dialog) {
                for (const TControl& c : DialogFields(dialog))
                    if (c.kind == TKind::Choice && c.Enabled())
                        choices.push_back(c.key);
                dialog.reject();
            });
        return choices;
    }

    // What each control of the item held before the typing, by key: its kind and its value.
    using TBefore = std::map<std::string, std::pair<TKind, QString>>;

    // What a save was meant to change: the fields typed that were not refused, and every other
    // field whose value changed with them (a list emptied by typing into its "Other" field), from
    // what they held to what they show once saved, in the language typed; and what every field
    // showed before.
    static crawl::TSaveIntent Intent(const std::map<std::string, TTyped>& typed,
                                     const std::map<std::string, std::string>& refusals, const TBefore& before,
                                     const std::map<std::string, QString>& stored, std::vector<QString> shown,
                                     const std::string& lang)
    {
        crawl::TSaveIntent intent;
        intent.shown = std::move(shown);
        for (const auto& [key, t] : typed)
            if (!refusals.count(key) && stored.count(key))
                intent.fields.push_back({key, t.t.kind, lang, t.t.before, stored.at(key)});
        for (const auto& [key, was] : before) {
            const auto now = stored.find(key);
            if (!typed.count(key) && now != stored.end() && now->second != was.second)
                intent.fields.push_back({key, was.first, lang, was.second, now->second});
        }
        return intent;
    }

    // Reports each field typed into (or chosen): refused at its dialog's OK (Refusals) or at the
    // save, with a message that names it; or else judged against what the item, opened again,
    // shows (Stored).
    void ReportTyped(const std::string& valueName, const std::map<std::string, TTyped>& typed,
                     const std::map<std::string, std::string>& refusals, const TSaved& saved,
                     const std::map<std::string, QString>& stored)
    {
        for (const auto& [key, typedInto] : typed) {
            crawl::TFieldTry t = typedInto.t;
            t.key = typeName_ + "/" + key;
            TRow row = Row(key, typedInto.caption.toStdString(), valueName);
            const auto atOk = refusals.find(key);
            const auto shown = stored.find(key);
            if (atOk != refusals.end() || saved.refused) {
                const std::string message = atOk != refusals.end() ? atOk->second
                                            : saved.messages.empty() ? std::string()
                                                                     : saved.messages.front();
                row.outcome = std::string(atOk != refusals.end() ? "refused at OK: " : "refused: ") +
                              (message.empty() ? std::string("(no message)") : message);
                // A value must be refused with a message that names its field; a choice, with a
                // message.
                row.fault = t.kind == TKind::Choice
                                ? message.empty()
                                : !Names(message, typedInto.caption) && !NamesTheClash(key, message);
                if (row.fault)
                    row.outcome += message.empty() ? "" : " [does not name the field]";
            } else if (shown == stored.end()) {
                row.outcome = "field gone after opening again";
                row.fault = true;
            } else {
                const crawl::TJudgement judged = crawl::JudgeField(t, shown->second);
                row.outcome = judged.outcome;
                row.fault = judged.fault;
            }
            Report(row);
        }
    }

    // Each field not typed into whose value changed with the save: a fault, unless its rule makes
    // it follow a field typed (kFollowers).
    void ReportFollowers(const std::string& valueName, const std::map<std::string, TTyped>& typed, const TBefore& before,
                         const std::map<std::string, QString>& stored)
    {
        for (const auto& [key, was] : before) {
            const auto now = stored.find(key);
            if (typed.count(key) || now == stored.end() || now->second == was.second)
                continue;
            TRow row = Row(key, "", valueName + ", not typed");
            const std::string field = typeName_ + "/" + key;
            const auto rule = std::find_if(kFollowers.begin(), kFollowers.end(),
                                           [&](const auto& f) { return field.find(f.first) != std::string::npos; });
            row.fault = rule == kFollowers.end();
            row.outcome = (row.fault ? std::string("changed without being typed: \"")
                                     : "follows the fields typed (" + rule->second + "): \"") +
                          was.second.left(60).toStdString() + "\" -> \"" + now->second.left(60).toStdString() + "\"";
            Report(row);
        }
    }

    // A note a field shows as it refuses what is typed: a label of the pane that appears or
    // changes, or a box.
    QString NoteSince(std::map<QLabel*, QString>& labels, QWidget* pane, std::size_t boxes, const TControl& c,
                      const QString& typed)
    {
        // The labels as they are now, for the next field's note.
        const QString labelNote = NewNote(labels, pane);
        if (!labelNote.isEmpty())
            labels = LabelTexts(pane);
        // A field with an input rule shows its note at the field as a key is refused (a tip that a
        // busy machine may have hidden again by now): the rule's note for what was typed.
        if (auto* line = qobject_cast<QLineEdit*>(c.widget.data()); line && c.row < 0)
            if (const TFieldInput* rule = TFieldInput::Of(*line); rule && !rule->Refusal(typed).isEmpty())
                return rule->Refusal(typed);
        if (!labelNote.isEmpty())
            return labelNote;
        const std::vector<std::string> shown = BoxesSince(f_, boxes);
        if (!shown.empty())
            return QString::fromStdString(shown.front());
        return {};
    }

    // Types the value into every field of every view that takes it (or only into the fields
    // Only names), saves, opens the item again and compares; and judges what changed in the
    // catalog. A save refused names its fields, or the fields are tried again in halves.
    void TryValue(const TValue& value, const std::set<std::string>& only)
    {
        if (!OpenFresh())
            return;
        fresh_ = false;
        const crawl::TCatalogRows rowsBefore = ReadRows();
        const std::string lang = f_.Data().GetCurrentLangCode();
        std::map<std::string, TTyped> typed;
        std::vector<QString> shown;
        TBefore beforeAll;
        std::vector<std::string> order;
        std::map<std::string, std::pair<std::string, TControl>> typedControls;  // by key: its view's path
        const bool walked = WalkViews(f_.EditorPane(), typeName_, [&](TView& view) {
            views_.insert(typeName_ + "/" + view.path);
            // What the view's controls hold, read before any is typed into.
            for (TControl& c : view.controls) {
                controls_.insert(typeName_ + "/" + c.key);
                shown.push_back(ValueOf(c));
                if (auto* combo = qobject_cast<QComboBox*>(c.widget.data()); combo && c.row < 0)
                    shown.push_back(combo->currentData().toString());
                beforeAll[c.key] = {c.kind, ValueOf(c)};
            }
            // The fields first, then the cells: a click on a cell may show another item beside it.
            std::stable_partition(view.controls.begin(), view.controls.end(), [](const TControl& c) { return c.row < 0; });
            auto labels = LabelTexts(f_.EditorPane());
            for (TControl& c : view.controls) {
                if (!value.Takes(c.kind) || !c.Enabled() || IsSearchField(typeName_ + "/" + c.key) || (!only.empty() && !only.count(c.key)))
                    continue;
                // A choice may leave the editor for another (a list changer).
                if (!f_.Editor().Context() || !c.widget)
                    continue;
                const std::size_t boxes = f_.Boxes().Shown().size();
                const QString before = ValueOf(c);
                // A text field that shows a whole number (a count, a size, a price without a
                // check of its keys) is given a number as its plain value.
                const TKind kind = c.kind == TKind::Text && std::string(value.name) == "plain" && c.row < 0 &&
                                           QRegularExpression("^-?[0-9]+([.,][0-9]+)?$").match(before.trimmed()).hasMatch()
                                       ? TKind::Number
                                       : c.kind;
                const QString text = value.choice ? QString() : TypedIntoCell(Typed(value, kind, c.widget), c.row, kind);
                TypeInto(c, text);
                if (!c.widget)
                    continue;
                const QString now = ValueOf(c);
                typed[c.key] = {{c.key, kind, before, value.choice ? now : text, now,
                                 value.choice ? QString() : NoteSince(labels, f_.EditorPane(), boxes, c, text)},
                                c.caption};
                order.push_back(c.key);
                typedControls[c.key] = {view.path, c};
            }
            FindRowGrids(view.path);
        });
        if (!walked)
            // A tab took the editor away from the item; the walks leave it alone from now on.
            return TryValue(value, only);
        if (typed.empty()) {
            fresh_ = f_.Editor().Context() && !f_.Editor().Context()->IsModified();
            return;
        }
        // With TOLVEX_SCREENSHOT_DIR set, the window with the first value typed, before the save.
        if (only.empty() && std::string(value.name) == "plain")
            Shoot(f_, ("crawl-" + Identifier(typeName_)).c_str());
        const std::size_t dialogs = dialogsShown_.size();
        TSaved saved{SaveOnce(), false};
        for (std::size_t i = dialogs; i < dialogsShown_.size(); ++i)
            saved.messages.push_back("dialog: " + dialogsShown_[i]);
        saved.refused = f_.Editor().Context() && f_.Editor().Context()->IsModified();
        // A save refused with a message that names fields: those fields are refused, and given back
        // what they held, as the user mends them, and the item saved again.
        std::map<std::string, std::string> refusedAtSave;
        for (int attempt = 0; saved.refused && !value.choice && attempt < 4; ++attempt) {
            JudgeRows(std::string(value.name) + ", refused", rowsBefore, {});
            const std::string message = saved.messages.empty() ? std::string() : saved.messages.front();
            std::vector<std::string> named;
            for (const std::string& key : order)
                if (!refusedAtSave.count(key) && Names(message, typed.at(key).caption))
                    named.push_back(key);
            const bool mendable = !named.empty() && std::all_of(named.begin(), named.end(), [&](const std::string& key) {
                return typedControls.at(key).second.row < 0 && typedControls.at(key).second.widget;
            });
            if (!mendable || named.size() == order.size() - refusedAtSave.size())
                break;
            for (const std::string& key : named) {
                refusedAtSave[key] = message;
                auto& [path, control] = typedControls.at(key);
                ShowView(path);
                TypeInto(control, typed.at(key).t.before);
            }
            saved = {SaveOnce(), f_.Editor().Context() && f_.Editor().Context()->IsModified()};
        }
        for (const auto& [key, message] : refusedAtSave) {
            TRow row = Row(key, typed.at(key).caption.toStdString(), value.name);
            row.outcome = "refused: " + message;
            Report(row);
            typed.erase(key);
            std::erase(order, key);
        }
        if (saved.refused) {
            PressCancel(f_);
            QCoreApplication::processEvents();
            // A refused save changes nothing.
            JudgeRows(std::string(value.name) + ", refused", rowsBefore, {});
            if (typed.size() > 1)
                return TryApart(value, typed, order, saved.messages);
        }
        std::map<std::string, QString> stored;
        if (!saved.refused && Reopen()) {
            WalkViews(f_.EditorPane(), typeName_, [&](TView& view) {
                for (TControl& c : view.controls)
                    stored[c.key] = ValueOf(c);
            });
            fresh_ = OnTheItem();
        }
        ReportTyped(value.name, typed, {}, saved, stored);
        if (!saved.refused)
            ReportFollowers(value.name, typed, beforeAll, stored);
        if (!saved.refused)
            JudgeRows(value.name, rowsBefore, Intent(typed, {}, beforeAll, stored, shown, lang));
    }

    // A save of the fields Typed that was refused: the fields its message names are refused, the
    // others tried again without them; when it names none, the fields are tried again in halves,
    // down to the one the save refuses.
    void TryApart(const TValue& value, const std::map<std::string, TTyped>& typed, const std::vector<std::string>& order,
                  const std::vector<std::string>& messages)
    {
        const std::string message = messages.empty() ? std::string() : messages.front();
        std::vector<std::string> rest;
        for (const std::string& key : order)
            if (!Names(message, typed.at(key).caption))
                rest.push_back(key);
        if (rest.size() == order.size()) {
            const std::size_t half = order.size() / 2;
            TryValue(value, std::set<std::string>(order.begin(), order.begin() + half));
            TryValue(value, std::set<std::string>(order.begin() + half, order.end()));
            return;
        }
        for (const std::string& key : order)
            if (!std::count(rest.begin(), rest.end(), key)) {
                TRow row = Row(key, typed.at(key).caption.toStdString(), value.name);
                row.outcome = "refused: " + message;
                Report(row);
            }
        if (!rest.empty())
            TryValue(value, std::set<std::string>(rest.begin(), rest.end()));
    }

    // Notes the grids of the view shown whose rows open a dialog with "Edit...".
    void FindRowGrids(const std::string& path)
    {
        for (QTableView* grid : f_.EditorPane()->findChildren<QTableView*>()) {
            if (!grid->isVisible() || grid->objectName().isEmpty())
                continue;
            if (QPushButton* edit = EditButtonOf(grid))
                rowGrids_.insert({path, grid->objectName().toStdString(), edit->objectName().toStdString()});
        }
    }

    // Cancel after typing into every text field leaves what was stored, and the catalog as it was.
    void TryCancel()
    {
        if (!OpenFresh())
            return;
        fresh_ = false;
        const crawl::TCatalogRows rowsBefore = ReadRows();
        // What is stored is read first: a field may show what is typed into another (a page
        // name made of the product's name and code).
        std::map<std::string, QString> before;
        WalkViews(f_.EditorPane(), typeName_, [&](TView& view) {
            for (TControl& c : view.controls)
                if (c.kind == TKind::Text && c.Enabled() && !IsSearchField(typeName_ + "/" + c.key))
                    before[c.key] = ValueOf(c);
        });
        WalkViews(f_.EditorPane(), typeName_, [&](TView& view) {
            for (TControl& c : view.controls)
                if (before.count(c.key))
                    TypeInto(c, "Cancelled tea");
        });
        if (before.empty()) {
            fresh_ = f_.Editor().Context() && !f_.Editor().Context()->IsModified();
            return;
        }
        PressCancel(f_);
        QCoreApplication::processEvents();
        std::map<std::string, QString> after;
        if (Reopen()) {
            WalkViews(f_.EditorPane(), typeName_, [&](TView& view) {
                for (TControl& c : view.controls)
                    after[c.key] = ValueOf(c);
            });
            fresh_ = OnTheItem();
        }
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
        JudgeRows("Cancel", rowsBefore, {});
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
                if (row.fault && ContainsInOrder(field, known.field) &&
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
    std::set<TRowGrid> rowGrids_;  // the item's grids whose rows open a dialog
    bool fresh_ = false;           // the editor shows the item as stored, nothing typed since
    std::vector<TRow> rows_;
    std::set<std::string> views_;
    std::set<std::string> controls_;
    int saves_ = 0;
    int openings_ = 0;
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
// The item types are crawled in cases of about the same time: an item type weighs 1, one whose
// editors show a page's meta tags (six tabs of fields) 3, and a case holds up to kCaseWeight.
constexpr int kCaseWeight = 6;
// Item types crawled in a case of their own, their editors having many tabs and price rows.
const std::set<int> kItemTypesAlone = {4002};

int Weight(const TDefinition& rules, int itemType)
{
    if (kItemTypesAlone.count(itemType))
        return kCaseWeight;
    const auto editors = rules.editors.find(itemType);
    return editors != rules.editors.end() && editors->second.count("CommonWebPageMetaTags") ? 3 : 1;
}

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
    int weight = 0;  // of the last case
    for (const TReach reach : {TReach::ItemTypes, TReach::Simple})
        for (int catalogType : ShippedCatalogTypes()) {
            const TDefinition rules = ReadDefinition(catalogType);
            for (const auto& [type, name] : ReachedItemTypesOfAllTrees(rules)) {
                // The simple mode shows other editors only for the types whose editor lists say so.
                if (reach == TReach::Simple && !rules.typesByMode.count(type))
                    continue;
                const bool first = cases.empty() || cases.back().catalogType != catalogType || cases.back().reach != reach;
                if (first || weight + Weight(rules, type) > kCaseWeight) {
                    cases.push_back({catalogType, rules.name, first ? 1 : cases.back().part + 1, {}, reach});
                    weight = 0;
                }
                cases.back().itemTypes.push_back({type, name});
                weight += Weight(rules, type);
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
    EmptyTabs().clear();
    Captions().clear();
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
    const TDefinition rules = ReadDefinition(c.catalogType);
    TItemOpener opener(f, rules.otherRoots);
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
        QElapsedTimer item;
        item.start();
        Spent() = {};
        crawl.CrawlItem(typeName, reopen);
        crawl.TryLanguageSwitch("RU");
        // The meta tags keep a text per language beside a fallback shown from the default one:
        // typed in both languages, the save made back in the first.
        if (Weight(rules, itemType) == 3)
            crawl.TryLanguageSwitch("RU", true);
        const TSpent& spent = Spent();
        std::cout << "time: " << typeName << ": " << item.elapsed() / 1000.0 << " s (opening " << spent.opening
                  << " s, walking " << spent.walking << " s, saving " << spent.saving << " s, the rows' dialogs "
                  << spent.dialogs << " s; typing " << spent.typing << " s, tabs " << spent.tabs << " s)\n";
    }
    TCatalogWindowUI& ui = *f.Shell().CatalogUI();
    if (c.part == 1 && c.reach == TReach::ItemTypes)
        crawl.TryTreeRename("web tree", ui.WebTreeView(), *ui.WebTree());
    if (c.part == 1 && c.reach == TReach::ItemTypes)
        crawl.TryTreeRename("templates tree", ui.TemplatesTreeView(), *ui.TemplatesTree());
    std::cout << "crawled " << c.itemTypes.size() << " item types, " << crawl.Views().size() << " tabs, "
              << crawl.Controls().size() << " controls, " << crawl.Rows().size() << " outcomes, " << crawl.Saves()
              << " saves, " << crawl.Openings() << " openings\n";
    for (const std::string& tab : LeavingTabs())
        std::cout << "left alone: the tab \"" << tab << "\" takes the editor away from the item\n";
}

INSTANTIATE_TEST_SUITE_P(ShippedCatalogTypes, EveryFieldKeepsWhatIsTyped, testing::ValuesIn(AllBatches()), BatchName);

}  // namespace
