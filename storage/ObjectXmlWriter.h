#pragma once
// Writes a catalog object into the page XML: one element named by the class
// tag, with attributes that identify the object, and one child element per
// member value and language, whose form depends on the member type.
//
// Element names come from the class and member tags of the class
// definitions; a tag that is no valid XML name raises
// ECriticalTolvexException naming the class and the member, so that a
// damaged definition never yields a broken page. Objects nested through
// member types 105 to 107 are written inside their member element; an
// object that is already being written further out is not written again,
// so references that run in a circle end.
#include "storage/TolvexObject.h"

#include <set>
#include <string>

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

class TObjectXmlWriter {
public:
    TObjectXmlWriter(TTolvexObject& object, xmlDoc* doc, TTolvexObject::TXmlChain& chain);

    // Appends the object's element to Parent and returns it; null when the
    // class has no tag. The object is loaded and visible.
    xmlNode* WriteObject(xmlNode* parent, const std::string& attrName, const std::string& attrValue, int flags);

private:
    // A member as its passes write it: read from the class definition once.
    struct TMemberOutput {
        int Id = 0;
        std::string Tag;
        int Type = 0;
        std::uint8_t Flags = 0;
        // The tag is checked as an XML name before the first value is written.
        bool TagChecked = false;
    };

    // Writes one member value (Lang "DEF" reads the default language).
    void WriteMember(TMemberOutput& member, const std::string& lang, int index, xmlNode* objectElement);
    // The indexes of a multiple member to write in a language pass, sorted as texts.
    std::set<std::string> IndexList(const TMemberOutput& member, const std::string& passLang);
    // The catalog's default language, asked once per object.
    const std::string& DefaultLang();
    // The language a list caption is looked up in for a pass of Lang.
    const std::string& ListLang(const std::string& lang);
    void WriteMemberPasses(int memberId, xmlNode* objectElement);
    void WriteText(xmlNode* element, int memberId, const std::string& lang, int index, bool isList);
    void WriteSet(xmlNode* element, int memberId, const std::string& lang);
    void WritePieces(xmlNode* objectElement, const std::string& tag, int memberId, const std::string& lang, int index);
    void WriteInteger(xmlNode* element, int memberId, const std::string& lang, int index, bool isList);
    void WriteDate(xmlNode* element, double days, bool withDate, bool withTime);
    void WriteBinaryInfo(xmlNode* element, int memberId, const std::string& lang, int index);
    void WriteNested(xmlNode* element, std::unique_ptr<TTolvexObject> nested);
    void WriteReferencedItem(xmlNode* element, int itemId, int classId);
    std::string MemberTag(int memberId) const;

    TTolvexObject& object_;
    xmlDoc* doc_;
    TTolvexObject::TXmlChain& chain_;
    std::string defaultLang_;
    bool defaultLangRead_ = false;
};
