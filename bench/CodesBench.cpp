// Figures of the classification code trees over full-size tables: 150,000
// UNSPSC rows and 20,000 auction categories, generated into the shipped
// schemas. Each figure is printed beside its target: the first level read,
// a node expanded, a keyword search up to its first hit selected in the
// tree, and the next hit found when asked.
#include "BenchCodes.h"
#include "BenchTiming.h"
#include "catalog/codes/CodeTree.h"
#include "common/FileContent.h"
#include "storage/QueryGuard.h"
#include "storage/SQLiteConnectionFactory.h"
#include "storage/ShippedData.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each figure is the median of this many timings.
constexpr int kRuns = 7;

using bench_codes::Name;
using bench_codes::TRandom;

// Fills the auction category table through one prepared statement with its own TRandom and returns
// the row count; the caller commits.
int FillCategories(TAbstractDBConnection& connection)
{
    TRandom random;
    TQueryGuard query(connection);
    query->SetSQL("INSERT INTO EBayCategory (CategoryId, CategoryName, CategoryParentId, CategoryLevel) "
                  "VALUES (:Id, :Name, :Parent, :Level)");
    int next = 100;
    const auto add = [&](int parent, int level) {
        const int id = next++;
        query->SetParam("Id", id);
        query->SetParam("Name", Name(random));
        // A top category names itself as parent rather than 0.
        query->SetParam("Parent", parent == 0 ? id : parent);
        query->SetParam("Level", level);
        query->ExecSQL();
        return id;
    };
    // 35 top categories, 8 below each down to the fourth level, cut at 20,000 rows.
    int rows = 0;
    // Ids run from 100 in insertion order. Each top category takes 1 + 8 × (1 + 8 × 9) = 585 rows,
    // so 34 full tops make 19,890 and the 35th stops at 110: exactly 20,000 rows, ids 100 to
    // 20,099.
    for (int top = 0; top < 35 && rows < 20000; ++top) {
        const int a = add(0, 1);
        ++rows;
        for (int i = 0; i < 8 && rows < 20000; ++i) {
            const int b = add(a, 2);
            ++rows;
            for (int j = 0; j < 8 && rows < 20000; ++j) {
                const int c = add(b, 3);
                ++rows;
                for (int k = 0; k < 8 && rows < 20000; ++k, ++rows)
                    add(c, 4);
            }
        }
    }
    return rows;
}

// A figure is marked as met only when it is strictly below the target.
void Print(const char* what, double ms, double target)
{
    std::printf("%-58s %8.1f ms   target < %5.0f ms   %s\n", what, ms, target, ms < target ? "met" : "MISSED");
}

// The figures of one system.
void Measure(const char* system, TCodeDatabase& database, const std::string& deepCode,
             const std::vector<const char*>& searches)
{
    std::printf("-- %s\n", system);
    // Times building a TCodeTree alone, which reads the first level; the lambda runs at once and
    // yields kRuns timings.
    Print("first level read", Median([&] {
              std::vector<double> times;
              for (int run = 0; run < kRuns; ++run)
                  times.push_back(Milliseconds([&] { TCodeTree tree(database); }));
              return times;
          }()), 100);

    // Every level on the way down to DeepCode, each expansion timed; the slowest counts.
    std::vector<double> slowest;
    for (int run = 0; run < kRuns; ++run) {
        TCodeTree tree(database);
        double worst = 0;
        // Locate on one tree finds the path, and the timed expansions run on a second, fresh tree
        // that Locate has not touched. A missing code ends Measure for this system, searches
        // included.
        const TCodeNode* target = tree.Locate(deepCode);
        if (!target) {
            std::printf("   %s is not in the table\n", deepCode.c_str());
            return;
        }
        TCodeTree fresh(database);
        TCodeNode* node = &fresh.Root();
        std::vector<const TCodeNode*> path;
        // Builds the path root-first from the target's ancestors, leaving out any node with a
        // negative level.
        for (const TCodeNode* n = target; n && n->Level >= 0; n = n->Parent)
            path.insert(path.begin(), n);
        // Each step looks for the matching child by code under the node reached so far. If none
        // matches, the walk stops and the slowest time so far counts.
        for (const TCodeNode* step : path) {
            TCodeNode* child = nullptr;
            for (auto& c : node->Children)
                if (c->Row.Code == step->Row.Code)
                    child = c.get();
            if (!child)
                break;
            worst = std::max(worst, Milliseconds([&] { fresh.Expand(*child); }));
            node = child;
        }
        slowest.push_back(worst);
    }
    Print("slowest node expansion on the way to a leaf", Median(slowest), 50);

    for (const char* keywords : searches) {
        std::size_t hits = 0;
        std::vector<double> first;
        std::vector<double> next;
        for (int run = 0; run < kRuns; ++run) {
            TCodeTree tree(database);
            const TCodeNode* shown = nullptr;
            first.push_back(Milliseconds([&] {
                // The first figure spans the search and locating its first hit, NextHit(nullptr).
                hits = tree.Search(keywords);
                shown = tree.Locate(tree.NextHit(nullptr));
            }));
            // "Next" twenty times: the slowest step counts.
            double worst = 0;
            // With no hit, shown is null, no step runs and the figure is 0.
            for (int step = 0; step < 20 && shown; ++step)
                worst = std::max(worst, Milliseconds([&] { shown = tree.Locate(tree.NextHit(shown)); }));
            next.push_back(worst);
        }
        const std::string what = std::string("search \"") + keywords + "\" (" + std::to_string(hits) + " hits)";
        Print((what + ": first hit shown").c_str(), Median(first), 1000);
        Print((what + ": slowest of 20 \"Next\"").c_str(), Median(next), 50);
    }
}

}  // namespace

int main()
{
    // Both databases live in the temporary folder for the run.
    const TTempFolder folder;
    TSQLiteConnectionFactory unspscFactory("SQLite", "", {});
    unspscFactory.CreateDatabase(folder.Path(), "", "unspsc", "", "", 0);
    unspscFactory.OpenDatabase(folder.Path(), "unspsc", "", "");
    TSQLiteConnectionFactory ebayFactory("SQLite", "", {});
    ebayFactory.CreateDatabase(folder.Path(), "", "ebay", "", "", 0);
    ebayFactory.OpenDatabase(folder.Path(), "ebay", "", "");
    {
        // The schema goes through the main connection. Rows go through a second connection and are
        // committed before TCodeDatabase reads through the main one.
        bench_codes::CreateShippedSchema(unspscFactory.GetConnection(), "unspsc");
        auto writer = unspscFactory.OpenSecondConnection();
        std::printf("UNSPSC rows: %d\n", bench_codes::FillUnspsc(*writer));
        writer->CommitTrans();
    }
    {
        bench_codes::CreateShippedSchema(ebayFactory.GetConnection(), "ebay");
        auto writer = ebayFactory.OpenSecondConnection();
        std::printf("auction category rows: %d\n", FillCategories(*writer));
        writer->CommitTrans();
    }
    std::printf("medians of %d runs\n", kRuns);
    TCodeDatabase unspsc(TCodeSystem::Unspsc, unspscFactory.GetConnection());
    // 64172433 is the last generated commodity: segment 64, family 17, class 24, commodity 33,
    // four levels down.
    Measure("UNSPSC", unspsc, "64172433", {"paper", "coated  paper", "e"});
    TCodeDatabase ebay(TCodeSystem::EBay, ebayFactory.GetConnection());
    Measure("auction categories", ebay, "19990", {"paper", "coated  paper", "e"});
    return 0;
}
