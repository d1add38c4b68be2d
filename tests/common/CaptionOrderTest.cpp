// The order of captions: without regard to case in every script, with one
// order for every pair of texts.
#include "common/CaptionOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(CaptionOrderTest, IgnoresCaseInEveryScript)
{
    struct TCase {
        std::string Left, Right;
        int Expected;
        const char* Why;
    };
    const TCase cases[] = {
        {"apple", "Banana", -1, "an order by bytes puts upper-case Latin first"},
        {"Вишня", "банан", 1, "Cyrillic: an ASCII-only lowering leaves В before б"},
        {"ЯБЛОКО", "яблоко", 0, "Cyrillic letters differing in case only"},
        {"Σοφία", "σΟΦΊΑ", 0, "Greek"},
        {"ÄPFEL", "äpfel", 0, "Latin letters beyond ASCII"},
        {"apple", "apple pie", -1, "a text before its continuation"},
        {"", "a", -1, "empty first"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Sign(caption_order::Compare(c.Left, c.Right)), c.Expected) << c.Left << " / " << c.Right << ": " << c.Why;
        EXPECT_EQ(Sign(caption_order::Compare(c.Right, c.Left)), -c.Expected) << c.Right << " / " << c.Left;
    }
}

TEST(CaptionOrderTest, BytesThatAreNoUtf8StillHaveOnePlace)
{
    // A cut sequence and a stray continuation byte: not equal to the text
    // without them, and ordered the same way each time.
    const std::string cut = std::string("ab") + '\xD0';
    const std::string stray = std::string("ab") + '\x80';
    EXPECT_NE(caption_order::Compare(cut, "ab"), 0);
    EXPECT_NE(caption_order::Compare(stray, "ab"), 0);
    EXPECT_EQ(Sign(caption_order::Compare(cut, stray)), -Sign(caption_order::Compare(stray, cut)));
    std::vector<std::string> texts{stray, "AB", cut, "aC", "ab"};
    std::stable_sort(texts.begin(), texts.end(), caption_order::Less);
    EXPECT_EQ(texts.front(), "AB");
    EXPECT_EQ(texts[1], "ab") << "equal ignoring case: kept in their order";
    EXPECT_EQ(texts.back(), "aC");
}

}  // namespace
