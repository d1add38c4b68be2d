/*
 * Keeps a room's season prices as rows for the grid, read from the price objects in the room item.
 * Load rebuilds the rows from those objects. EditParams and Apply turn one price object into
 * dialog parameters and back, using the kPrices table to map each parameter key to its member.
 * Apply and Delete change the session objects and reload, so Rows always reflects them afterwards.
 */
#include "editors/business/hotels/RoomPricesModel.h"

#include "catalog/Singletons.h"
#include "common/Amount.h"
#include "common/Translation.h"
#include "editors/business/ItemNames.h"
#include "editors/business/PriceRule.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/MemberValueText.h"
#include "storage/NameValueLines.h"

#include <cstdlib>

namespace {

// Ties each dialog parameter key to the price object's member and to the caption used in refusals.
struct TPriceMember {
    const char* Key;
    const char* Member;
    const char* Caption;
};
const TPriceMember kPrices[] = {{"Single", "SinglePrice", "Single"},
                                {"Double", "DoublePrice", "Double"},
                                {"Triple", "TriplePrice", "Triple"},
                                {"Quadro", "QuadroPrice", "Quadro"},
                                {"Extra", "ExtraPersonPrice", "Extra Person"}};

// The grid shows a price with two decimals and no grouping ("1234.50").
std::string Shown(double value)
{
    // 0 shows as an empty cell.
    return value == 0 ? std::string() : TMemberValueText::FormatTwoDecimals(value);
}

}  // namespace

TRoomPricesModel::TRoomPricesModel(const TModelContext& context) : context_(context) {}

void TRoomPricesModel::Load()
{
    // Rebuilt from the objects each time, so rows_ follows every creation and deletion.
    rows_.clear();
    std::vector<std::string> ids;
    context_.Objects.GetInstanceIds(context_.ItemId, kPriceClass, ids);
    const std::string& lang = context_.LangCode;
    for (const std::string& text : ids) {
        TRow row;
        // Instance ids come as text. A row is kept even when its object is not found, with only
        // its id set.
        row.InstanceId = std::atoi(text.c_str());
        if (TAbstractCObject* price = context_.Objects.GetObjectByInstance(context_.ItemId, row.InstanceId)) {
            row.Season = price->GetLangInteger("Season", lang, 0);
            // Season 0 means none, and such a row gets no season name.
            if (row.Season > 0)
                row.SeasonName = TItemNames::NameOf(context_.Objects, row.Season, lang);
            row.Currency = price->GetLangString("Currency", lang, 0);
            row.Single = Shown(price->GetLangNumber("SinglePrice", lang, 0));
            row.Double = Shown(price->GetLangNumber("DoublePrice", lang, 0));
            row.Triple = Shown(price->GetLangNumber("TriplePrice", lang, 0));
            row.Quadro = Shown(price->GetLangNumber("QuadroPrice", lang, 0));
            row.Extra = Shown(price->GetLangNumber("ExtraPersonPrice", lang, 0));
        }
        rows_.push_back(row);
    }
}

std::vector<std::string> TRoomPricesModel::EditParams(int instanceId)
{
    TAbstractCObject* price = context_.Objects.GetObjectByInstance(context_.ItemId, instanceId);
    // An unknown instance gives an empty list, and the dialog starts from that as if the price
    // were new.
    if (!price)
        return {};
    const std::string& lang = context_.LangCode;
    std::vector<std::string> lines{"Season=" + std::to_string(price->GetLangInteger("Season", lang, 0)),
                                   "Currency=" + price->GetLangString("Currency", lang, 0)};
    for (const TPriceMember& member : kPrices)
        lines.push_back(std::string(member.Key) + "=" + TAmount::ToText(price->GetLangNumber(member.Member, lang, 0)));
    return lines;
}

std::string TRoomPricesModel::CheckPrice(const std::string& caption, const std::string& text)
{
    // Zero is allowed here. Whether single and double must be above 0 is the dialog's rule, not
    // this one.
    return TPriceRule::Refusal(text, TPriceRule::TZero::Allowed, caption);
}

std::string TRoomPricesModel::Apply(int instanceId, const std::vector<std::string>& answer)
{
    const int season = TMemberValueText::ReadInteger(ValueOfName(answer, "Season"));
    const TTranslation& text = TTranslation::OrEnglish(Translation);
    // A season of 0 or below is refused before any price is checked.
    if (season <= 0)
        return text.Format("Choose the season.", {});
    for (const TPriceMember& member : kPrices) {
        const std::string error = CheckPrice(text.Format(member.Caption, {}), ValueOfName(answer, member.Key));
        if (!error.empty())
            return error;
    }
    // Reloaded before the duplicate check so it sees the current objects. The price being edited
    // is skipped by its id, so saving it under its own season passes.
    Load();
    for (const TRow& row : rows_)
        if (row.Season == season && row.InstanceId != instanceId)
            return text.Format("The room has a price for the season \"$1\" already.", {row.SeasonName});
    // 0 creates a new price object; otherwise the existing one is changed in place.
    TAbstractCObject* price = instanceId
                                  ? context_.Objects.GetObjectByInstance(context_.ItemId, instanceId)
                                  : context_.Objects.CreateObject(context_.ItemId, kPriceClass, 0);
    if (!price)
        return text.Format("Cannot store the price.", {});
    const std::string& lang = context_.LangCode;
    price->SetLangNumber("Season", lang, season, 0);
    price->SetLangString("Currency", lang, ValueOfName(answer, "Currency"), 0);
    for (const TPriceMember& member : kPrices)
        price->SetLangNumber(member.Member, lang, TAmount::ReadOrZero(ValueOfName(answer, member.Key)), 0);
    Load();
    return {};
}

void TRoomPricesModel::Delete(int instanceId)
{
    context_.Objects.DeleteObject(context_.ItemId, instanceId);
    Load();
}
