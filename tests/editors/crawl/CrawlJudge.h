#pragma once
// The crawl's judge, without widgets: what became of a value typed into a
// field (kept, kept as the field writes it, refused with a note, changed,
// cut, lost), and whether a change of the catalog's rows around a save is one
// the user made (the field typed, in the language typed) or bookkeeping, or a
// fault (a value overwritten, written into another language, a row gone).
// Its rules are tested with rows made by hand (CrawlJudgeTest.cpp).
#include <QString>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace crawl {

enum class TKind { Text, Number, Date, Choice };

struct TJudgement {
    bool fault = false;
    std::string outcome;
};

// One field around one save: what it showed when the item was opened (what
// was stored), what was typed, what it showed after the typing, and the note
// it gave as it refused a key or a text (empty when none). Key: "item
// type/tab path/control".
struct TFieldTry {
    std::string key;
    TKind kind = TKind::Text;
    QString before;
    QString typed;
    QString shown;
    QString note;
};

// What became of the field's value: Stored is what it shows once the item
// is saved and opened again.
TJudgement JudgeField(const TFieldTry& t, const QString& stored);

// Whether two texts read as the same number ("42,00 EUR" and "42"); false
// when either holds no number.
bool SameNumber(const QString& a, const QString& b);

// ---- the catalog's rows ------------------------------------------------------------------

// One value of the catalog: a column of a row of a table, by the row's key.
struct TCatalogValue {
    std::string table;
    std::string column;
    int itemId = 0;
    int classId = 0;
    int memberId = 0;
    std::string lang;  // the row's language code; empty in a table without one
    int instanceId = 0;
    int indexId = 0;
    std::string text;  // the value as text; a blob as its size and checksum
};

// Every value of a catalog, by "table|row key|column".
using TCatalogRows = std::map<std::string, TCatalogValue>;

// A value that a save (or a refusal, or Cancel) changed: absent before (a row
// written), absent after (a row gone), or changed.
struct TCatalogChange {
    std::string key;
    TCatalogValue row;  // the value after, or before when the row is gone
    std::optional<std::string> before;
    std::optional<std::string> after;
    // A text written into a language that another language of the same value held before the
    // save (a text shown as the other language's fallback and stored as if typed): that language.
    std::string copiedFrom;
};

// The values written, changed and gone between two readings. A value gone from one object and
// written into another of the same class, member and language of the item (an object made
// again under another instance id) is one value changed. A text written or changed into a
// language names the other language that held the same text before (copiedFrom).
std::vector<TCatalogChange> Changes(const TCatalogRows& before, const TCatalogRows& after);

// A field as a save was meant to change it: its value when the item was
// opened and once it was saved and opened again, in the language it was
// typed in. A field whose value a code stands for (a list's entry) matches
// any value of its language but an emptied text.
struct TFieldEdit {
    std::string key;
    TKind kind = TKind::Text;
    std::string lang;
    QString before;
    QString after;
};

// What a save was meant to change: the fields it kept, and every value the
// item's controls showed before the typing (a row written with what a field
// already showed changes nothing the user sees).
struct TSaveIntent {
    std::vector<TFieldEdit> fields;
    std::vector<QString> shown;
    std::set<int> madeInstances;  // the instance ids of the objects the save made
};

// Whether Value is made of the texts Parts and nothing but blanks and brackets between them: a
// product's tree name, "Green tea (GT-001)", is its name and its code.
bool MadeOf(const QString& value, std::vector<QString> parts);

// Bookkeeping the program keeps by itself at a save: dates, counters, order
// numbers, published flags, the log. The reason, or empty.
std::string Bookkeeping(const TCatalogValue& row);

// Whether the change is one the save was meant to make (the outcome says
// which field, or which bookkeeping), or a fault.
// CatalogLanguages: the languages the catalog has (empty: not known).
TJudgement JudgeChange(const TCatalogChange& change, const TSaveIntent& intent,
                       const std::set<std::string>& catalogLanguages = {});

// The key of the value, as the crawl prints it: "CStrings item 4 class 12 member 3 EN".
std::string Describe(const TCatalogValue& row);

}  // namespace crawl
