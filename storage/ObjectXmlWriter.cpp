#include "storage/ObjectXmlWriter.h"

#include "common/XmlChars.h"
#include "storage/AbstractCatalog.h"
#include "common/BinaryDataInfo.h"
#include "common/CommonFunctions.h"
#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "common/ParamList.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractCClassDefinition.h"
#include "storage/CatalogTables.h"
#include "storage/MemberValueText.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObjectContext.h"

#include <libxml/tree.h>

#include <algorithm>
#include <string_view>

namespace {

constexpr const char* kDefaultPassCode = "DEF";
// The two codes every member pass compares its language with, as strings,
// so that a comparison is a length and a few bytes and a pass makes no copy.
const std::string kNoLanguagePass = kNoLanguageCode;
const std::string kDefaultPass = kDefaultPassCode;

// Text as written into the document: control characters become spaces
// (AnsiToWide). A text without any character below 32, nearly every one, is
// handed over as it is instead of copied.
const xmlChar* Converted(const std::string& text, std::string& scratch)
{
    const bool hasControl =
        std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    if (!hasControl)
        return X(text);
    scratch = TCommonFunctions::AnsiToWide(text);
    return X(scratch);
}

void Check(const void* result)
{
    if (!result)
        throw ECriticalTolvexException("Cannot build the XML document of a catalog object");
}

xmlNode* AddElement(xmlDoc* doc, xmlNode* parent, const std::string& name)
{
    if (!parent)
        throw EDeveloperTolvexException("No parent element for the XML of a catalog object");
    xmlNode* element = xmlNewDocNode(doc, nullptr, X(name), nullptr);
    Check(element);
    Check(xmlAddChild(parent, element));
    return element;
}

void SetAttribute(xmlNode* element, const std::string& name, const std::string& value)
{
    std::string scratch;
    Check(xmlSetProp(element, X(name), Converted(value, scratch)));
}

// Adds an attribute the element cannot hold yet, without looking for one of
// the same name first (every attribute of a member element is of its own name).
void AddAttribute(xmlNode* element, const char* name, const std::string& value)
{
    std::string scratch;
    Check(xmlNewProp(element, X(name), Converted(value, scratch)));
}

void AddText(xmlDoc* doc, xmlNode* element, const std::string& text)
{
    if (text.empty())
        return;
    std::string scratch;
    xmlNode* node = xmlNewDocText(doc, Converted(text, scratch));
    Check(node);
    Check(xmlAddChild(element, node));
}

// A CDATA section cannot hold "]]>": such text goes into consecutive
// sections split inside that sequence, which read back as the same text.
void AddCData(xmlDoc* doc, xmlNode* element, const std::string& text)
{
    std::string scratch;
    // AnsiToWide keeps the length.
    const std::string_view converted(reinterpret_cast<const char*>(Converted(text, scratch)), text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t end = converted.find("]]>", start);
        const std::size_t stop = end == std::string::npos ? converted.size() : end + 2;
        xmlNode* node = xmlNewCDataBlock(doc, X(converted.data() + start), static_cast<int>(stop - start));
        Check(node);
        Check(xmlAddChild(element, node));
        if (end == std::string::npos)
            return;
        start = stop;
    }
}

// Raises when Tag is no XML name; Owner() names what the tag belongs to,
// asked only then (every member of every object written passes here).
template <typename TOwner>
void RequireXmlName(const std::string& tag, const TOwner& owner)
{
    if (xmlValidateNCName(X(tag), 0) != 0)
        throw ECriticalTolvexException("The XML tag \"" + tag + "\" of " + owner() + " is not a valid XML name");
}

}  // namespace

TObjectXmlWriter::TObjectXmlWriter(TTolvexObject& object, xmlDoc* doc, TTolvexObject::TXmlChain& chain)
    : object_(object), doc_(doc), chain_(chain)
{
}

std::string TObjectXmlWriter::MemberTag(int memberId) const
{
    TAbstractCClassDefinition* definition = object_.GetClassDefinition();
    return definition ? definition->GetMemberXmlTag(memberId) : std::string();
}

xmlNode* TObjectXmlWriter::WriteObject(xmlNode* parent, const std::string& attrName, const std::string& attrValue,
                                       int flags)
{
    const std::string classTag = object_.GetClassXmlTag();
    if (classTag.empty())
        return nullptr;
    RequireXmlName(classTag, [&] { return "class " + std::to_string(object_.GetClassId()); });
    xmlNode* element = AddElement(doc_, parent, classTag);
    if (!attrName.empty())
        SetAttribute(element, attrName, attrValue);
    // The caller's attribute may bear one of the names below: that one is
    // then replaced in place, as before; the others are new.
    auto put = [&](const char* name, const std::string& value) {
        if (attrName == name)
            SetAttribute(element, name, value);
        else
            AddAttribute(element, name, value);
    };
    const bool all = flags & oxAllItemAttributes;
    if (all || (flags & oxCatalogCode))
        put("CatalogCode", object_.GetCatalogCode());
    if (all || (flags & oxItemType))
        put("ItemType", std::to_string(object_.GetItemType()));
    if (all || (flags & oxParentItemId))
        put("ParentItemId", std::to_string(object_.GetParentItemId()));
    put("ItemId", std::to_string(object_.GetLinkedItemId()));
    put("TreeItemId", std::to_string(object_.GetItemId()));

    TAbstractCClassDefinition* definition = object_.GetClassDefinition();
    for (int i = 0; i < definition->GetMemberCount(); ++i)
        WriteMemberPasses(definition->GetMemberIdByIndex(i), element);
    return element;
}

void TObjectXmlWriter::WriteMemberPasses(int memberId, xmlNode* objectElement)
{
    // What every pass of the member reads is looked up once here.
    TMemberOutput member;
    member.Id = memberId;
    member.Tag = MemberTag(memberId);
    if (member.Tag.empty())
        return;
    member.Type = object_.MemberType(memberId);
    member.Flags = object_.MemberFlags(memberId);
    // A member with one value has the index 0 alone in every pass.
    const bool single = !(member.Flags & mfIsMultiple) || member.Type == 6;
    auto writePass = [&](const std::string& lang) {
        if (single) {
            WriteMember(member, lang, 0, objectElement);
            return;
        }
        for (const std::string& index : IndexList(member, lang))
            WriteMember(member, lang, TMemberValueText::ReadInteger(index), objectElement);
    };
    if (!(member.Flags & mfIsMultiLang)) {
        writePass(kNoLanguagePass);
        return;
    }
    for (const std::string& lang : object_.GetContext().GetOpenCatalog()->GetLanguages())
        writePass(lang);
    writePass(kDefaultPass);
}

const std::string& TObjectXmlWriter::DefaultLang()
{
    if (!defaultLangRead_) {
        defaultLang_ = object_.GetContext().GetDefaultLangCode();
        defaultLangRead_ = true;
    }
    return defaultLang_;
}

// The indexes stored under "XXX" and, for a language-dependent member,
// those of the language the pass reads (and of the default language, when
// its values show through), so that a language's own values are written.
std::set<std::string> TObjectXmlWriter::IndexList(const TMemberOutput& member, const std::string& passLang)
{
    std::set<std::string> indexes;
    std::vector<std::string> found;
    auto addFrom = [&](const std::string& lang) {
        object_.GetValueIndexes(member.Id, lang, found);
        indexes.insert(found.begin(), found.end());
    };
    addFrom(kNoLanguagePass);
    if (member.Flags & mfIsMultiLang) {
        addFrom(passLang == kDefaultPass ? DefaultLang() : passLang);
        if (member.Flags & mfUseDefLangForNull)
            addFrom(DefaultLang());
    }
    return indexes;
}

void TObjectXmlWriter::WriteMember(TMemberOutput& member, const std::string& lang, int index,
                                   xmlNode* objectElement)
{
    const int memberId = member.Id;
    if (!member.TagChecked) {
        RequireXmlName(member.Tag,
                       [&] { return "member " + std::to_string(memberId) + " of class " + object_.GetClassXmlTag(); });
        member.TagChecked = true;
    }
    const int type = member.Type;
    if (type == 56) {
        WritePieces(objectElement, member.Tag, memberId, lang, index);
        return;
    }
    xmlNode* element = AddElement(doc_, objectElement, member.Tag);
    if (lang != kNoLanguagePass)
        AddAttribute(element, "LanguageCode", lang);
    const std::string& readLang = lang == kDefaultPass ? DefaultLang() : lang;
    const bool isList = member.Flags & mfIsList;
    switch (type) {
    case 1: case 7: case 8: case 51:
        WriteText(element, memberId, readLang, index, isList);
        break;
    case 6:
        WriteSet(element, memberId, readLang);
        break;
    case 52: case 53: case 54: case 55:
        AddCData(doc_, element, object_.GetStringById(memberId, readLang, index));
        break;
    case 90:
        AddText(doc_, element, object_.ReplaceMemberTags(object_.GetStringById(memberId, readLang, index), readLang));
        break;
    case 101:
        WriteInteger(element, memberId, readLang, index, isList);
        break;
    case 102:
        if (const int itemId = object_.GetIntegerById(memberId, readLang, index); itemId != 0) {
            AddAttribute(element, "ItemId", std::to_string(itemId));
            AddText(doc_, element, std::to_string(itemId));
        }
        break;
    case 104:
        AddText(doc_, element, object_.GetBooleanById(memberId, readLang, index) ? "1" : "0");
        break;
    case 105:
        if (const int instanceId = object_.GetIntegerById(memberId, readLang, index); instanceId != 0) {
            TTolvexObjectFactory factory(object_.GetContext());
            WriteNested(element, factory.GetObjectByInstanceTyped(object_.GetLinkedItemId(), instanceId,
                                                                  object_.GetConnection(), object_.GetCatalogCode()));
        }
        break;
    case 106:
        if (const int itemId = object_.GetIntegerById(memberId, readLang, index); itemId != 0) {
            WriteReferencedItem(element, itemId, kImageClassId);
            WriteReferencedItem(element, itemId, kNamesClassId);
        }
        break;
    case 107: {
        const int itemId = object_.GetIntegerById(memberId, readLang, index);
        const std::string className = object_.GetClassDefinition()->GetAdditionalText(memberId);
        if (itemId != 0 && !className.empty()) {
            AddAttribute(element, "ItemId", std::to_string(itemId));
            WriteReferencedItem(element, itemId, object_.GetContext().GetClassId(className));
        }
        break;
    }
    case 152:
        AddText(doc_, element, TMemberValueText::FormatGeneral(object_.GetNumberById(memberId, readLang, index)));
        break;
    case 153: {
        const double amount = object_.GetNumberById(memberId, readLang, index);
        AddText(doc_, element, TMemberValueText::FormatTwoDecimals(amount));
        AddAttribute(element, "Short", TMemberValueText::FormatShort(amount));
        break;
    }
    case 201: case 202: case 203:
        WriteDate(element, object_.GetNumberById(memberId, readLang, index), type != 202, type != 201);
        break;
    case 251: case 252: case 253:
        WriteBinaryInfo(element, memberId, readLang, index);
        break;
    default:
        break;
    }
}

// The captions of a list member without language are those of the
// catalog's default language (else the list's own, under "XXX"): the page
// speaks the catalog's language, not the list's.
const std::string& TObjectXmlWriter::ListLang(const std::string& lang)
{
    return lang == kNoLanguagePass ? DefaultLang() : lang;
}

void TObjectXmlWriter::WriteText(xmlNode* element, int memberId, const std::string& lang, int index, bool isList)
{
    const std::string text = object_.GetStringById(memberId, lang, index);
    AddText(doc_, element, text);
    if (!isList)
        return;
    TAbstractCClassDefinition* definition = object_.GetClassDefinition();
    AddAttribute(element, "ListValue", definition->GetListText(memberId, ListLang(lang), text));
    const std::string additional = definition->GetAddListText(memberId, ListLang(lang), text);
    if (!additional.empty())
        AddAttribute(element, "AddListValue", additional);
}

void TObjectXmlWriter::WriteInteger(xmlNode* element, int memberId, const std::string& lang, int index, bool isList)
{
    const std::string code = std::to_string(object_.GetIntegerById(memberId, lang, index));
    AddText(doc_, element, code);
    if (!isList)
        return;
    TAbstractCClassDefinition* definition = object_.GetClassDefinition();
    AddAttribute(element, "ListValue", definition->GetListText(memberId, ListLang(lang), code));
    const std::string additional = definition->GetAddListText(memberId, ListLang(lang), code);
    if (!additional.empty())
        AddAttribute(element, "AddListValue", additional);
}

void TObjectXmlWriter::WriteSet(xmlNode* element, int memberId, const std::string& lang)
{
    std::vector<std::string> codes;
    object_.GetValuesById(memberId, lang, nullptr, codes);
    for (const std::string& code : codes) {
        xmlNode* set = AddElement(doc_, element, "Set");
        AddAttribute(set, "Code", code);
        AddText(doc_, set, object_.GetClassDefinition()->GetListText(memberId, ListLang(lang), code));
    }
}

// A list of pieces: one member element per piece that is not empty. The
// pieces are split at ";" and line breaks, may be quoted, and are
// URL-decoded (a malformed "%" fails the generation). "DEF" is read as
// itself, with the fallbacks of the member.
void TObjectXmlWriter::WritePieces(xmlNode* objectElement, const std::string& tag, int memberId,
                                   const std::string& lang, int index)
{
    const std::string text = object_.GetStringById(memberId, lang, index);
    for (const std::string& piece : TParamList::SplitFields(text, ';', true)) {
        const std::string trimmed = ascii_text::Trim(piece);
        if (piece.empty())
            continue;
        xmlNode* element = AddElement(doc_, objectElement, tag);
        if (lang != kNoLanguagePass)
            AddAttribute(element, "LanguageCode", lang);
        AddText(doc_, element, trimmed);
    }
}

void TObjectXmlWriter::WriteDate(xmlNode* element, double days, bool withDate, bool withTime)
{
    if (days == 0)
        return;
    const TDateTimeParts parts = TMemberValueText::DecodeDateTime(days);
    if (withDate && withTime)
        AddText(doc_, element, TMemberValueText::FormatDateTime(days));
    else if (withDate)
        AddText(doc_, element, TMemberValueText::FormatShortDate(days));
    else
        AddText(doc_, element, TMemberValueText::FormatLongTime(days));
    if (withDate) {
        AddAttribute(element, "day", std::to_string(parts.Day));
        AddAttribute(element, "month", std::to_string(parts.Month));
        AddAttribute(element, "year", std::to_string(parts.Year));
    }
    if (withTime) {
        AddAttribute(element, "hour", std::to_string(parts.Hour));
        AddAttribute(element, "minute", std::to_string(parts.Minute));
        AddAttribute(element, "second", std::to_string(parts.Second));
    }
}

void TObjectXmlWriter::WriteBinaryInfo(xmlNode* element, int memberId, const std::string& lang, int index)
{
    TBinaryDataInfo info;
    if (!object_.GetBinaryInfoById(memberId, lang, index, &info))
        info = TBinaryDataInfo();
    AddText(doc_, AddElement(doc_, element, "Size"), std::to_string(info.Bytes));
    AddText(doc_, AddElement(doc_, element, "MimeType"), info.MimeType);
    AddText(doc_, AddElement(doc_, element, "FileExt"), TCommonFunctions::GetExtensionByMimeType(info.MimeType, ""));
}

void TObjectXmlWriter::WriteReferencedItem(xmlNode* element, int itemId, int classId)
{
    TTolvexObjectFactory factory(object_.GetContext());
    WriteNested(element, factory.GetObjectTyped(itemId, classId, object_.GetConnection(), object_.GetCatalogCode()));
}

// Nested objects are loaded before they are written, so that the object of
// a hidden item writes nothing.
void TObjectXmlWriter::WriteNested(xmlNode* element, std::unique_ptr<TTolvexObject> nested)
{
    if (!nested)
        return;
    nested->Load();
    nested->WriteXmlNested(doc_, element, "", "", 0, chain_);
}
