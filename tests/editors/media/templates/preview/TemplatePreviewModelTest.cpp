// The template preview's choices and its links, over recorded services: the
// page a master or body template is shown on, its style from the master
// template's objects, and which links inside the preview work.
#include "editors/media/templates/preview/TemplatePreviewModel.h"

#include "common/WellKnownIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

constexpr int kMaster = 700;
constexpr int kBody = 800;
constexpr int kBodyFolder = 80;

struct TRecorder {
    std::vector<std::string> actions;
    std::vector<std::string> errors;
    std::vector<std::pair<int, int>> generated;  // page item, page number
    bool fails = false;
    // Held back: the answers wait here until the test lets them go.
    bool holdBack = false;
    std::vector<std::function<void()>> pending;
};

// Builds the model's services from fixed answers: folder 80 is the only folder with types using
// it, item 5000 is the only item of a type, and each style value is derived from the master
// template's id, so every expected TChoice below can be worked out by hand.
TTemplatePreviewModel::TServices Services(int itemType, int treeItemId, TRecorder& r)
{
    TTemplatePreviewModel::TServices s;
    s.PreviewHost = "tolvex://preview";
    s.ItemType = itemType;
    s.TreeItemId = treeItemId;
    s.ParentItemId = kBodyFolder;
    s.HomePageId = [] { return kHomePageItemId; };
    // Folder 80 (kBodyFolder, also given as ParentItemId) lists types 4001 and 4002 in that order;
    // any other folder lists none.
    s.ItemTypesUsingBodyFolder = [](int folder) { return folder == kBodyFolder ? std::vector<int>{4001, 4002} : std::vector<int>{}; };
    s.ItemOfType = [](int type) { return type == 4002 ? 5000 : 0; };
    s.ItemTypeOf = [](int item) { return item == kHomePageItemId ? 3 : item == 5000 ? 4002 : 0; };
    // Kind 0 answers 1000 + type and any other kind 2000 + type; for example, type 3 with kind 1
    // gives 2003, and type 4002 with kind 0 gives 5002.
    s.DefaultTemplate = [](int type, int kind) { return kind == 0 ? 1000 + type : 2000 + type; };
    // The style is the master's id plus 1, 2 and 3, so master 5002 yields colour 5003, font 5004
    // and background 5005.
    s.StyleOf = [](int master, int& color, int& font, int& background) {
        color = master + 1;
        font = master + 2;
        background = master + 3;
    };
    s.Generate = [&r](const TTemplatePreviewModel::TChoice& choice, int pageNo, const std::string&,
                      TTemplatePreviewModel::TServices::TDone done) {
        r.generated.emplace_back(choice.PageItem, pageNo);
        const bool fails = r.fails;
        // The answer copies fails and done by value, so a held-back answer still reports the
        // outcome that was set when Generate was called.
        auto answer = [fails, done] { done(!fails, fails ? "Cannot load templates" : "<html/>"); };
        if (r.holdBack)
            r.pending.push_back(answer);
        else
            answer();
    };
    s.PutPage = [](int, int, const std::string&, const std::string&) {};
    // Only page numbers above 1 add a suffix: tree item 800 with page 2 gives "800-2.html", while
    // page 0 or 1 gives "800.html".
    s.PageFileName = [treeItemId](int pageNo) {
        return std::to_string(treeItemId) + (pageNo > 1 ? "-" + std::to_string(pageNo) : "") + ".html";
    };
    s.CurrentLang = [] { return std::string("EN"); };
    // Addresses of the form tolvex://preview/<lang>/<id>[-<page>].html.
    s.ParseUrl = [](const std::string& url) {
        TTemplatePreviewModel::TAddress a;
        const std::string host = "tolvex://preview/";
        // With no '#' or '?', find_first_of returns npos and substr keeps the whole string.
        a.CleanUrl = url.substr(0, url.find_first_of("#?"));
        if (url.compare(0, host.size(), host) != 0)
            return a;
        a.PreviewHost = true;
        const std::string rest = a.CleanUrl.substr(host.size());
        a.Lang = rest.substr(0, rest.find('/'));
        a.FileName = rest.substr(rest.find('/') + 1);
        const std::string base = a.FileName.substr(0, a.FileName.find('.'));
        const std::size_t dash = base.find('-');
        a.ItemId = std::atoi(base.substr(0, dash).c_str());
        // atoi returns 0 on text that is not a number, and a name without a dash has page number
        // 0.
        a.PageNo = dash == std::string::npos ? 0 : std::atoi(base.substr(dash + 1).c_str());
        return a;
    };
    s.QueueAction = [&r](const std::string& action) { r.actions.push_back(action); };
    s.ShowError = [&r](const std::string& message) { r.errors.push_back(message); };
    return s;
}

TEST(TemplatePreviewModel, AMasterShowsOnTheHomePageABodyOnTheFirstItemOfATypeUsingItsFolder)
{
    TRecorder r;
    // Fields are page item, its type, master, body and the three style values. A master template
    // shows on the home page (type 3), with the body template DefaultTemplate(3, 1) = 2003 and its
    // style taken from kMaster.
    EXPECT_EQ(TTemplatePreviewModel(Services(kMasterTemplateType, kMaster, r)).Choose(),
              (TTemplatePreviewModel::TChoice{kHomePageItemId, 3, kMaster, 2003, kMaster + 1, kMaster + 2, kMaster + 3}));
    // 4001 has no item: the first type with one is taken.
    EXPECT_EQ(TTemplatePreviewModel(Services(kBodyTemplateType, kBody, r)).Choose(),
              (TTemplatePreviewModel::TChoice{5000, 4002, 5002, kBody, 5003, 5004, 5005}));
    // Type 504 is neither master nor body, so there is no page item and both templates come from
    // DefaultTemplate(0, ...), giving 1000 and 2000.
    EXPECT_EQ(TTemplatePreviewModel(Services(504, 900, r)).Choose(),
              (TTemplatePreviewModel::TChoice{0, 0, 1000, 2000, 1001, 1002, 1003}));
}

TEST(TemplatePreviewModel, PageAndLanguageLinksWorkAndEveryOtherLinkIsRefused)
{
    TRecorder r;
    TTemplatePreviewModel model(Services(kBodyTemplateType, kBody, r));
    std::string shown;
    // The shown file is named after the tree item (800), not the page item 5000 that is generated.
    model.GeneratePreview("EN", [&](const std::string& address) { shown = address; });
    EXPECT_EQ(shown, "tolvex://preview/EN/800.html");

    // The second page of the previewed page is generated and shown.
    TTemplatePreviewModel::TFollow follow = model.BeforeNavigate("tolvex://preview/EN/5000-2.html", shown);
    EXPECT_FALSE(follow.Refused);
    EXPECT_TRUE(follow.Generate);
    EXPECT_EQ(model.PageNo(), 2);
    std::string second;
    model.GeneratePreview("EN", [&](const std::string& address) { second = address; });
    EXPECT_EQ(second, "tolvex://preview/EN/800-2.html");
    EXPECT_EQ(r.generated.back(), std::make_pair(5000, 2));

    // The page in another language switches the editor's language.
    follow = model.BeforeNavigate("tolvex://preview/DE/800-2.html", second);
    EXPECT_FALSE(follow.Refused);
    EXPECT_EQ(follow.Load, "");
    EXPECT_EQ(r.actions, std::vector<std::string>{"Action=ChangeLang&LangCode=DE"});

    // A place in the page shown stays; another page and the web are refused.
    EXPECT_EQ(model.BeforeNavigate("tolvex://preview/EN/800-2.html#top", "tolvex://preview/EN/800-2.html").Load,
              "tolvex://preview/EN/800-2.html#top");
    EXPECT_EQ(model.BeforeNavigate("about:blank", shown).Load, "about:blank");
    // Another item, a web address and a file that is not .html are each refused, which together
    // account for the three errors below.
    for (const char* url : {"tolvex://preview/EN/100001.html", "http://example.test/", "tolvex://preview/EN/12.jpeg"}) {
        follow = model.BeforeNavigate(url, shown);
        EXPECT_TRUE(follow.Refused) << url;
        EXPECT_EQ(follow.Load, "") << url;
    }
    EXPECT_EQ(r.errors, std::vector<std::string>(3, "Cannot follow the link in template preview mode"));
}

TEST(TemplatePreviewModel, AFailedGenerationShowsTheErrorPage)
{
    TRecorder r;
    r.fails = true;
    TTemplatePreviewModel model(Services(kMasterTemplateType, kMaster, r));
    std::string shown;
    model.GeneratePreview("EN", [&](const std::string& address) { shown = address; });
    // After a failed generation, the shown address is not the tree item's 700.html, and the
    // message Generate returned becomes LastError.
    EXPECT_EQ(shown, "tolvex://preview/EN/13.html");
    EXPECT_EQ(model.LastError(), "Cannot load templates");
}

TEST(TemplatePreviewModel, OfTwoGenerationsOnlyTheLaterIsShownAndNoneAfterTheModelWent)
{
    TRecorder r;
    r.holdBack = true;
    std::vector<std::string> shown;
    {
        TTemplatePreviewModel model(Services(kMasterTemplateType, kMaster, r));
        model.GeneratePreview("EN", [&](const std::string& address) { shown.push_back("first " + address); });
        model.GeneratePreview("DE", [&](const std::string& address) { shown.push_back("second " + address); });
        EXPECT_TRUE(model.Generating());
        EXPECT_TRUE(shown.empty()) << "nothing before the page is there";
        // Both answers are released only now, so the first generation's answer arrives after the
        // second call and must not be shown.
        for (auto& answer : r.pending)
            answer();
        EXPECT_FALSE(model.Generating());
        EXPECT_EQ(shown, std::vector<std::string>{"second tolvex://preview/DE/700.html"});
        // The queue is cleared so that the single answer left pending belongs to the generation
        // started just before the model is destroyed.
        r.pending.clear();
        model.GeneratePreview("EN", [&](const std::string& address) { shown.push_back("late " + address); });
    }
    ASSERT_EQ(r.pending.size(), 1u);
    // The answer runs after the model has gone out of scope; shown must keep only the earlier
    // entry.
    r.pending.front()();
    EXPECT_EQ(shown.size(), 1u) << "an answer after the model went is dropped";
}

}  // namespace
