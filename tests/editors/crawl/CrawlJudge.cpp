#include "crawl/CrawlJudge.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <utility>

namespace crawl {
namespace {

// ---- the fields' own rules ---------------------------------------------------------------

// Fields whose rule stores an empty value, or a text that holds no number, as 0: the item type
// and the field (parts of the field's key), and the rule's words. Any other field that stores
// an emptied value as 0 without a word loses what was there.
struct TZeroRule {
    const char* itemType;
    const char* field;
    const char* reason;
};
const std::vector<TZeroRule> kEmptyIsZero = {
    {"4002 ", "/Product Info/edtQuantityInStock",
     "a product's stock: numbers that do not parse are stored as 0 (search limits, retail price, stock)"},
    {"4002 ", "/Search Parameters/edtThumbnailSize",
     "the search limits: the two integers stored as integers, 0 when not numbers"},
    {"4002 ", "/Search Parameters/edtProductNameLength",
     "the search limits: the two integers stored as integers, 0 when not numbers"},
    {"4002 ", "/edtStock", "a price row's stock: read back as an integer, 0 when not a number"},
    {"6003 Room", "//edtNumRooms", "the number of rooms: an integer, 0 when not a number"},
    {"2001 Hotel", "//edtNumberRooms", "the hotel's information: integer edits as whole numbers (0 when not a number)"},
    {"2001 Hotel", "//edtSmokingRooms", "the hotel's information: integer edits as whole numbers (0 when not a number)"},
    {"2001 Company", "/Supplier Info/edtYearOfFoundation",
     "the supplier profile: the two integers (0 when not numbers)"},
    {"2001 Company", "/Supplier Info/edtTotalNumberOfEmployees",
     "the supplier profile: the two integers (0 when not numbers)"},
    {"6003 Room", "/Room Price/edtPriceValidPeople1", "PriceValidPeople1: the integer value, 0 when not a number"},
    {"6003 Room", "/Room Price/edtPrice1", "the prices: decimal numbers, 0 when not a number"},
    {"6003 Room", "/Room Price/edtPrice2", "the prices: decimal numbers, 0 when not a number"},
    {"6003 Room", "/Room Price/edtPriceAdd1", "the prices for an additional person: decimal numbers, 0 when not a number"},
    {"6003 Room", "/Room Price/edtPriceAdd2", "the prices for an additional person: decimal numbers, 0 when not a number"},
    {"6003 Room", "/Room Price/edtPriceExt1", "the extras: decimal numbers, 0 when not a number"},
    {"6003 Room", "/Room Price/edtPriceExt2", "the extras: decimal numbers, 0 when not a number"},
};

const TZeroRule* ZeroRule(const std::string& key)
{
    for (const TZeroRule& rule : kEmptyIsZero)
        if (key.starts_with(rule.itemType) && key.ends_with(rule.field))
            return &rule;
    return nullptr;
}

// Fields that keep only some characters of what is typed, by design: their text is written as
// the program formats it (an alternative file name keeps the characters a file name may have).
const std::vector<std::string> kFilteredFields = {"/edtAltFileName"};

// Fields that show and keep small letters in capitals, by design (a product's code): the item
// type and the field.
const std::vector<std::pair<std::string, std::string>> kCapitalsFields = {{"4002 Product/", "/edtCode"}};

bool Contains(const std::string& key, const std::string& part) { return key.find(part) != std::string::npos; }

// The number a text holds, read as the fields write one ("1 234,50 EUR"); nothing when none.
std::optional<double> NumberIn(QString text)
{
    text.remove(QChar(0xA0));
    text.remove(' ');
    text.remove('\'');
    text.replace(',', '.');
    static const QRegularExpression notNumber("[^-0-9.]");
    text.remove(notNumber);
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool IsZero(const QString& text)
{
    const auto number = NumberIn(text);
    return number && *number == 0;
}

// A field that shows "none" for an empty value: "(no minimum)".
bool ShowsNone(const QString& text) { return text.startsWith("(no "); }

// Whether Stored is Value as the field keeps it: the same text, the same number, or the none
// or the date the field shows for an empty value.
bool KeptAs(const TFieldTry& t, const QString& value, const QString& stored)
{
    if (stored == value)
        return true;
    if ((t.kind == TKind::Number || t.kind == TKind::Date) && !value.trimmed().isEmpty() && SameNumber(value, stored))
        return true;
    if (!value.trimmed().isEmpty())
        return false;
    // Nothing typed: a date field is never empty, and a count may show its none.
    return (t.kind == TKind::Date || (t.kind == TKind::Number && ShowsNone(stored))) && stored == t.shown;
}

std::string Quoted(const QString& text, int length = 40)
{
    return "\"" + text.left(length).toStdString() + (text.size() > length ? "…" : "") + "\"";
}

}  // namespace

bool SameNumber(const QString& a, const QString& b)
{
    const auto x = NumberIn(a);
    const auto y = NumberIn(b);
    return x && y && *x == *y;
}

TJudgement JudgeField(const TFieldTry& t, const QString& stored)
{
    TJudgement j;
    if (KeptAs(t, t.typed, stored)) {
        j.outcome = stored == t.typed ? "kept" : "kept as " + Quoted(stored);
        return j;
    }
    // A value the field's rule stores as 0.
    const bool noNumber = !NumberIn(t.typed) && (t.kind == TKind::Number || t.typed.trimmed().isEmpty());
    if (t.kind != TKind::Choice && noNumber && IsZero(stored) && t.note.isEmpty()) {
        if (const TZeroRule* rule = ZeroRule(t.key)) {
            j.outcome = "kept as 0, the field's rule: " + std::string(rule->reason);
            return j;
        }
        j.fault = true;
        j.outcome = std::string(t.typed.trimmed().isEmpty() ? "emptied" : "a text that is no number") +
                    ", stored as " + Quoted(stored) + " without a word (it held " + Quoted(t.before) + ")";
        return j;
    }
    if (std::any_of(kFilteredFields.begin(), kFilteredFields.end(),
                    [&](const std::string& f) { return Contains(t.key, f); }) &&
        stored == t.shown) {
        j.outcome = "kept as the field filters it: " + Quoted(stored);
        return j;
    }
    if (std::any_of(kCapitalsFields.begin(), kCapitalsFields.end(),
                    [&](const auto& f) { return Contains(t.key, f.first) && Contains(t.key, f.second); }) &&
        t.shown == t.typed.toUpper() && stored == t.shown) {
        j.outcome = "kept in capitals, as the field writes it";
        return j;
    }
    if (!t.note.isEmpty()) {
        // A refused value leaves what was stored, or what the field kept and showed with its note.
        const bool asShown = KeptAs(t, t.shown, stored) ||
                             (t.shown.trimmed().isEmpty() && IsZero(stored) && ZeroRule(t.key) != nullptr);
        if (stored == t.before || asShown) {
            j.outcome = "refused with a note: " + t.note.left(120).toStdString();
            return j;
        }
        j.fault = true;
        j.outcome = "refused with a note (" + t.note.left(80).toStdString() + "), yet stored " + Quoted(stored) +
                    " (" + std::to_string(stored.size()) + " characters): neither what it held, " + Quoted(t.before) +
                    ", nor what it showed, " + Quoted(t.shown) + " (" + std::to_string(t.shown.size()) + " characters)";
        return j;
    }
    j.fault = true;
    if (t.shown != t.typed) {
        j.outcome = "changed while typed, without a word: showed " + Quoted(t.shown) + " (" +
                    std::to_string(t.shown.size()) + " characters), stored " + Quoted(stored);
    } else if (!stored.isEmpty() && t.typed.startsWith(stored)) {
        j.outcome = "cut to " + std::to_string(stored.size()) + " characters at the save";
    } else {
        j.outcome = "stored " + Quoted(stored, 60) + " without a word";
    }
    return j;
}

// ---- the catalog's rows ------------------------------------------------------------------

namespace {

// A value kept per language (not one for every language, "XXX", nor a table without one).
bool IsOneLanguage(const TCatalogValue& v) { return !v.lang.empty() && v.lang != "XXX"; }

}  // namespace

std::vector<TCatalogChange> Changes(const TCatalogRows& before, const TCatalogRows& after)
{
    std::vector<TCatalogChange> changes;
    std::vector<TCatalogChange> gone;
    std::vector<TCatalogChange> written;
    for (const auto& [key, was] : before) {
        const auto now = after.find(key);
        if (now == after.end())
            gone.push_back({key, was, was.text, std::nullopt, {}});
        else if (now->second.text != was.text)
            changes.push_back({key, now->second, was.text, now->second.text, {}});
    }
    for (const auto& [key, now] : after)
        if (!before.count(key))
            written.push_back({key, now, std::nullopt, now.text, {}});
    // The place of a value but for its object's instance id.
    const auto place = [](const TCatalogValue& v) {
        return std::tuple(v.table, v.column, v.itemId, v.classId, v.memberId, v.lang, v.indexId);
    };
    for (TCatalogChange& g : gone) {
        const auto same = std::find_if(written.begin(), written.end(), [&](const TCatalogChange& w) {
            return w.row.classId != 0 && place(w.row) == place(g.row) && w.row.instanceId != g.row.instanceId;
        });
        if (same == written.end()) {
            changes.push_back(std::move(g));
            continue;
        }
        if (*same->after != *g.before)
            changes.push_back({same->key, same->row, g.before, same->after, {}});
        written.erase(same);
    }
    for (TCatalogChange& w : written)
        changes.push_back(std::move(w));
    // The texts of each value in the languages before the save, to know a text copied from one
    // language into another.
    const auto placeOfLanguages = [](const TCatalogValue& v) {
        return std::tuple(v.table, v.column, v.itemId, v.classId, v.memberId, v.instanceId, v.indexId);
    };
    std::map<decltype(placeOfLanguages(TCatalogValue{})), std::vector<const TCatalogValue*>> languages;
    for (const auto& [key, was] : before)
        if (IsOneLanguage(was) && (was.table == "CStrings" || was.table == "CText"))
            languages[placeOfLanguages(was)].push_back(&was);
    for (TCatalogChange& change : changes) {
        if (!change.after || !IsOneLanguage(change.row) || QString::fromStdString(*change.after).trimmed().size() < 2)
            continue;
        const auto others = languages.find(placeOfLanguages(change.row));
        if (others == languages.end())
            continue;
        for (const TCatalogValue* other : others->second)
            if (other->lang != change.row.lang && other->text == *change.after) {
                change.copiedFrom = other->lang;
                break;
            }
    }
    return changes;
}

std::string Bookkeeping(const TCatalogValue& row)
{
    // Tables the program keeps by itself: its log, its counters, the sizes and the
    // synchronisation's records, the tombstones of deleted items (the item's own rows say
    // what went).
    static const std::map<std::string, std::string> tables = {
        {"LocalLog", "the catalog's log"},
        {"LocalSequences", "a counter of ids"},
        {"ItemSizes", "an item's size"},
        {"SyncItems", "the synchronisation's record"},
        {"HostDeletedItems", "the synchronisation's record"},
        {"DeletedItems", "a deleted item's tombstone"},
    };
    if (auto table = tables.find(row.table); table != tables.end())
        return table->second;
    // The item's row: its date of change, its published flag, its place among its siblings.
    static const std::map<std::string, std::string> itemColumns = {
        {"DateModified", "the item's date of change"},
        {"IsSynchronized", "the item's published flag"},
        {"OrderNum", "the item's order number"},
    };
    if (row.table == "Items")
        if (auto column = itemColumns.find(row.column); column != itemColumns.end())
            return column->second;
    // The validation flags an item is saved with (they colour its node in the tree).
    if (row.table == "Items" && row.column == "UserPriority")
        return "the item's validation flags";
    // The mark of a style item changed by the user (an update of the styles leaves it alone).
    if (row.classId == 505 && row.memberId == 3)
        return "the style item's mark of a change by the user";
    return {};
}

namespace {

// A date of the catalog ("date 46460", days since 30 December 1899) as a field may show it.
bool ShowsDate(const QString& value, const QString& field)
{
    if (!value.startsWith("date "))
        return false;
    bool ok = false;
    const double days = value.mid(5).toDouble(&ok);
    if (!ok)
        return false;
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    for (const char* format : {"dd/MMM/yyyy", "dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy", "MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd",
                               "d MMMM yyyy", "MMMM d, yyyy", "dd MMM yyyy", "d MMM yyyy", "dd.MM.yy"})
        if (field.contains(date.toString(format)))
            return true;
    return false;
}

// A value of the catalog as a field shows it: the same text, the same number, a ticked or an
// unticked box, none (an absent row, an empty text, 0, no date) for an empty field.
bool Shows(const std::optional<std::string>& value, const QString& field)
{
    const QString shown = field.trimmed();
    const bool none = shown.isEmpty() || IsZero(shown) || ShowsNone(shown) || shown == "unchecked" || shown == "Unknown";
    if (!value)
        return none;
    const QString text = QString::fromStdString(*value);
    if (text == field || text.trimmed() == shown)
        return true;
    if (text.trimmed().isEmpty() || text == "(null)")
        return none;
    if (shown == "checked")
        return text == "1" || text == "-1" || text == "true";
    if (shown == "unchecked")
        return text == "0" || text == "false";
    if (text.startsWith("date "))
        return ShowsDate(text, shown) || (text == "date 0" && none);
    return SameNumber(text, shown) && !shown.contains(QRegularExpression("[A-Za-z]{4,}"));
}

bool EmptyLike(const std::optional<std::string>& value)
{
    if (!value)
        return true;
    const QString text = QString::fromStdString(*value).trimmed();
    return text.isEmpty() || text == "(null)" || text == "0" || text == "false";
}

// A list or a box that shows no choice: no entry, an empty one, "(none)", unticked.
bool ShowsNoChoice(const QString& choice)
{
    static const QRegularExpression noEntry("^\\[-1\\]|^\\[\\d+\\] *$|\\((none|not specified)\\)", QRegularExpression::CaseInsensitiveOption);
    return choice.trimmed().isEmpty() || choice == "unchecked" || noEntry.match(choice).hasMatch();
}

bool MadeOfFields(const std::optional<std::string>& value, const std::vector<TFieldEdit>& fields,
                  std::vector<QString> parts)
{
    if (!value)
        return false;
    for (const TFieldEdit& f : fields)
        if (f.kind != TKind::Choice)
            parts.push_back(f.after);
    return MadeOf(QString::fromStdString(*value), parts);
}

}  // namespace

bool MadeOf(const QString& value, std::vector<QString> parts)
{
    if (value.isEmpty())
        return false;
    QString rest = value;
    for (QString& part : parts)
        part = part.trimmed();
    std::erase_if(parts, [](const QString& part) { return part.size() < 2; });
    std::sort(parts.begin(), parts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    bool used = false;
    for (const QString& part : parts)
        if (rest.contains(part)) {
            rest.replace(part, " ");
            used = true;
        }
    static const QRegularExpression between("^[\\s()\\[\\],;:/-]*$");
    return used && between.match(rest).hasMatch();
}

namespace {

bool IsTextTable(const std::string& table) { return table == "CStrings" || table == "CText"; }

}  // namespace

std::string Describe(const TCatalogValue& row)
{
    std::string text = row.table + " item " + std::to_string(row.itemId);
    if (row.classId)
        text += " class " + std::to_string(row.classId) + " member " + std::to_string(row.memberId);
    if (!row.lang.empty())
        text += " " + row.lang;
    if (row.column != "" && !IsTextTable(row.table) && row.table != "CNumbers" && row.table != "CDates")
        text += " " + row.column;
    return text;
}

TJudgement JudgeChange(const TCatalogChange& change, const TSaveIntent& intent,
                       const std::set<std::string>& catalogLanguages)
{
    TJudgement j;
    const auto text = [](const std::optional<std::string>& v) {
        return v ? Quoted(QString::fromStdString(*v), 60) : std::string("(none)");
    };
    const std::string what = Describe(change.row) + ": " + text(change.before) + " -> " + text(change.after);
    if (const std::string reason = Bookkeeping(change.row); !reason.empty()) {
        j.outcome = "bookkeeping (" + reason + "): " + what;
        return j;
    }
    // An object or an item made, or an object removed: its values say what it holds.
    if (change.row.table == "CObjectInstances" && (!change.before || !change.after)) {
        j.outcome = std::string(change.before ? "an object removed: " : "an object made: ") + what;
        return j;
    }
    if (change.row.table == "Items" && !change.before) {
        j.outcome = "an item made: " + what;
        return j;
    }
    const std::string& lang = change.row.lang;
    const bool anyLanguage = lang.empty() || lang == "XXX";
    std::vector<TFieldEdit> here;  // the fields of the value's language
    for (const TFieldEdit& f : intent.fields)
        if (anyLanguage || f.lang == lang)
            here.push_back(f);
    // A text typed into a field of the save, in any language: no list's code.
    const bool typedText = change.after && QString::fromStdString(*change.after).trimmed().size() >= 2 &&
                           std::any_of(intent.fields.begin(), intent.fields.end(), [&](const TFieldEdit& f) {
                               return f.kind != TKind::Choice && f.after == QString::fromStdString(*change.after);
                           });
    // A field that shows the value now (and showed the one gone, for a row gone).
    for (const TFieldEdit& f : here) {
        bool shows = false;
        if (f.kind == TKind::Choice)
            // A list's entry stands for a code: any value of its language, but a text typed into
            // a field, and a text emptied by a list that shows an entry.
            shows = !typedText &&
                    (!(IsTextTable(change.row.table) && EmptyLike(change.after) && !EmptyLike(change.before)) ||
                     ShowsNoChoice(f.after));
        else if (change.after)
            shows = Shows(change.after, f.after);
        else
            // A row gone with a field emptied in its language.
            shows = Shows(std::nullopt, f.after) && !Shows(std::nullopt, f.before);
        if (shows) {
            j.outcome = "the field typed: " + f.key + ": " + what;
            return j;
        }
    }
    // A text another language held, stored into this one though no field typed in it shows it:
    // a fallback shown and stored as if typed.
    if (!change.copiedFrom.empty()) {
        j.fault = true;
        j.outcome = "the " + change.copiedFrom + " text stored into " + lang + ", a language it was not typed in: " + what;
        return j;
    }
    // The id of an object the save made, listed in its owner (a product's combinations).
    if (change.row.table == "CNumbers" && change.after &&
        intent.madeInstances.count(static_cast<int>(QString::fromStdString(*change.after).toDouble()))) {
        j.outcome = "the id of an object made: " + what;
        return j;
    }
    if (change.after && MadeOfFields(change.after, here, intent.shown)) {
        j.outcome = "made of the fields typed: " + what;
        return j;
    }
    // A row written with what a field showed already, or with none, or a number or a flag of a
    // group stored whole beside a field typed in its language: nothing the user sees changed.
    if (!change.before &&
        (EmptyLike(change.after) ||
         std::any_of(intent.shown.begin(), intent.shown.end(),
                     [&](const QString& s) { return !s.trimmed().isEmpty() && Shows(change.after, s); }) ||
         (change.row.table == "CNumbers" && !here.empty()))) {
        j.outcome = "written as shown: " + what;
        return j;
    }
    if (!change.after && EmptyLike(change.before)) {
        j.outcome = "a row of none gone: " + what;
        return j;
    }
    // A value of a language the catalog does not have (a new catalog's first pages are shipped
    // with their names in many languages, for the language Initial Settings may give it) is not
    // kept by a save: an object holds the catalog's languages only.
    if (!change.after && !anyLanguage && !catalogLanguages.empty() && !catalogLanguages.count(lang)) {
        j.outcome = "a value of a language the catalog does not have, which a save does not keep: " + what;
        return j;
    }
    j.fault = true;
    if (here.empty() && !anyLanguage)
        j.outcome = "written into " + lang + ", a language nothing was typed in: " + what;
    else if (!change.after)
        j.outcome = "a row gone: " + what;
    else if (!change.before)
        j.outcome = "a value written that no field took: " + what;
    else
        j.outcome = "a value overwritten that no field took: " + what;
    return j;
}

}  // namespace crawl
