#pragma once
// Lists of ids (item types, item ids): whether one holds an id, and the text
// of an SQL list written into a statement.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

inline bool ContainsId(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// How many ids one statement names at the most. The ids are written into
// the statement as numbers: binding parameters by name costs time that grows
// with the square of their count.
inline constexpr std::size_t kIdsPerStatement = 500;

// Up to Count of Ids from First on, as the text of an SQL list ("3,17,42").
inline std::string SqlIdList(const std::vector<int>& ids, std::size_t first = 0,
                             std::size_t count = std::numeric_limits<std::size_t>::max())
{
    std::string list;
    const std::size_t end = ids.size() - first < count ? ids.size() : first + count;
    for (std::size_t i = first; i < end; ++i) {
        if (i > first)
            list += ',';
        list += std::to_string(ids[i]);
    }
    return list;
}
