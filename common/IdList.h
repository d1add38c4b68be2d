#pragma once
// Whether a list of ids (item types, item ids) holds one.
#include <algorithm>
#include <vector>

inline bool ContainsId(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
