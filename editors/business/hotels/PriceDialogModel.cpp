/*
 * Gathers what the season price dialog offers and checks, apart from its widgets. The constructor
 * fills the season and currency choices once. Start turns the parameter list into the values the
 * controls begin with. Refusal is asked again as those values change and gives the first reason
 * they cannot be taken. Answer writes accepted values back into the same list, under the keys
 * Start reads.
 */
#include "editors/business/hotels/PriceDialogModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/Amount.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "editors/business/ItemNames.h"
#include "editors/business/hotels/RoomPricesModel.h"
#include "editors/business/hotels/SeasonsModel.h"
#include "editors/framework/EditorParams.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/NameValueLines.h"
#include "storage/References.h"

#include <cstdlib>


TPriceDialogModel::TPriceDialogModel(const TModelContext& context, bool association)
    : context_(context), association_(association)
{
    std::vector<std::string> ids;
    // Seasons are the catalog's items of the season type. Each choice keeps the item id text as
    // its code, so that code goes back unchanged as the Season parameter.
    context_.Data.GetQueries().GetItemIdsOfType(TSeasonsModel::kSeasonType, ids, true, context_.Connection,
                                                context_.CatalogCode);
    for (const std::string& id : ids) {
        const std::string name = TItemNames::NameOf(context_.Objects, std::atoi(id.c_str()), context_.LangCode);
        // A season with no name in the editing language is not offered.
        if (!name.empty())
            seasons_.emplace_back(name, id);
    }
    for (const std::string& line : RootObject->References().GetCurrencies()) {
        // Each reference line reads code=caption, so "EUR=Euro" gives the choice ("Euro", "EUR").
        // A line without '=' gives its whole text as both caption and code, because npos + 1 wraps
        // to 0.
        const std::size_t equals = line.find('=');
        currencies_.emplace_back(line.substr(equals + 1), line.substr(0, equals));
    }
}

TPriceDialogModel::TValues TPriceDialogModel::Start(const std::vector<std::string>* params) const
{
    TValues values;
    values.Currency = TCatalog::GetCatalogProperty(kPropertyDefaultCurrency, context_.Connection, context_.CatalogCode);
    if (!params)
        return values;
    values.Season = ValueOfName(*params, "Season");
    // A Season of "0" means none, so it is treated like a missing one.
    if (values.Season == "0")
        values.Season.clear();
    // An empty Currency keeps the catalog's default instead of clearing it.
    if (!ValueOfName(*params, "Currency").empty())
        values.Currency = ValueOfName(*params, "Currency");
    auto price = [&](const char* key) {
        const std::string text = ValueOfName(*params, key);
        // A price of "0" starts as an empty edit, just as the grid shows 0 as nothing.
        return text == "0" ? std::string() : text;
    };
    values.Single = price("Single");
    values.Double = price("Double");
    values.Triple = price("Triple");
    values.Quadro = price("Quadro");
    values.Extra = price("Extra");
    return values;
}

std::string TPriceDialogModel::Refusal(const TValues& values) const
{
    const TTranslation& text = TTranslation::OrEnglish(Translation);
    // The price texts are checked first, in this order, and the first refusal is the one returned.
    // Each caption is translated before CheckPrice puts it in its message.
    for (const auto& [caption, value] : {std::pair{"Single", &values.Single}, std::pair{"Double", &values.Double},
                                         std::pair{"Triple", &values.Triple}, std::pair{"Quadro", &values.Quadro},
                                         std::pair{"Extra Person", &values.Extra}}) {
        const std::string error = TRoomPricesModel::CheckPrice(text.Format(caption, {}), *value);
        if (!error.empty())
            return error;
    }
    // Without any season there is nothing to choose: say where seasons are made.
    if (values.Season.empty() && seasons_.empty())
        return text.Format(kNoSeasonYet, {text.Format(association_ ? "Seasons" : "Payments", {})});
    if (values.Season.empty())
        return text.Format("Choose the season.", {});
    if (values.Currency.empty())
        return text.Format("Choose the currency.", {});
    // Outside the association, single and double must be above 0. An empty edit reads as 0 here,
    // so it is refused.
    if (!association_) {
        if (TAmount::ReadOrZero(values.Single) <= 0)
            return text.Format("Enter the single price.", {});
        if (TAmount::ReadOrZero(values.Double) <= 0)
            return text.Format("Enter the double price.", {});
    }
    return {};
}

void TPriceDialogModel::Answer(const TValues& values, std::vector<std::string>& params)
{
    // All seven keys are written, empty values included, under the names Start reads them by.
    editor_params::SetValue(params, "Season", values.Season);
    editor_params::SetValue(params, "Currency", values.Currency);
    editor_params::SetValue(params, "Single", values.Single);
    editor_params::SetValue(params, "Double", values.Double);
    editor_params::SetValue(params, "Triple", values.Triple);
    editor_params::SetValue(params, "Quadro", values.Quadro);
    editor_params::SetValue(params, "Extra", values.Extra);
}
