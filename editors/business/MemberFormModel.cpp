/*
 * Backs form tabs whose controls each edit one member of the opened item's objects, described by a
 * table of TMemberField entries. Load reads each field's member in the content language into a
 * text per control, or a code list for multi choices, and clears the changed set. SetValue and
 * SetCodes record the user's edits and mark the control changed. Refusal checks changed counts and
 * amounts, and Store writes fields back through StoreField. Objects are looked up by class tag for
 * ItemId on every access, so calling SetItemId before Load switches the item.
 */
#include "editors/business/MemberFormModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "catalog/TranslatedText.h"
#include "common/Amount.h"
#include "common/AsciiText.h"
#include "common/BlankText.h"
#include "common/CaptionValue.h"
#include "editors/business/PriceRule.h"
#include "editors/framework/NumberRule.h"
#include "gui/UiText.h"
#include "storage/AbstractCClassDefinition.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/MemberValueText.h"
#include "storage/References.h"
#include "storage/TolvexObjectContext.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Value returns these by reference for unknown controls, so Value and Codes never return a
// reference into a temporary.
const std::string kEmpty;
const std::vector<std::string> kNoCodes;

// A count as typed (rooms, seats): blank is 0, else digits only, at most
// nine of them; nothing for any other text, a sign among them.
std::optional<int> ReadCount(const std::string& typed)
{
    const std::string text = ascii_text::Trim(typed);
    if (text.empty())
        return 0;
    // Nine digits at most keep stoi within int, so "999999999" is the largest count accepted. For
    // example, " 12 " gives 12, while "-3" and "1e3" give nothing.
    if (text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

// Why a count cannot be taken (translated); empty when it can.
std::string CountRefusal(const std::string& typed, const std::string& caption)
{
    if (ReadCount(typed))
        return {};
    std::string name = caption;
    // Trailing colons and blanks are dropped, so the caption "Rooms: " is named "Rooms" in the
    // message.
    while (!name.empty() && (name.back() == ':' || name.back() == ' '))
        name.pop_back();
    const std::string text = ascii_text::Trim(typed);
    // A leading minus gets its own reason, so "-2" reads as below zero. "2.5" or "abc" read as not
    // a whole number.
    if (!text.empty() && text[0] == '-')
        return translated_text::Text("\"$1\" cannot be below zero: \"$2\" is refused.", {name, text});
    return translated_text::Text("\"$1\" must be a whole number: \"$2\" is refused.", {name, text});
}

}  // namespace

std::vector<TMemberField::TChoice> CodeTextChoices(const std::vector<std::string>& lines)
{
    std::vector<TMemberField::TChoice> choices;
    for (const std::string& line : lines) {
        // Splits at the first "=". "EUR=Euro" gives caption "Euro" and code "EUR"; "a=b=c" gives
        // caption "b=c" and code "a".
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            choices.push_back({line, line});
        else
            choices.push_back({line.substr(equals + 1), line.substr(0, equals)});
    }
    return choices;
}

std::vector<std::string> MemberListValues(const std::string& classTag, const std::string& member,
                                          const std::string& lang)
{
    std::vector<std::string> lines;
    // Without a root object there are no class definitions to ask, so the result is no lines.
    if (!RootObject)
        return lines;
    TTolvexObjectContext& objects = RootObject->ObjectContext();
    // An unknown tag, or a class without a definition, leaves the list empty.
    if (TAbstractCClassDefinition* definition = objects.GetClassDefinition(objects.GetClassId(classTag)))
        definition->FillListChoices(definition->GetMemberId(member), lang, lines);
    return lines;
}

TMemberField MemberField(const char* control, const char* caption, const char* classTag, const char* member,
                         TMemberField::TKind kind)
{
    TMemberField field;
    field.Control = control;
    field.Caption = caption;
    field.ClassTag = classTag;
    field.Member = member;
    field.Kind = kind;
    return field;
}

// Starts on the context's item; the values stay empty until Load.
TMemberFormModel::TMemberFormModel(const TModelContext& context, std::vector<TMemberField> fields)
    : context_(context), fields_(std::move(fields)), itemId_(context.ItemId)
{
}

const TMemberField* TMemberFormModel::Field(const std::string& control) const
{
    // Returns the first field with that control name, or nullptr when none matches.
    const auto found =
        std::find_if(fields_.begin(), fields_.end(), [&](const TMemberField& field) { return field.Control == control; });
    return found == fields_.end() ? nullptr : &*found;
}

TAbstractCObject* TMemberFormModel::Object(const std::string& classTag) const
{
    // Looked up on each call, so it follows SetItemId. It is null when the item has no object of
    // that class.
    return context_.Objects.GetObject(itemId_, classTag);
}

std::vector<TMemberField::TChoice> TMemberFormModel::Choices(const TMemberField& field) const
{
    std::vector<TMemberField::TChoice> choices;
    if (field.FirstChoice)
        choices.push_back(field.First);
    // Sources are tried in this order, and only the first that applies is used: fixed lines,
    // currencies, another class's list values, a reference list, then the field's own member.
    if (!field.Choices.empty()) {
        choices.insert(choices.end(), field.Choices.begin(), field.Choices.end());
    } else if (field.Currencies) {
        const auto currencies = CodeTextChoices(RootObject->References().GetCurrencies());
        choices.insert(choices.end(), currencies.begin(), currencies.end());
    } else if (!field.ChoicesOf.first.empty()) {
        auto listed =
            CodeTextChoices(MemberListValues(field.ChoicesOf.first, field.ChoicesOf.second, context_.LangCode));
        // Sorted by caption with plain string comparison, so capitals come before lowercase
        // letters.
        std::sort(listed.begin(), listed.end(),
                  [](const TMemberField::TChoice& a, const TMemberField::TChoice& b) { return a.Caption < b.Caption; });
        choices.insert(choices.end(), listed.begin(), listed.end());
    } else if (field.ReferenceList) {
        std::vector<std::string> lines;
        RootObject->References().FillReferenceList(field.ReferenceList, lines, true, context_.LangCode);
        for (const std::string& line : lines) {
            // CaptionValue splits each line into the text shown and the code kept.
            choices.push_back({CaptionValue::CaptionOf(line), CaptionValue::ValueOf(line)});
        }
    } else if (TAbstractCObject* object = Object(field.ClassTag)) {
        std::vector<std::string> lines;
        object->GetListChoices(field.Member, context_.LangCode, lines);
        // A list without texts in this language shows those of the default language, or English.
        for (const std::string& other : {context_.Data.GetDefaultLangCode(), std::string("EN")})
            if (lines.empty())
                object->GetListChoices(field.Member, other, lines);
        const auto listed = CodeTextChoices(lines);
        choices.insert(choices.end(), listed.begin(), listed.end());
    }
    return choices;
}

std::string TMemberFormModel::AmountText(double value)
{
    // Zero shows as an empty field, so an unset amount does not show "0"; Load lets ShowZero
    // override this.
    return value == 0 ? std::string() : TAmount::ToText(value);
}

void TMemberFormModel::Load()
{
    // Drops everything the user typed, so Changed is false for every control afterwards.
    values_.clear();
    codes_.clear();
    changed_.clear();
    const std::string& lang = context_.LangCode;
    for (const TMemberField& field : fields_) {
        const bool shownElsewhere = !field.ShowFrom.first.empty();
        // ShowFrom redirects only the reading; StoreField still writes the field's own class tag
        // and member.
        TAbstractCObject* object = Object(shownElsewhere ? field.ShowFrom.first : field.ClassTag);
        // Without an object the control gets no entry, so Value returns the empty text.
        if (!object)
            continue;
        const std::string& member = shownElsewhere ? field.ShowFrom.second : field.Member;
        // The entry is created here for every kind. A multi choice leaves it empty and keeps its
        // codes in codes_ instead.
        std::string& value = values_[field.Control];
        switch (field.Kind) {
        case TMemberField::Text:
        case TMemberField::Memo:
        case TMemberField::Choice:
            value = object->GetLangString(member, lang, 0);
            // Two fallbacks apply in order: the ShowWhenEmpty member first, then the catalog
            // property.
            if (value.empty() && !field.ShowWhenEmpty.first.empty())
                if (TAbstractCObject* other = Object(field.ShowWhenEmpty.first))
                    value = other->GetLangString(field.ShowWhenEmpty.second, lang, 0);
            if (value.empty() && field.DefaultProperty)
                value = TCatalog::GetCatalogProperty(field.DefaultProperty, context_.Connection, context_.CatalogCode);
            break;
        case TMemberField::Integer:
            value = std::to_string(object->GetLangInteger(member, lang, 0));
            break;
        case TMemberField::NumberChoice: {
            // 0 is no code: nothing chosen.
            const int code = object->GetLangInteger(member, lang, 0);
            value = code == 0 ? std::string() : std::to_string(code);
            break;
        }
        case TMemberField::Amount: {
            const double amount = object->GetLangNumber(member, lang, 0);
            // An amount of 0 with ShowZero reads "0". Other amounts go through AmountText, so 0
            // without ShowZero reads empty.
            value = amount == 0 && field.ShowZero ? std::string("0") : AmountText(amount);
            break;
        }
        case TMemberField::Boolean:
            value = object->GetLangBoolean(member, lang, 0) ? "1" : "0";
            break;
        case TMemberField::InvertedBoolean:
            // InvertedBoolean shows "1" while the member is false.
            value = object->GetLangBoolean(member, lang, 0) ? "0" : "1";
            break;
        case TMemberField::MultiChoice:
            object->GetLangValues(member, lang, nullptr, codes_[field.Control]);
            // Codes that stand for every language show the default language's where this one has none.
            if (field.EveryLanguage && codes_[field.Control].empty())
                object->GetLangValues(member, context_.Data.GetDefaultLangCode(), nullptr, codes_[field.Control]);
            break;
        }
    }
}

bool TMemberFormModel::HasObject(const std::string& control) const
{
    const TMemberField* field = Field(control);
    // Checks the field's own class tag, not a ShowFrom source.
    return field && Object(field->ClassTag) != nullptr;
}

const std::string& TMemberFormModel::Value(const std::string& control) const
{
    const auto found = values_.find(control);
    return found == values_.end() ? kEmpty : found->second;
}

const std::vector<std::string>& TMemberFormModel::Codes(const std::string& control) const
{
    const auto found = codes_.find(control);
    return found == codes_.end() ? kNoCodes : found->second;
}

void TMemberFormModel::SetValue(const std::string& control, const std::string& value)
{
    // Marks the control changed even when the new value equals the loaded one.
    values_[control] = value;
    changed_.insert(control);
}

void TMemberFormModel::SetCodes(const std::string& control, std::vector<std::string> codes)
{
    codes_[control] = std::move(codes);
    changed_.insert(control);
}

std::pair<std::string, std::string> TMemberFormModel::Refusal() const
{
    for (const TMemberField& field : fields_) {
        // Only counts and amounts are checked, and only on fields the user changed whose object
        // exists. Fields are checked in table order, and the first refusal wins.
        const bool checked = field.Kind == TMemberField::Amount || field.Kind == TMemberField::Integer;
        if (!checked || !Changed(field.Control) || !HasObject(field.Control))
            continue;
        // The label's caption names the field in the message, without its mnemonic mark.
        const std::string caption = UiText::PlainCaption(translated_text::Text(field.Caption));
        const std::string& value = Value(field.Control);
        // A blank in a BlankRefused field gets the whole-number rule's refusal. Otherwise a count
        // uses CountRefusal and an amount uses the price rule with zero allowed.
        const std::string refusal =
            field.BlankRefused && IsBlankText(value)
                ? TNumberRule::Refusal(value, {caption, TNumberRule::TKind::Whole, {}, {}, false})
            : field.Kind == TMemberField::Integer
                ? CountRefusal(value, caption)
                : TPriceRule::Refusal(value, TPriceRule::TZero::Allowed, caption);
        if (!refusal.empty())
            return {field.Control, refusal};
    }
    return {};
}

void TMemberFormModel::Store(bool onlyChanged)
{
    // Without a content language nothing is written.
    if (context_.LangCode.empty())
        return;
    // A full store writes every field except those marked OnlyWhenChanged, and a changed field is
    // written in either case. For example, an unchanged name marked OnlyWhenChanged is skipped
    // even with OnlyChanged false.
    for (const TMemberField& field : fields_)
        if ((!onlyChanged && !field.OnlyWhenChanged) || Changed(field.Control))
            StoreField(field);
}

void TMemberFormModel::StoreOne(const std::string& control)
{
    if (const TMemberField* field = Field(control))
        StoreField(*field);
}

void TMemberFormModel::StoreField(const TMemberField& field)
{
    const std::string& lang = context_.LangCode;
    // The order is the field's own member, then StoreAlso, then StoreAlsoWhenChanged only when the
    // user changed the field; each target gets the same value.
    std::vector<std::pair<std::string, std::string>> targets{{field.ClassTag, field.Member}};
    targets.insert(targets.end(), field.StoreAlso.begin(), field.StoreAlso.end());
    if (Changed(field.Control))
        targets.insert(targets.end(), field.StoreAlsoWhenChanged.begin(), field.StoreAlsoWhenChanged.end());
    const std::string& value = Value(field.Control);
    // A blank the field refuses keeps the stored value (the save refused it before).
    if (field.BlankRefused && IsBlankText(value))
        return;
    for (const auto& [classTag, member] : targets) {
        TAbstractCObject* object = Object(classTag);
        // A missing object skips only that target; the other targets are still written.
        if (!object)
            continue;
        switch (field.Kind) {
        case TMemberField::Text:
        case TMemberField::Memo:
        case TMemberField::Choice:
            object->SetLangString(member, lang, field.Trimmed ? ascii_text::Trim(value) : value, 0);
            break;
        // Values go through ReadCount: a blank stores 0, "007" stores 7, and "-1" stores nothing.
        case TMemberField::Integer:
            // A count the check refuses keeps the stored one (the save refused it before).
            if (const std::optional<int> count = ReadCount(value))
                object->SetLangNumber(member, lang, *count, 0);
            break;
        case TMemberField::NumberChoice:
            object->SetLangNumber(member, lang, TMemberValueText::ReadInteger(value), 0);
            break;
        case TMemberField::Amount:
            // A price the rule refuses keeps the stored one (the save refused it before).
            if (const std::optional<double> price = TPriceRule::Read(value, TPriceRule::TZero::Allowed).Price)
                object->SetLangNumber(member, lang, *price, 0);
            break;
        case TMemberField::Boolean:
        case TMemberField::InvertedBoolean:
            // Comparing the two tests flips the value for InvertedBoolean, so "1" stores false
            // there and true for Boolean.
            object->SetLangBoolean(member, lang, (value == "1") == (field.Kind == TMemberField::Boolean), 0);
            break;
        case TMemberField::MultiChoice: {
            // For EveryLanguage the codes go to the content language and to each catalog language
            // whose member currently holds codes, with each language listed once.
            std::vector<std::string> languages{lang};
            if (field.EveryLanguage)
                for (const std::string& other : context_.Data.GetLanguages()) {
                    std::vector<std::string> held;
                    object->GetLangValues(member, other, nullptr, held);
                    if (!held.empty() && std::find(languages.begin(), languages.end(), other) == languages.end())
                        languages.push_back(other);
                }
            // With EveryLanguage the member is also cleared under the empty language code before
            // the per-language writes.
            if (field.EveryLanguage)
                object->ClearMember(member, "");
            for (const std::string& language : languages) {
                // Each language is cleared and refilled with the codes in their stored order, so
                // unticked codes disappear.
                object->ClearMember(member, language);
                for (const std::string& code : Codes(field.Control))
                    object->SetLangString(member, language, code, -1);
            }
            break;
        }
        }
    }
}
