#pragma once
// The order of captions (names shown in trees and lists) as the user reads
// them: without regard to case, for every script (Cyrillic and Greek as
// well as Latin), in the collation of the user's locale (the environment's
// LC_COLLATE; code-point order where it names none). The tree's query and
// its in-memory sort use this one comparison, so siblings come back in the
// order the user sorted them after a collapse or a restart.
#include <string_view>

namespace caption_order {

// Negative, zero or positive as A sorts before, with or after B. Both are
// UTF-8; a byte that is not part of a valid sequence sorts as a character of
// its own. Captions that differ only in case compare equal.
int Compare(std::string_view a, std::string_view b);

inline bool Less(std::string_view a, std::string_view b)
{
    return Compare(a, b) < 0;
}

// The name of the collation the catalog connections register
// (storage/SQLiteDBConnection) for ORDER BY ... COLLATE.
inline constexpr const char* kSqlCollation = "CAPTION_ORDER";

}  // namespace caption_order
