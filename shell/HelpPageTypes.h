#pragma once
// Help that differs by catalog type. An element of a help page that holds for
// some catalog types only carries their numbers:
//     <p data-types="3 5 8">...</p>
// Read in a catalog of one of those types the element is shown as any other;
// in a catalog of another type it is left out; with no catalog open (type 0)
// it is shown headed by the names of its types, so that the reader knows
// which catalogs it is about. Marks may be put on div, p, li, h2 and h3.
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace HelpPageTypes {

// The heading of an element shown with no catalog open, for its types.
using THeading = std::function<std::string(const std::vector<int>& types)>;

// The page as a reader in a catalog of CatalogType sees it (0: none open).
// A page without marks is returned as it is.
std::string ForCatalogType(const std::string& html, int catalogType, const THeading& heading);

// What is wrong with the page's marks: a mark on an element that cannot
// carry it, a number that is no type of KnownTypes, a mark without numbers,
// a marked element inside another. Empty when nothing is.
std::vector<std::string> MarkProblems(const std::string& html, const std::set<int>& knownTypes);

}  // namespace HelpPageTypes
