/*
 * Gives page generation (its templates object and the page XML builder) access to the open catalog
 * and the program. Each method forwards to the catalog data, the catalog object with its
 * definition and upgrades, the settings, the references or the GUI held in the services it was
 * built with. Item lookups that take a catalog code treat an empty code as the open catalog. The
 * style catalog of the catalog's type is reached through a code built from that type and through
 * the definition database's connection. Every XML builder created here gets the templates object's
 * run cache.
 */
#include "catalog/CatalogPageGeneration.h"

#include "common/CommonGui.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogUpgrades.h"
#include "common/CommonImages.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "common/Translation.h"
#include "generation/Templates.h"
#include "generation/XmlBuilderPageSource.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/GlobalDefinition.h"
#include "storage/ObjectFactory.h"
#include "storage/References.h"

TCatalogPageGeneration::TCatalogPageGeneration(TCatalogData& data, const TServices& services)
    : data_(data), services_(services)
{
    // templates_ is given *this, so TTemplates calls back into this object. It is created only
    // after data_ and services_ are set.
    templates_ = std::make_unique<TTemplates>(*this);
}

TCatalogPageGeneration::~TCatalogPageGeneration() = default;

std::string TCatalogPageGeneration::CodeOrOpen(const std::string& catalogCode) const
{
    // An empty code stands for the open catalog.
    return catalogCode.empty() ? data_.GetCatalogCode() : catalogCode;
}

// ---- the open catalog ----------------------------------------------------------------------

std::string TCatalogPageGeneration::GetCatalogCode() const
{
    return data_.GetCatalogCode();
}

std::string TCatalogPageGeneration::GetDefaultLangCode() const
{
    return data_.GetDefaultLangCode();
}

TAbstractDBConnection& TCatalogPageGeneration::GetMainConnection()
{
    return data_.GetConnectionFactory().GetConnection();
}

TAbstractObjectFactory& TCatalogPageGeneration::GetObjectFactory()
{
    return services_.Catalog.GetObjectFactory();
}

// ---- folders, texts and the user ---------------------------------------------------------------

std::string TCatalogPageGeneration::GetPreviewDir() const
{
    return services_.Settings.GetPreviewDir();
}

std::string TCatalogPageGeneration::GetReportDir() const
{
    return services_.Settings.GetReportDir();
}

const TTranslation& TCatalogPageGeneration::GetTranslation() const
{
    return TTranslation::OrEnglish(services_.Translation);
}

TDesktopLook TCatalogPageGeneration::GetDesktopLook() const
{
    // The default values of TDesktopLook are kept when the ini settings hold no entry for them.
    TDesktopLook look;
    const TIniSettings& settings = services_.Settings.IniSettings();
    look.FontName = settings.GetString(siFontName, look.FontName);
    look.FontSize = settings.GetInteger(siFontSize, look.FontSize);
    // Colours always come from the GUI, never from the ini settings.
    look.Colours = services_.Gui.GetDesktopColours();
    return look;
}

// ---- items ---------------------------------------------------------------------------------

int TCatalogPageGeneration::GetLinkedItemId(int itemId, const std::string& catalogCode,
                                            TAbstractDBConnection& connection)
{
    return services_.Catalog.GetLinkedItemId(itemId, catalogCode, connection);
}

std::string TCatalogPageGeneration::GetAltFileName(int itemId, TAbstractDBConnection& connection,
                                                   const std::string& catalogCode)
{
    // The connection is passed by address, so it is never null here. CodeOrOpen fills in an empty
    // code.
    return services_.Catalog.GetAltFileName(itemId, &connection, CodeOrOpen(catalogCode));
}

int TCatalogPageGeneration::GetItemType(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    // The code is passed on unchanged here, but TCatalogQueries::GetItemType also replaces an
    // empty code with the open catalog's.
    return data_.GetQueries().GetItemType(itemId, catalogCode, connection);
}

// ---- catalog definition ----------------------------------------------------------------------

int TCatalogPageGeneration::GetItemTypeTemplateId(int itemType, int kind)
{
    return services_.Catalog.GetDefinition().GetItemTypeTemplateId(itemType, kind);
}

void TCatalogPageGeneration::SetCurrentTemplateIds(int masterTemplateId, int bodyTemplateId)
{
    services_.Catalog.GetDefinition().SetCurrentTemplateIds(masterTemplateId, bodyTemplateId);
}

int TCatalogPageGeneration::ResolveItemId(const std::string& text, int currentId, int currentTreeId)
{
    return data_.ResolveItemId(text, currentId, currentTreeId);
}

std::string TCatalogPageGeneration::GetCatalogTypeBodyTemplate()
{
    return services_.GlobalDefinition.GetCatalogTypeBodyTemplate(data_.GetCatalogType());
}

// ---- style catalog ------------------------------------------------------------------------------

std::string TCatalogPageGeneration::GetStyleCatalogCode()
{
    // The style catalog code is "t#" followed by the catalog type, for example "t#4" for type 4.
    return "t#" + std::to_string(data_.GetCatalogType());
}

TAbstractDBConnection* TCatalogPageGeneration::GetStyleConnection()
{
    TAbstractDBConnectionFactory* definition =
        services_.Catalog.GetDefinition().GetDefinitionDatabase(data_.GetCatalogType());
    // The result is null when the definition has no database for this catalog type, so callers
    // must check it before use.
    return definition ? &definition->GetConnection() : nullptr;
}

void TCatalogPageGeneration::ImportStyleItem(int itemId, const std::string& sourceCatalogCode,
                                             TAbstractDBConnection& sourceConnection,
                                             TAbstractDBConnection& connection)
{
    // Copies the one item, given by its id as text, from the source catalog into the open catalog.
    services_.Catalog.GetUpgrades().CopyStyleItems(data_.GetCatalogCode(), sourceCatalogCode,
                                                   {std::to_string(itemId)}, connection, sourceConnection, "",
                                                   false, false);
}

// ---- reference data and images ---------------------------------------------------------------------

std::string TCatalogPageGeneration::GetWebCharset(const std::string& langCode)
{
    return services_.References.GetWebCharset(langCode);
}

std::string TCatalogPageGeneration::GetImageFileName(int imageItemId, TAbstractDBConnection& connection,
                                                     const std::string& catalogCode)
{
    // An empty code looks the image up in the open catalog.
    return TCommonImages::GetImageFileName(imageItemId, connection, CodeOrOpen(catalogCode));
}

// ---- page XML builder -----------------------------------------------------------------------------------

std::unique_ptr<TPageXmlSource> TCatalogPageGeneration::CreatePageXmlSource(xmlDoc* document, TLog* log)
{
    // The builder works on data_ and shares the templates' run cache with other builders created
    // for the same templates object.
    return CreatePageXmlSourceOver(data_, services_.ObjectContext, document, log, templates_->BuilderRunCache());
}

std::unique_ptr<TPageXmlSource> TCatalogPageGeneration::CreatePageXmlSourceOver(TGenerationCatalog& catalog,
                                                                                TTolvexObjectContext& context,
                                                                                xmlDoc* document, TLog* log,
                                                                                TXmlBuilderRunCache* runCache)
{
    // Callers of this overload choose the catalog, context and run cache. The translation always
    // comes from services_.
    return std::make_unique<TXmlBuilderPageSource>(document, log, catalog, context, services_.Translation, runCache);
}
