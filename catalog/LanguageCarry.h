#pragma once
// The texts of a one-language catalog follow it into its new language.
//
// A catalog with one language keeps every text of its pages, products and
// other items in that language. When its only language is replaced by
// another (the initial settings), those texts would stay behind in a
// language the catalog no longer has: every page would show no name and
// an empty design. Carrying them moves each member's values from the old
// language into the new one, unless the new language holds values of that
// member already (those are the catalog's own texts in the new language
// and stay as they are; the old language's then stay too, unused).
#include <string>

class TAbstractDBConnection;

namespace language_carry {

// Moves the values of catalog CatalogCode stored under From into To, as
// said above, on the caller's connection (no commit); the items whose
// values moved are marked modified and unpublished. From and To are
// language codes ("EN", "de"), compared without regard to case; nothing
// happens when they are the same or either is empty or "XXX". Answers the
// number of values moved.
int CarryValues(TAbstractDBConnection& connection, const std::string& catalogCode, const std::string& from,
                const std::string& to);

}  // namespace language_carry
