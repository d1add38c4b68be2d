// The generated style sheet "out.xsl" of a page: the output element, the
// includes of the templates, the page's settings as parameters, the
// language resource and the page's own top and bottom HTML.
#include "generation/Transformer.h"

#include "common/CommonFunctions.h"
#include "common/WellKnownIds.h"
#include "generation/TransformerCatalog.h"
#include "generation/Templates.h"
#include "generation/TransformerWorkFiles.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/AbstractObjectFactory.h"
#include "storage/CatalogTables.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// Indexed by std::tm::tm_mon, which runs from 0 to 11, so the twelve names cover every month that
// Today can give.
const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// "#" and six lower-case hexadecimal digits of a 0xRRGGBB colour.
std::string HtmlColor(std::uint32_t rgb)
{
    // Eight bytes hold "#", six digits and the terminating zero. Masking to 24 bits keeps the
    // number at six digits at most, so the text is never cut short. For example, 0x1A2B3C gives
    // "#1a2b3c" and 0xFF gives "#0000ff".
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xffffff));
    return text;
}

std::tm Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct rather than a shared static buffer; the date is the
    // local one at the moment of building.
    localtime_r(&now, &local);
    return local;
}

}  // namespace

void TTransformer::BuildStylesheet()
{
    // With fixed templates the fixed schemes and background image are used and no lookup is made.
    // Otherwise all three start at 0 and are filled from the master template by GetStyleSchemes.
    // Because the branches below exclude each other, a template shown by itself and item type 7001
    // keep 0 for all three.
    int colorScheme = fixedTemplates_ ? fixedColorScheme_ : 0;
    int fontScheme = fixedTemplates_ ? fixedFontScheme_ : 0;
    int backgroundImageCode = fixedTemplates_ ? fixedBackgroundImageCode_ : 0;
    // The output method stays "html" except for item type 7001, which is written as "xml". The
    // template-itself branch keeps "html" and adds the desktop look as params instead.
    std::string method = "html";
    if (KindOf(itemType_) == TPageKind::TemplateItself)
        AddDesktopParams();
    else if (itemType_ == 7001)
        method = "xml";
    else if (!fixedTemplates_)
        Templates().GetStyleSchemes(masterTemplateId_, colorScheme, fontScheme, backgroundImageCode, *connection_);
    // The page is delivered in the language's web character set, which
    // the processor writes into the page's head as well.
    styleSheet_.SetOutput(method, catalog_.GetWebCharset(langCode_));

    // The three includes always come first and in this order, followed by the optional custom.xsl,
    // the params, the resource variable and then the top and bottom templates. The style sheet
    // writes its entries in the order they are added.
    for (const char* include : {"master.xsl", "body.xsl", "common.xsl"})
        styleSheet_.AddInclude(include);
    if (NeedsCustomTemplates())
        styleSheet_.AddInclude("custom.xsl");
    AddPageParams(colorScheme, fontScheme, backgroundImageCode);
    // resourceFile_ is set only when WriteResourceFile succeeds; on failure it keeps whatever it
    // held before. When it is still empty, the variable's select text is "empty".
    if (Templates().WriteResourceFile(langCode_, *connection_))
        resourceFile_ = langCode_ + ".xml";
    // The file name is quoted by XPathStringLiteral, so the select becomes a document() call on
    // it. For example, langCode_ "en" gives the file "en.xml".
    styleSheet_.AddVariable("resource", resourceFile_.empty()
                                            ? "empty"
                                            : "document( " + TCommonFunctions::XPathStringLiteral(resourceFile_) + " )");
    // Reports get no top and bottom HTML templates.
    if (KindOf(itemType_) != TPageKind::Report)
        AddTopAndBottom();
    // With kept work files, the text is produced later from a shared copy of the style sheet taken
    // now, so later changes to styleSheet_ do not alter "out.xsl". Without kept work files, the
    // text is serialised and saved at once.
    if (keptWorkFiles_)
        keptWorkFiles_->KeepMadeText(
            "out.xsl", [sheet = std::make_shared<const TTransformerStyleSheet>(styleSheet_)] { return sheet->WorkFileText(); },
            workFileSequence_);
    else
        SaveWorkText("out.xsl", styleSheet_.WorkFileText());
}

void TTransformer::AddDesktopParams()
{
    // Nine params are added: the font name, the size as decimal text, and seven colours formatted
    // by HtmlColor.
    const TDesktopLook look = catalog_.GetDesktopLook();
    styleSheet_.AddParam("FontName", look.FontName);
    styleSheet_.AddParam("FontSize", std::to_string(look.FontSize));
    styleSheet_.AddParam("WindowColor", HtmlColor(look.Colours.Window));
    styleSheet_.AddParam("TextColor", HtmlColor(look.Colours.Text));
    styleSheet_.AddParam("DkShadow3D", HtmlColor(look.Colours.DkShadow3D));
    styleSheet_.AddParam("Face3D", HtmlColor(look.Colours.Face3D));
    styleSheet_.AddParam("Light3D", HtmlColor(look.Colours.Light3D));
    styleSheet_.AddParam("Highlight", HtmlColor(look.Colours.Highlight));
    styleSheet_.AddParam("HighlightText", HtmlColor(look.Colours.HighlightText));
}

void TTransformer::AddPageParams(int colorScheme, int fontScheme, int backgroundImageCode)
{
    // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1. For example, tm_mon 0
    // gives month "1" and monthname "January".
    const std::tm today = Today();
    // "out" and "linkext" both take outputExtension_. A pageNumber_ of 0 is passed as page 1, and
    // "dynamic" and the empty "charset" are constant.
    const std::vector<std::pair<std::string, std::string>> params = {
        {"lang", langCode_},
        {"out", outputExtension_},
        {"linkext", outputExtension_},
        {"dynamicext", "jsp"},
        {"staticext", "html"},
        {"css", std::to_string(colorScheme)},
        {"css2", std::to_string(fontScheme)},
        {"bgimage", BackgroundImageFileName(backgroundImageCode)},
        {"pagenum", std::to_string(pageNumber_ == 0 ? 1 : pageNumber_)},
        {"countonpage", std::to_string(Templates().GetCountOnPage(bodyTemplateId_, *connection_))},
        {"host", forHost_ ? "1" : "0"},
        {"publish", publishMode_},
        {"dynamic", "0"},
        {"charset", ""},
        {"year", std::to_string(today.tm_year + 1900)},
        {"day", std::to_string(today.tm_mday)},
        {"month", std::to_string(today.tm_mon + 1)},
        {"monthname", MonthNames[today.tm_mon]},
    };
    for (const auto& [name, value] : params)
        styleSheet_.AddParam(name, value);
}

// The file name of the background image, looked up in the templates'
// catalog as well when they come from another one.
std::string TTransformer::BackgroundImageFileName(int backgroundImageCode)
{
    // Code 0 means no background, giving the empty name without a lookup.
    if (backgroundImageCode == 0)
        return "";
    // The same picture for every page of a run.
    const auto pointer = [](const void* at) { return std::to_string(reinterpret_cast<std::uintptr_t>(at)); };
    // The key holds the connections' addresses as decimal text, so each connection gets its own
    // result. Zero bytes separate the parts, so code 1 with catalog "2x" and code 12 with catalog
    // "x" give different keys. The template catalog parts are added only when the templates come
    // from another catalog.
    const std::string key = "background image " + std::to_string(backgroundImageCode) + '\0' + catalogCode_ + '\0' +
                            pointer(connection_) + '\0' +
                            (templatesFromOtherCatalog_ ? templateCatalogCode_ + '\0' + pointer(templateConnection_)
                                                        : std::string());
    return Templates().RunText(key, [&] {
        // The page's catalog is asked first. The templates' catalog is asked only when that gives
        // an empty name and the templates come from another catalog.
        std::string name = catalog_.GetImageFileName(backgroundImageCode, *connection_, catalogCode_);
        if (name.empty() && templatesFromOtherCatalog_)
            name = catalog_.GetImageFileName(backgroundImageCode, *templateConnection_, templateCatalogCode_);
        return name;
    });
}

// Whether the body template asks for the custom templates.
bool TTransformer::NeedsCustomTemplates()
{
    // Without a body template there are no custom templates, and no lookup is made.
    if (bodyTemplateId_ == 0)
        return false;
    const std::string key = "needs custom " + std::to_string(bodyTemplateId_) + '\0' + templateCatalogCode_ + '\0' +
                            std::to_string(reinterpret_cast<std::uintptr_t>(templateConnection_));
    // The answer is kept as 0 or 1 through RunValue and turned back into a bool. A body object
    // that the factory cannot make counts as not needing custom templates.
    return Templates().RunValue(key, [this] {
        std::unique_ptr<TAbstractCObject> body = catalog_.GetObjectFactory().GetObject(
            bodyTemplateId_, kBodyTemplateClass, *templateConnection_, templateCatalogCode_);
        if (!body)
            return 0;
        // The object is loaded before its member is read.
        body->Load();
        return body->GetLangBoolean("NeedCustomTemplate", kNoLanguageCode, 0) ? 1 : 0;
    }) != 0;
}

void TTransformer::AddTopAndBottom()
{
    // Both templates are always added. Without a design object, "top" and "bottom" hold empty
    // HTML.
    TAbstractCObject* design = collection_->GetObject(itemId_, kCommonDesignClass);
    styleSheet_.AddHtmlTemplate("top", design ? design->GetLangString("TopHTMLValue", langCode_, 0) : "");
    styleSheet_.AddHtmlTemplate("bottom", design ? design->GetLangString("BottomHTMLValue", langCode_, 0) : "");
}
