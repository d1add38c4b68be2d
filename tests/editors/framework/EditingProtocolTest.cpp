// The editing protocol over a real catalog, with frames that edit the
// item's name through a text held in memory: opening builds the editors of
// the item (frames made when their tab shows), Save stores every edit in
// one commit, Cancel leaves the database as it was, a preview sees unsaved
// values without keeping the write lock, a refused save commits nothing and
// keeps the edits, and leaving asks.
#include "EditingFixture.h"
#include "../QtTestApplication.h"

#include "common/WellKnownIds.h"
#include "editors/framework/FrameClass.h"
#include "gui/MainWindowMessages.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/framework/TolvexFrameEditor.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/TolvexUIEditor.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/ObjectCollection.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A frame whose one control is a text: the item's name in the content language.
class TNameFrame : public TTolvexFrameEditor {
public:
    // Each frame adds itself to Made when it is built. Frames are built only when their tab is
    // first shown, so the size of Made counts the tabs shown so far, in the order they were shown.
    explicit TNameFrame(TFrameSite&) { Made.push_back(this); }
    // Removes the frame from Made when the editor that owns it goes away. Resetting editor_
    // between cases therefore leaves no stale pointers, and the next Open's frame becomes Frame(0)
    // again.
    ~TNameFrame() override { std::erase(Made, this); }

    // Reads the name from the objects in the current content language. Loads counts every call, so
    // tests can tell whether a Cancel, a tab change or a data-changed notice reloaded the frame.
    void LoadFromObjects(bool) override
    {
        TrackChanges = false;
        ++Loads;
        TAbstractCObject* names = GetObject("CommonNames");
        // With no CommonNames object the text is empty, which Save then refuses.
        Text = names ? names->GetLangString("ItemName", ContentLangCode(), 0) : "";
        TrackChanges = true;
    }
    // Writes Text back into the objects under the current content language. When the language
    // changes, this is what stores the edit into the language being left.
    void StoreToObjects(bool) override
    {
        if (TAbstractCObject* names = GetObject("CommonNames"))
            names->SetLangString("ItemName", ContentLangCode(), Text, 0);
    }
    // Counts every call, then refuses an empty name. It marks Text as the invalid control, which
    // the panel is expected to reveal. It returns false without calling the base Save, so this
    // frame stores nothing.
    bool Save() override
    {
        ++Saves;
        if (Text.empty()) {
            GetUIEditor()->SetInvalidControl(&Text);
            return false;
        }
        return TTolvexFrameEditor::Save();
    }
    // A stuck frame refuses to let its tab be left, so ActivatePage fails and the shown tab stays.
    bool CanLeaveTab() override { return !Stuck; }
    // Stands in for the user typing: it changes Text and marks the frame modified. Tests see this
    // through Context()->IsModified() and through the host's Save and Cancel states.
    void Type(const std::string& text)
    {
        Text = text;
        SetModified();
    }
    using TTolvexFrameEditor::WatchChangeKind;
    // Sets the kind first, then requests the notice. The Cancel test counts WM_OBJECT_CHANGED
    // posts whose LParam equals this kind.
    void NoticeAfterSaves(int kind)
    {
        SaveNoticeKind = kind;
        RequestSaveNotice();
    }

    // Stands in for the frame's control. Its address is the identity handed to SetInvalidControl
    // and compared with Panel().Revealed.
    std::string Text;
    int Loads = 0;
    int Saves = 0;
    bool Stuck = false;
    // Shared by every editor in the process, in creation order. Index 0 is the frame of the first
    // tab shown.
    static inline std::vector<TNameFrame*> Made;
};

// One frame class object serves both tabs, so each tab builds its own TNameFrame when it is shown.
const TFrameClassOf<TNameFrame> kNameFrame("", "TNameFrame");

// Two tabs over the same frame class.
class TNamesEditor : public TTolvexUIEditor {
public:
    using TTolvexUIEditor::TTolvexUIEditor;
    // Both tabs write the same name member. The second tab's frame exists only after that tab is
    // activated.
    void CreatePages() override
    {
        AddTab("Name", "Names-first", &kNameFrame);
        AddTab("Again", "Names-second", &kNameFrame);
    }
};

// The same two tabs as views of one value: only the shown tab counts.
class TOneValueEditor : public TNamesEditor {
public:
    TOneValueEditor(const std::string& name, const std::string& params) : TNamesEditor(name, params)
    {
        // With ActiveTabOnly set, the tests expect that leaving a tab stores it and that a save
        // saves the shown tab alone.
        ActiveTabOnly = true;
    }
};

// These names are what Open's editorName and the action string's EditorType refer to.
void RegisterNames(TInternalPluginsManager& registry)
{
    registry.RegisterPluginClass("TestNames", pkItemEditor, [](const std::string& name, const std::string& params) {
        return std::unique_ptr<TAbstractPluginClass>(new TNamesEditor(name, params));
    });
    registry.RegisterPluginClass("TestOneValue", pkItemEditor, [](const std::string& name, const std::string& params) {
        return std::unique_ptr<TAbstractPluginClass>(new TOneValueEditor(name, params));
    });
}

class EditingProtocolTest : public ::testing::Test {
protected:
    // The fixture is given RegisterNames so that both test editors can be found by name when an
    // item is opened.
    EditingProtocolTest() : fixture_(RegisterNames) {}

    // Replaces any earlier editor, which destroys its frames, and marks the new one as the main
    // editor. It looks up the item's type through the main connection and expects the open to
    // succeed.
    TTolvexItemEditor& Open(int itemId = kHomePageItemId, const std::string& editorName = "TestNames")
    {
        editor_ = std::make_unique<TTolvexItemEditor>(fixture_.Services(), &fixture_.Panel());
        editor_->SetMainEditor(true);
        const int type = Data().GetItemDescription(itemId, "shop", MainConnection()).ItemType;
        EXPECT_TRUE(editor_->OpenItemWithEditor(itemId, itemId, type, editorName, "", nullptr));
        return *editor_;
    }
    TCatalogData& Data() { return fixture_.Data(); }
    // Tests write through this connection while edits are unsaved. A write that had to wait for
    // the editor's lock would show up here.
    TAbstractDBConnection& MainConnection() { return Data().GetConnectionFactory().GetConnection(); }
    // The stored name of the default language (class 1, member 1).
    std::string StoredName(int itemId = kHomePageItemId)
    {
        TQueryGuard query(MainConnection());
        query->SetSQL("SELECT StringValue FROM CStrings WHERE CatalogCode = 'shop' AND ItemId = :ItemId"
                      " AND ClassId = 1 AND MemberId = 1 AND LangCode = :LangCode");
        query->SetParam("ItemId", itemId);
        query->SetParam("LangCode", Data().GetDefaultLangCode());
        TAbstractRecordset& rows = query->Open(true);
        std::string name = rows.Eof() ? std::string() : FieldText(rows, "StringValue");
        query->Close();
        return name;
    }
    // at() throws when the frame was never made, so a test fails instead of reading past the end.
    TNameFrame& Frame(std::size_t index = 0) { return *TNameFrame::Made.at(index); }
    TEditorTestPages& Pages() { return *fixture_.Panel().FakePages(); }

    TEditingFixture fixture_;
    std::unique_ptr<TTolvexItemEditor> editor_;
};

TEST_F(EditingProtocolTest, OpeningMakesOnlyTheShownTabsFrameLoadedAndUnmodified)
{
    // An empty OpenError means the fixture's catalog opened before the editor is tried.
    ASSERT_EQ(fixture_.OpenError, "");
    Open();
    ASSERT_EQ(Pages().Captions, (std::vector<std::string>{"Name", "Again"}));
    ASSERT_EQ(TNameFrame::Made.size(), 1u) << "the second tab was never shown";
    EXPECT_EQ(Frame().Text, "Home");
    EXPECT_FALSE(editor_->Context()->IsModified());
    // Save stays disabled until something is modified.
    EXPECT_FALSE(fixture_.Host().SaveEnabled);

    Frame().Type("Welcome");
    EXPECT_TRUE(editor_->Context()->IsModified());
    EXPECT_TRUE(fixture_.Host().SaveEnabled);
    EXPECT_TRUE(fixture_.Host().CancelEnabled);
}

TEST_F(EditingProtocolTest, UnsavedEditsNeverBlockOtherWritersAndSaveCommitsThem)
{
    Open();
    Frame().Type("Welcome");
    // While the user works, the main connection writes freely.
    Data().SetCatalogProperty(707, "x", MainConnection());
    EXPECT_NE(StoredName(), "Welcome");

    ASSERT_TRUE(editor_->Save());
    EXPECT_EQ(StoredName(), "Welcome");
    EXPECT_FALSE(editor_->Context()->IsModified());
    // Saved and committed: the lock is free again.
    Data().SetCatalogProperty(707, "y", MainConnection());
}

TEST_F(EditingProtocolTest, CancelLeavesTheDatabaseAndReloadsTheFrame)
{
    const std::string before = StoredName();
    Open();
    Frame().Type("Changed");
    editor_->Cancel(true);
    EXPECT_EQ(StoredName(), before);
    EXPECT_EQ(Frame().Text, "Home");
    EXPECT_FALSE(editor_->Context()->IsModified());
    // Cancel is expected to hand the shell a CancelAction as its last action.
    EXPECT_EQ(fixture_.Shell().Actions.back(), "Action=CancelAction");
}

TEST_F(EditingProtocolTest, PreviewSeesUnsavedValuesThenGivesTheLockBack)
{
    Open();
    Frame().Type("Preview me");
    std::string seen;
    // The callback gets a connection on which the unsaved values can be read. The call returns
    // true when that run succeeded.
    ASSERT_TRUE(editor_->Context()->WithUnsavedValues([&](TAbstractDBConnection& connection) {
        TQueryGuard query(connection);
        query->SetSQL("SELECT StringValue FROM CStrings WHERE CatalogCode = 'shop' AND ItemId = 100001"
                      " AND ClassId = 1 AND MemberId = 1 AND LangCode = :LangCode");
        query->SetParam("LangCode", Data().GetDefaultLangCode());
        TAbstractRecordset& rows = query->Open(true);
        seen = rows.Eof() ? std::string() : FieldText(rows, "StringValue");
        query->Close();
    }));
    EXPECT_EQ(seen, "Preview me");
    EXPECT_NE(StoredName(), "Preview me") << "nothing is committed by a preview";
    Data().SetCatalogProperty(707, "z", MainConnection());  // the lock is free

    // The objects kept the change: the save writes it although the preview's writes were undone.
    ASSERT_TRUE(editor_->Save());
    EXPECT_EQ(StoredName(), "Preview me");
}

TEST_F(EditingProtocolTest, RefusedSaveCommitsNothingKeepsEditsAndRevealsTheField)
{
    Open();
    // Showing the second tab builds its frame, which becomes Frame(1).
    ASSERT_TRUE(Pages().ActivatePage(1));
    ASSERT_EQ(TNameFrame::Made.size(), 2u);
    Frame(1).Type("Second tab name");
    Frame(0).Type("");  // refuses
    EXPECT_FALSE(editor_->Save());
    // The refusing frame's Text is the field the panel revealed.
    EXPECT_EQ(fixture_.Panel().Revealed, &Frame(0).Text);
    EXPECT_TRUE(editor_->Context()->IsModified());
    Data().SetCatalogProperty(707, "free", MainConnection());  // nothing left locked

    Frame(0).Type("Fixed");
    ASSERT_TRUE(editor_->Save());
    // Both frames write the same member and the second tab's frame stores last, so the committed
    // name is "Second tab name", not "Fixed".
    EXPECT_EQ(StoredName(), "Second tab name") << "the frames saved in tab order, the second last";
}

TEST_F(EditingProtocolTest, AFrameThatCannotBeLeftKeepsItsTab)
{
    Open();
    Frame().Stuck = true;
    // The refused change keeps page 0 shown and builds no second frame.
    EXPECT_FALSE(Pages().ActivatePage(1));
    EXPECT_EQ(Pages().ActivePage(), 0);
    EXPECT_EQ(TNameFrame::Made.size(), 1u);
}

TEST_F(EditingProtocolTest, LeavingAModifiedItemAsks)
{
    // Each case holds the answer queued for the question, the result CloseQuery should give,
    // whether the typed name gets committed, and the text typed.
    struct TCase {
        int answer;
        int expected;
        bool saved;
        const char* typed;
    };
    // Yes saves and closes (1); No discards and closes (1); Cancel keeps the edit and stays open
    // (0).
    for (const TCase& c : {TCase{mrYes, 1, true, "Saved when asked"}, TCase{mrNo, 1, false, "Discarded when asked"},
                           TCase{mrCancel, 0, false, "Kept when asked"}}) {
        SCOPED_TRACE(c.typed);
        // Read again on every round. After the Yes round has stored "Saved when asked", the No and
        // Cancel rounds compare against that name.
        const std::string before = StoredName();
        Open();
        Frame().Type(c.typed);
        fixture_.Gui().QueueAnswer(c.answer);
        EXPECT_EQ(editor_->CloseQuery(true), c.expected);
        EXPECT_EQ(StoredName(), c.saved ? c.typed : before);
        EXPECT_EQ(editor_->Context()->IsModified(), c.answer == mrCancel);
        // After No, the frame is reloaded and shows the stored name. In the other rounds it keeps
        // the typed text.
        EXPECT_EQ(Frame().Text, c.answer == mrNo ? before : c.typed);
        editor_.reset();
    }
    editor_.reset();
    Open();
    // Clears the queued answers and shown questions so that Shown() reflects only this close.
    fixture_.Gui().Clear();
    // An unmodified editor closes (1) without asking anything.
    EXPECT_EQ(editor_->CloseQuery(true), 1);
    EXPECT_TRUE(fixture_.Gui().Shown().empty()) << "nothing to ask about";
}

TEST_F(EditingProtocolTest, OpeningTheOpenItemAgainKeepsItsEdits)
{
    TTolvexItemEditor& editor = Open();
    Frame().Type("Kept");
    const int type = editor.GetItemType();
    // Reopening the open item with the same editor keeps the same frame, so Frame() still shows
    // the typed text.
    ASSERT_TRUE(editor.OpenItemWithEditor(kHomePageItemId, kHomePageItemId, type, "TestNames", "", nullptr));
    EXPECT_EQ(Frame().Text, "Kept");
    EXPECT_TRUE(editor.Context()->IsModified());
}

TEST_F(EditingProtocolTest, DataChangedNoticeReloadsWatchingFramesKeepingTheirEdits)
{
    Open();
    // Only notices of kind 1003 reload this frame; kind 5 is ignored.
    Frame().WatchChangeKind(1003);
    const int loads = Frame().Loads;
    editor_->NotifyDataChanged(0, 5);
    EXPECT_EQ(Frame().Loads, loads) << "an unwatched kind";
    Frame().Type("Unsaved");
    editor_->NotifyDataChanged(0, 1003);
    EXPECT_EQ(Frame().Loads, loads + 1);
    // LoadFromObjects reads from the objects, so "Unsaved" surviving the reload means the edit
    // reached the objects before it.
    EXPECT_EQ(Frame().Text, "Unsaved");
}

TEST_F(EditingProtocolTest, LanguageChangeStoresIntoTheLanguageLeftAndShowsTheNewOne)
{
    Open();
    Frame().Type("English name");
    const std::string first = Data().GetDefaultLangCode();
    // Gives the context the host, whose LanguagePanelRepaints counts the language panel redraws.
    editor_->Context()->SetContainerForm(&fixture_.Host());
    // Switching to DE stores the English text into the default language, then loads the frame for
    // DE.
    editor_->Context()->SetCurrentLangCode("DE");
    EXPECT_EQ(Frame().ContentLangCode(), "DE");
    EXPECT_EQ(fixture_.Host().LanguagePanelRepaints, 1);
    Frame().Type("Deutscher Name");
    // Switching back stores the German text and loads the English one again.
    editor_->Context()->SetCurrentLangCode(first);
    EXPECT_EQ(Frame().Text, "English name");
    // Both languages are held in the edited objects, not committed to the database.
    TAbstractCObject* names = editor_->Context()->GetObjectCollection().GetObject(kHomePageItemId, "CommonNames");
    EXPECT_EQ(names->GetLangString("ItemName", first, 0), "English name");
    EXPECT_EQ(names->GetLangString("ItemName", "DE", 0), "Deutscher Name");
}

TEST_F(EditingProtocolTest, SavedItemGetsItsValidationFlagsAndTheNotice)
{
    Open();
    Frame().Type("Named");
    ASSERT_TRUE(editor_->Save());
    // The save writes the context's user priority into the item's description, and the host
    // receives the same value as its notice flags.
    EXPECT_EQ(Data().GetItemDescription(kHomePageItemId, "shop", MainConnection()).UserPriority,
              editor_->Context()->GetUserPriority());
    EXPECT_EQ(fixture_.Host().NoticeFlags, editor_->Context()->GetUserPriority());
}

}  // namespace

namespace {

TEST_F(EditingProtocolTest, ANewItemIsThereAtOnceAndCancelTakesItAwayAgain)
{
    EnsureQtApplication();  // the way back is posted from the event loop
    Open();
    const int homeType = editor_->GetItemType();
    // Records the home page as the item to go back to when the new item is cancelled.
    editor_->PrepareOpen(kHomePageItemId, 0, "", "");
    // Opening with these ids creates a new item of the home page's type. It is given a positive
    // tree id at once.
    ASSERT_TRUE(editor_->OpenItemWithEditor(-2, -2, homeType, "TestNames", "", nullptr));
    const int created = editor_->GetTreeItemId();
    ASSERT_GT(created, 0);
    EXPECT_TRUE(editor_->Context()->IsNewItem());
    EXPECT_TRUE(editor_->Context()->IsModified()) << "a new item starts modified";
    EXPECT_TRUE(fixture_.Root().Catalog().ItemExists(created, "shop", MainConnection())) << "the trees can show it";
    Data().SetCatalogProperty(707, "free", MainConnection());  // and nothing holds the lock

    // Cancelling a new item deletes it from the catalog.
    editor_->Cancel(true);
    EXPECT_FALSE(fixture_.Root().Catalog().ItemExists(created, "shop", MainConnection()));
    // The way back is posted once the caller has returned.
    const auto& posts = fixture_.Shell().Posts;
    // Looks for a WM_EDIT_ITEM post whose WParam is the home page.
    const auto wentBack = [&posts] {
        return std::any_of(posts.begin(), posts.end(), [](const auto& post) {
            return post.Message == WM_EDIT_ITEM && post.WParam == kHomePageItemId;
        });
    };
    // Pumps events in 50 ms slices for at most 60 s, until the post appears or time runs out.
    for (QDeadlineTimer ceiling(60000); !wentBack() && !ceiling.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(wentBack()) << "back to the item open before";
}

}  // namespace

namespace {

TEST_F(EditingProtocolTest, CatalogOptionsSetInTheEditorAreWrittenWithTheSave)
{
    Open();
    TItemEditingContext& context = *editor_->Context();
    // The option lives in the context until a save and is not yet in the catalog.
    context.SetCatalogOption(706, "EUR");
    EXPECT_EQ(context.GetCatalogOption(706), "EUR");
    EXPECT_NE(Data().GetCatalogProperty(706, MainConnection()), "EUR");
    Data().SetCatalogProperty(709, "no", MainConnection());  // nothing holds the lock
    // CancelChanges drops the unsaved option.
    context.CancelChanges();
    EXPECT_NE(context.GetCatalogOption(706), "EUR");

    context.SetCatalogOption(706, "CHF");
    // The option was set without typing in any frame, so the context is marked modified before the
    // save.
    context.SetModified(true);
    ASSERT_TRUE(editor_->Save());
    EXPECT_EQ(Data().GetCatalogProperty(706, MainConnection()), "CHF");
}

TEST_F(EditingProtocolTest, AWriteDeferredAgainUnderItsKeyReplacesTheEarlierOneUntilASaveCommitsIt)
{
    Open();
    TItemEditingContext& context = *editor_->Context();
    std::vector<std::string> applied;
    // Each deferred write records its value in applied and sets property 708 on the connection it
    // is given.
    auto defer = [&](const std::string& key, const std::string& value) {
        context.DeferUntilSave(key, [&applied, value, this](TAbstractDBConnection& connection) {
            applied.push_back(value);
            Data().SetCatalogProperty(708, value, connection);
        });
    };
    const std::string before = Data().GetCatalogProperty(708, MainConnection());
    defer("Visible:1", "first");
    defer("", "unkeyed");
    // This replaces the "first" write under the same key, and it runs after the unkeyed one,
    // giving the order unkeyed, second.
    defer("Visible:1", "second");
    // A preview applies them and undoes them; they wait for the save.
    ASSERT_TRUE(context.WithUnsavedValues([](TAbstractDBConnection&) {}));
    EXPECT_EQ(applied, (std::vector<std::string>{"unkeyed", "second"})) << "the replaced write goes, the new one comes last";
    EXPECT_EQ(Data().GetCatalogProperty(708, MainConnection()), before);

    // A refused save keeps them too.
    Frame().Type("");
    // The empty name refuses the save; the deferred writes stay queued.
    EXPECT_FALSE(editor_->Save());
    Frame().Type("Saved");
    applied.clear();
    ASSERT_TRUE(editor_->Save());
    // The same two writes run again, now for real, and are committed.
    EXPECT_EQ(applied, (std::vector<std::string>{"unkeyed", "second"}));
    EXPECT_EQ(Data().GetCatalogProperty(708, MainConnection()), "second");

    // Committed: the next save writes them no more.
    Frame().Type("Again");
    applied.clear();
    ASSERT_TRUE(editor_->Save());
    // No deferred write runs after a successful save.
    EXPECT_TRUE(applied.empty());
}

// Tabs that are views of one value: leaving a tab stores it, the tab shown
// next loads what it wrote, and a save saves the shown tab alone (the other
// is only no longer modified).
TEST_F(EditingProtocolTest, AnEditorOfOneValueStoresTheTabLeftAndSavesOnlyTheShownOne)
{
    // Opens the editor whose two tabs are views of one value.
    Open(kHomePageItemId, "TestOneValue");
    Frame(0).Type("Welcome");
    ASSERT_TRUE(Pages().ActivatePage(1));
    ASSERT_EQ(TNameFrame::Made.size(), 2u);
    // Leaving tab 0 stored "Welcome" into the objects, and the newly shown tab loaded it from
    // there.
    EXPECT_EQ(Frame(1).Text, "Welcome") << "the second tab loads what the first stored";
    Frame(1).Type("Hello");

    ASSERT_TRUE(editor_->Save());
    EXPECT_EQ(StoredName(), "Hello");
    // Only the shown frame's Save was called.
    EXPECT_EQ(Frame(0).Saves, 0);
    EXPECT_EQ(Frame(1).Saves, 1);
    // The hidden frame is no longer modified even though its Save never ran.
    EXPECT_FALSE(Frame(0).IsModified());
    const int loads = Frame(0).Loads;
    ASSERT_TRUE(Pages().ActivatePage(0));
    // Showing tab 0 again reloads it from the objects, picking up "Hello".
    EXPECT_EQ(Frame(0).Loads, loads + 1);
    EXPECT_EQ(Frame(0).Text, "Hello");
}

// Cancel reloads a changed frame once; a second Cancel with nothing changed
// in between does not. A frame that asked for a notice posts it after every
// save until a Cancel.
TEST_F(EditingProtocolTest, CancelReloadsOnceAndASaveNoticeLastsUntilCancel)
{
    Open();
    Frame().Type("Welcome");
    const int loads = Frame().Loads;
    editor_->Cancel(true);
    // The first Cancel reloads the changed frame once and restores "Home".
    EXPECT_EQ(Frame().Loads, loads + 1);
    EXPECT_EQ(Frame().Text, "Home");
    editor_->Cancel(true);
    EXPECT_EQ(Frame().Loads, loads + 1) << "reverted already: no second load";

    // Counts WM_OBJECT_CHANGED posts carrying the kind 1003.
    const auto notices = [this] {
        return std::count_if(fixture_.Shell().Posts.begin(), fixture_.Shell().Posts.end(),
                             [](const TEditorTestShell::TPost& post) {
                                 return post.Message == WM_OBJECT_CHANGED && post.LParam == 1003;
                             });
    };
    Frame().NoticeAfterSaves(1003);
    for (const char* name : {"Welcome", "Hello"}) {
        Frame().Type(name);
        ASSERT_TRUE(editor_->Save());
    }
    // One notice for each of the two saves.
    EXPECT_EQ(notices(), 2);
    editor_->Cancel(true);
    Frame().Type("Again");
    ASSERT_TRUE(editor_->Save());
    EXPECT_EQ(notices(), 2) << "Cancel ended the notices";
}

// An action string that names an editor and its condition: only that editor,
// and only where the condition holds (IsLinked: a place that links to
// another item).
TEST_F(EditingProtocolTest, AnActionStringsEditorShowsAloneAndOnlyWhereItsConditionHolds)
{
    const int type = Data().GetItemDescription(kHomePageItemId, "shop", MainConnection()).ItemType;
    // A second place made for the home page item. The test expects IsLinked to hold there but not
    // at the home page itself.
    const int link = fixture_.Root().Catalog().CreateItem(type, kHomePageItemId, kHomePageItemId, "shop",
                                                          MainConnection(), 0);
    ASSERT_NE(link, 0);
    const std::string action = "Action=MainPageEditor&EditorType=TestNames&EditorCondition=IsLinked";
    struct TCase {
        int place;
        std::size_t editors;
    };
    // At the home page no editor is made; at the linked place, exactly one is.
    for (const TCase& c : {TCase{kHomePageItemId, 0}, TCase{link, 1}}) {
        SCOPED_TRACE(c.place);
        // Starts each round with no frames counted, so the size check sees only this round's
        // frame.
        TNameFrame::Made.clear();
        editor_ = std::make_unique<TTolvexItemEditor>(fixture_.Services(), &fixture_.Panel());
        // The action string, not an editor name, picks the editor and its condition.
        editor_->PrepareOpen(0, 0, action, "");
        ASSERT_TRUE(editor_->OpenItem(c.place, c.place, type, nullptr, 0));
        ASSERT_NE(editor_->Container(), nullptr);
        EXPECT_EQ(editor_->Container()->Editors().size(), c.editors);
        EXPECT_EQ(TNameFrame::Made.size(), c.editors) << "the names editor's first tab shows";
    }
}

}  // namespace
