/*
 * Generates repeatable code-table content. A fixed-seed TRandom draws every name from the word
 * tables. CreateShippedSchema runs only the table-making statements of a shipped SQL script, and
 * FillUnspsc inserts the four-level code rows through one prepared statement. Callers create the
 * schema first and then fill through a connection of the same database; FillUnspsc returns its row
 * count and leaves committing to the caller.
 */
#pragma once
// Classification codes of the benches: rows generated into the shipped
// schemas of the code databases, the same rows every run.
#include "common/FileContent.h"
#include "storage/QueryGuard.h"
#include "storage/ShippedData.h"

#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>

namespace bench_codes {

inline const char* const kAdjectives[] = {"standard", "industrial", "portable", "electric", "manual", "digital", "heavy",
                                          "light", "coated", "recycled", "sterile", "flexible", "rigid", "plastic",
                                          "steel", "wooden", "glass", "ceramic", "cotton", "leather"};
// Name takes one adjective and two nouns, 20 × 60 × 60 = 72,000 combinations, so names repeat
// across 150,095 rows.
inline const char* const kNouns[] = {
    "paper", "pump", "valve", "cable", "printer", "lamp", "filter", "bottle", "brush", "sensor", "motor",
    "adhesive", "tape", "label", "envelope", "folder", "binder", "marker", "screw", "bolt", "nut", "washer",
    "hinge", "lock", "key", "glove", "mask", "gown", "bandage", "syringe", "scale", "meter", "gauge", "drill",
    "saw", "hammer", "wrench", "plier", "chisel", "ladder", "table", "chair", "desk", "shelf", "cabinet",
    "container", "bag", "box", "crate", "pallet", "film", "sheet", "board", "panel", "tile", "pipe", "hose",
    "fitting", "coupling", "bearing"};

// A small repeatable generator: the same tables every run.
struct TRandom {
    // Fixed seed: every new TRandom yields the same sequence, so each fill that starts its own
    // generator writes identical rows on each run.
    std::uint32_t state = 12345;
    std::uint32_t Next(std::uint32_t range)
    {
        state = state * 1664525u + 1013904223u;
        // The state wraps modulo 2^32. The low 8 bits of such a step cycle with short periods, so
        // they are dropped before the modulo; range must be nonzero.
        return (state >> 8) % range;
    }
};

inline std::string Name(TRandom& random)
{
    return std::string(kAdjectives[random.Next(std::size(kAdjectives))]) + " " + kNouns[random.Next(std::size(kNouns))] +
           " " + kNouns[random.Next(std::size(kNouns))];
}

inline std::string Two(int number)
{
    // Zero-padded two digits for 0..99: Two(7) gives "07" and Two(42) gives "42".
    return std::string(1, char('0' + number / 10)) + char('0' + number % 10);
}

// The CREATE statements of a shipped code table, without its rows.
inline void CreateShippedSchema(TAbstractDBConnection& connection, const std::string& name)
{
    // A missing script reads as empty and creates nothing.
    std::istringstream lines(
        ReadFileContent(TShippedData::BuildTreeDataDir() + "/codes/" + name + ".sql").value_or(std::string()));
    std::string statement;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("--"))
            continue;
        statement += line + "\n";
        if (line.ends_with(";")) {
            // Only complete statements with CREATE and no INSERT run, so the shipped rows are left
            // out; lines starting with -- are dropped before joining.
            if (statement.find("CREATE ") != std::string::npos && statement.find("INSERT ") == std::string::npos) {
                TQueryGuard query(connection);
                query->SetSQL(statement);
                query->ExecSQL();
            }
            statement.clear();
        }
    }
}

inline int FillUnspsc(TAbstractDBConnection& connection)
{
    TRandom random;
    TQueryGuard query(connection);
    query->SetSQL("INSERT INTO unspsc (Segment, Family, Class, Commodity, DataValue, IsTolvexCode) "
                  "VALUES (:S, :F, :C, :M, :Name, :Mark)");
    int rows = 0;
    const auto add = [&](int s, int f, int c, int m) {
        query->SetParam("S", Two(s));
        query->SetParam("F", Two(f));
        query->SetParam("C", Two(c));
        query->SetParam("M", Two(m));
        query->SetParam("Name", Name(random));
        query->SetParam("Mark", random.Next(50) == 0 ? 1 : 0);
        query->ExecSQL();
        ++rows;
    };
    // 55 segments of 8 families of 10 classes of 33 commodities: 150,095 rows.
    for (int s = 10; s < 65; ++s) {
        add(s, 0, 0, 0);
        for (int f = 10; f < 18; ++f) {
            add(s, f, 0, 0);
            for (int c = 15; c < 25; ++c) {
                add(s, f, c, 0);
                for (int m = 1; m <= 33; ++m)
                    add(s, f, c, m);
            }
        }
    }
    return rows;
}

}  // namespace bench_codes
