// The predefined style model on the shipped style catalog of type 1: what
// the lists offer and mark, and what a save writes (only what was changed,
// ids the lists cannot show kept, each id once).
#include "../StyleCatalogFixture.h"

#include "editors/media/styles/PreDefinedStyleModel.h"
#include "common/AsciiText.h"
#include "common/WellKnownIds.h"
#include "storage/TolvexObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TList = TPreDefinedStyleModel::TList;
using TCombo = TPreDefinedStyleModel::TCombo;
using TRow = TPreDefinedStyleModel::TRow;

// The shipped style whose record these tests read, change and write back.
constexpr int kHarbor = 600901;
// Member ids of the style class record, passed to styles.Strings and styles.Numbers to read what a
// save wrote.
constexpr int kIncludeStyles = 1;
constexpr int kDefaultStyles = 2;
constexpr int kMasterTemplateItemId = 3;
constexpr int kColorCssItemId = 4;
constexpr int kBackgrounds = 9;

// Returns the row's index, or -1 when the list lacks the id; the model's setters take row indices,
// not ids.
int RowOf(const TPreDefinedStyleModel& model, TList list, int itemId)
{
    const std::vector<TRow>& rows = model.Rows(list);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ItemId == itemId)
            return static_cast<int>(i);
    return -1;
}

// Keeps list order, so comparing against a vector checks the order as well as the members.
std::vector<int> Ids(const std::vector<TRow>& rows)
{
    std::vector<int> ids;
    for (const TRow& row : rows)
        ids.push_back(row.ItemId);
    return ids;
}

// True only when the id occurs exactly once, so a duplicate written by a save fails as surely as a
// missing id.
bool Has(const std::vector<std::string>& values, int id)
{
    return std::count(values.begin(), values.end(), std::to_string(id)) == 1;
}

class PreDefinedStyleModelTest : public ::testing::Test {
protected:
    // Adds an item of the given type under the parent, then writes its ItemName in 'XXX' through
    // the class-1 object, because the lists sort and show rows by name.
    int AddNamed(int itemType, int parent, const std::string& name)
    {
        const int id = styles.AddItem(itemType, parent);
        std::unique_ptr<TTolvexObject> names =
            styles.Catalog().GetObjectFactory().CreateObjectTyped(id, 1, 0, styles.MainConnection(), styles.Code());
        names->SetLangString("ItemName", "XXX", name, 0);
        names->Save();
        return id;
    }

    TStyleCatalogFixture styles{1};
};

TEST_F(PreDefinedStyleModelTest, ListsTheCatalogsCandidatesMarkedFromTheStyle)
{
    // Two body templates whose names differ in case only in their order, an
    // image flagged as a background with 2, and a template image (type 507).
    const int beta = AddNamed(502, 600002, "beta sheet");
    // Alpha is added after beta, so alpha coming first can only come from sorting, not from
    // insertion order.
    const int alpha = AddNamed(502, 600002, "Alpha sheet");
    const int templateImage = AddNamed(507, 600007, "Template image");
    const int background = AddNamed(301, 3, "Sky");
    styles.Exec("INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                "MemberType, NumberValue) VALUES (:Code, " + std::to_string(background) + ", 5, 1, 7, 'XXX', 0, 104, 2)");

    TPreDefinedStyleModel model(styles.Context(kHarbor));
    model.Load();
    ASSERT_TRUE(model.HasStyle());

    const std::vector<TRow>& items = model.Rows(TList::Items);
    for (const TRow& row : items)
        EXPECT_GT(row.ItemId, 100) << "roots and records below 101 are never offered";
    EXPECT_EQ(RowOf(model, TList::Items, templateImage), -1);
    EXPECT_EQ(RowOf(model, TList::Items, background), -1) << "images are offered on their own tab";
    EXPECT_NE(RowOf(model, TList::Images, background), -1);
    EXPECT_LT(RowOf(model, TList::Items, alpha), RowOf(model, TList::Items, beta)) << "names compared without case";
    // Rows are ordered by type caption compared in lower case; the alpha and beta check covers the
    // order within one caption.
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const TRow& a, const TRow& b) {
        return ascii_text::LowerCase(a.TypeCaption) < ascii_text::LowerCase(b.TypeCaption);
    }));

    // Harbor's stored marks: master 600101 is checked and default, colour sheet 600111 is checked
    // only, and image 600121 is checked.
    const TRow& master = items[RowOf(model, TList::Items, 600101)];
    EXPECT_TRUE(master.Checked);
    EXPECT_TRUE(master.IsDefault);
    const TRow& colour = items[RowOf(model, TList::Items, 600111)];
    EXPECT_TRUE(colour.Checked);
    EXPECT_FALSE(colour.IsDefault);
    EXPECT_TRUE(model.Rows(TList::Images)[RowOf(model, TList::Images, 600121)].Checked);

    // The new image follows the three shipped backgrounds.
    EXPECT_EQ(Ids(model.Rows(TList::Backgrounds)), (std::vector<int>{600121, 600122, 600123, background}));
    EXPECT_EQ(model.Choices(TCombo::Color).front().Value, 0) << "\"(none)\" comes first";
    EXPECT_EQ(model.Selected(TCombo::Master), 600101);
    EXPECT_EQ(model.Choices(TCombo::Master)[model.SelectedIndex(TCombo::Master)].Value, 600101);
    // A load on its own never counts as a change.
    EXPECT_FALSE(model.IsModified());
}

TEST_F(PreDefinedStyleModelTest, ASaveWritesWhatChangedAndKeepsWhatTheListsCannotShow)
{
    // An id no list shows (a root) in both lists, and a master the combo does not list.
    styles.Exec("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                "MemberType, StringValue) VALUES (:Code, 600901, 510, 2, 1, 'XXX', 50, 1, '10'), "
                "(:Code, 600901, 510, 2, 2, 'XXX', 50, 1, '10')");
    // The master member now holds an id that none of the combo's choices carry.
    styles.Exec("UPDATE CNumbers SET NumberValue = 777777 WHERE CatalogCode = :Code AND ItemId = 600901 "
                "AND ClassId = 510 AND MemberId = 3");
    // A snapshot used to check that a list nobody touched is written back exactly as it was.
    const std::vector<std::string> backgroundsBefore = styles.Strings(kHarbor, kStyleClassId, kBackgrounds);

    TPreDefinedStyleModel model(styles.Context(kHarbor));
    model.Load();
    EXPECT_EQ(model.Selected(TCombo::Master), 777777);
    EXPECT_NE(model.SelectedIndex(TCombo::Master), -1) << "a stored id the list lacks still shows";

    // Checked and default: in both lists. Default but not checked: in neither.
    // Unchecked: out of both.
    const int both = RowOf(model, TList::Items, 600113);
    const int defaultOnly = RowOf(model, TList::Items, 600114);
    const int dropped = RowOf(model, TList::Items, 600201);
    // All three rows must exist before they are changed or indexed.
    ASSERT_GE(std::min({both, defaultOnly, dropped}), 0);
    // Checked and made default, so 600113 must land in both the included and the default lists.
    model.SetChecked(TList::Items, both, true);
    model.ToggleDefault(both);
    // Marked default but never checked, so 600114 is expected in neither list.
    model.ToggleDefault(defaultOnly);
    model.SetChecked(TList::Items, dropped, false);
    // Index 0 of the colour choices is "(none)", whose value is 0.
    model.Select(TCombo::Color, 0);  // "(none)"
    ASSERT_TRUE(model.IsModified());
    // Store moves the model's state into the context and Save persists it; both must run before
    // the lists are read back.
    model.Store();
    styles.Save();

    const std::vector<std::string> included = styles.Strings(kHarbor, kStyleClassId, kIncludeStyles);
    const std::vector<std::string> defaults = styles.Strings(kHarbor, kStyleClassId, kDefaultStyles);
    EXPECT_TRUE(Has(included, 600113));
    EXPECT_TRUE(Has(defaults, 600113));
    EXPECT_FALSE(Has(included, 600114));
    EXPECT_FALSE(Has(defaults, 600114));
    EXPECT_FALSE(Has(included, 600201));
    EXPECT_FALSE(Has(defaults, 600201));
    EXPECT_TRUE(Has(included, 10)) << "an id no list shows stays";
    EXPECT_TRUE(Has(defaults, 10));
    EXPECT_TRUE(Has(included, 600101));
    EXPECT_EQ(included.front(), "600101") << "the stored order stays";
    EXPECT_EQ(styles.Numbers(kHarbor, kStyleClassId, kMasterTemplateItemId), std::vector<std::string>{"777777"})
        << "a combo left alone keeps its id";
    const std::vector<std::string> colour = styles.Numbers(kHarbor, kStyleClassId, kColorCssItemId);
    // A save may drop the colour member or write 0; either counts as "(none)".
    EXPECT_TRUE(colour.empty() || colour == std::vector<std::string>{"0"}) << "\"(none)\" stores 0";
    EXPECT_EQ(styles.Strings(kHarbor, kStyleClassId, kBackgrounds), backgroundsBefore) << "an untouched list";

    // Read again, the saved marks show.
    TPreDefinedStyleModel again(styles.Context(kHarbor));
    again.Load();
    // A new model over the same item shows the saved marks, proving Store wrote them where Load
    // reads.
    const TRow& row = again.Rows(TList::Items)[RowOf(again, TList::Items, 600113)];
    EXPECT_TRUE(row.Checked && row.IsDefault);
    EXPECT_EQ(again.Selected(TCombo::Color), 0);
}

TEST_F(PreDefinedStyleModelTest, ToggledBackAndForthWritesNothing)
{
    // The stored include list, to be compared with what is written after a change that was undone.
    const std::vector<std::string> before = styles.Strings(kHarbor, kStyleClassId, kIncludeStyles);
    TPreDefinedStyleModel model(styles.Context(kHarbor));
    model.Load();
    const int row = RowOf(model, TList::Items, 600101);
    model.SetChecked(TList::Items, row, false);
    // Unchecking and then checking again returns the row to its stored state, so the model must
    // not report a change.
    model.SetChecked(TList::Items, row, true);
    EXPECT_FALSE(model.IsModified());
    model.Store();
    styles.Save();
    // Store still runs, and must write the include list back unchanged.
    EXPECT_EQ(styles.Strings(kHarbor, kStyleClassId, kIncludeStyles), before);
}

}  // namespace
