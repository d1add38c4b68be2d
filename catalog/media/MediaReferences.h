#pragma once
// The file names of pictures and binary objects that a catalog's texts
// name by hand, and the rewriting of those names when a picture is
// published under another one.
//
// A reference is a folder ("images" or "bin") followed by "/", a file name
// and "." - wherever the text holds it: "../images/3001.jpeg" in a page,
// "/images/logo.gif" on a site's root, "http://host/images/3001.jpeg", a
// link group's URL "../bin/brochure.pdf". The folder must start the text or
// follow a character that is no part of a name, and the file name must be
// a plain one (no "/", quote, blank, bracket or brace: "{placeholder}" of a
// template is none).
//
// The site stores a picture as "<id>.<ext>" and, with an alternative file
// name, also as "<alt>.<ext>", the extension following its MIME type
// (TCommonImages::PublishedFileName). When the type or the alternative name
// changes, FollowRename rewrites every hand-made reference to the old names
// in the catalog's short and long texts, so that no link is left naming a
// file the site no longer has.
//
//   const auto before = TMediaReferences::PublishedNames(catalog, connection, code, 3001);
//   ... the picture is stored as PNG ...
//   TMediaReferences::FollowRename(connection, code, before,
//                                  TMediaReferences::PublishedNames(catalog, connection, code, 3001));
#include "common/Variant.h"

#include <string>
#include <utility>
#include <vector>

class TAbstractDBConnection;
class TCatalog;

class TMediaReferences {
public:
    // Appends the file names (without extension) the text refers to in Folder.
    static void NamesIn(const std::string& text, const std::string& folder, std::vector<std::string>& names);
    // The text with each reference to a From file of Folder naming its To
    // file instead (file names with extension, compared ignoring case).
    static std::string Rewrite(const std::string& text, const std::string& folder,
                               const std::vector<std::pair<std::string, std::string>>& renames);

    // The names under which the site publishes an image item now; both
    // empty when it holds no picture.
    struct TImageNames {
        std::string ById;   // "3001.jpeg"
        std::string ByAlt;  // "logo.jpeg", empty without an alternative name
    };
    static TImageNames PublishedNames(TCatalog& catalog, TAbstractDBConnection& connection,
                                      const std::string& catalogCode, int itemId);
    // Rewrites the catalog's references to Before's names into After's (a
    // dropped alternative name's references go to the id's name), marks the
    // items whose values changed for republishing, and answers how many
    // values changed. Nothing when either side holds no picture.
    static int FollowRename(TAbstractDBConnection& connection, const std::string& catalogCode,
                            const TImageNames& before, const TImageNames& after);
    // The items whose texts may name one of the files (those FollowRename
    // may change, for a caller that keeps their rows to undo it).
    static std::vector<int> ItemsReferring(TAbstractDBConnection& connection, const std::string& catalogCode,
                                           const TImageNames& names);

private:
    // The statement's condition on Column: the value holds "images/" and one of the names.
    static std::string Holding(const std::string& column, const std::vector<std::string>& names,
                               std::vector<std::pair<std::string, TVariant>>& params);
};
