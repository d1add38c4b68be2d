/*
 * Supplies the fixed list of transition effect captions with their stored ids, the three time
 * words, and conversions between a duration text and seconds. Short, Medium and Long stand for 2,
 * 4 and 6 seconds and are recognised both translated and in English; any other text is read as a
 * number. TimeRefusal decides which texts are acceptable before SecondsOfText reads them, and
 * TextOfSeconds turns a stored value back into a word when it matches one.
 */
#include "editors/site/page/TransitionEffects.h"

#include "catalog/Singletons.h"
#include "common/AsciiText.h"
#include "common/Translation.h"
#include "storage/MemberValueText.h"

namespace {

struct TTimeWord {
    const char* Word;
    double Seconds;
};
// The word-to-seconds table shared by all three conversions.
const TTimeWord kTimeWords[] = {{"Short", 2}, {"Medium", 4}, {"Long", 6}};

std::string Translated(const std::string& text) { return TTranslation::OrEnglish(Translation).Translate(text); }

}  // namespace

const std::vector<std::pair<std::string, int>>& TTransitionEffects::Effects()
{
    // The list gives the display order; the ids are stored values and are not sequential.
    static const std::vector<std::pair<std::string, int>> effects{
        {"(none)", 0},
        {"Blend", 1001},
        {"Box in", 1},
        {"Box out", 2},
        {"Circle in", 3},
        {"Circle out", 4},
        {"Wipe up", 5},
        {"Wipe down", 6},
        {"Wipe right", 7},
        {"Wipe left", 8},
        {"Vertical blinds", 9},
        {"Horizontal blinds", 10},
        {"Checkerboard across", 11},
        {"Checkerboard down", 12},
        {"Random dissolve", 13},
        {"Split vertical in", 14},
        {"Split vertical out", 15},
        {"Split horizontal in", 16},
        {"Split horizontal out", 17},
        {"Strips left down", 18},
        {"Strips left up", 19},
        {"Strips right down", 20},
        {"Strips right up", 21},
        {"Random bars horizontal", 22},
        {"Random bars vertical", 23},
        {"Random transition from above possible values", 24}};
    return effects;
}

const std::vector<std::string>& TTransitionEffects::TimeWords()
{
    static const std::vector<std::string> words{"Short", "Medium", "Long"};
    return words;
}

double TTransitionEffects::SecondsOfText(const std::string& text)
{
    // Matching is case-sensitive after trimming: "  Long " gives 6, but "long" goes on to be read
    // as a number.
    const std::string trimmed = ascii_text::Trim(text);
    for (const TTimeWord& word : kTimeWords)
        if (trimmed == Translated(word.Word) || trimmed == word.Word)
            return word.Seconds;
    return TMemberValueText::ReadFloat(trimmed);
}

std::string TTransitionEffects::TimeRefusal(const std::string& text, const std::string& caption)
{
    const std::string trimmed = ascii_text::Trim(text);
    for (const TTimeWord& word : kTimeWords)
        if (trimmed == Translated(word.Word) || trimmed == word.Word)
            return {};
    // A number reads as such when all of it is read; "0" is one too.
    const bool zero =
        trimmed.find_first_not_of("+-0.") == std::string::npos && trimmed.find('0') != std::string::npos;
    if (!trimmed.empty() && (TMemberValueText::ReadFloat(trimmed) != 0 || zero))
        return {};
    return TTranslation::OrEnglish(Translation)
        .Format("\"$1\" takes \"$2\", \"$3\", \"$4\" or a number of seconds, not \"$5\".",
                {caption, Translated("Short"), Translated("Medium"), Translated("Long"), trimmed});
}

std::string TTransitionEffects::TextOfSeconds(double seconds)
{
    // A stored 0 is shown as Medium.
    if (seconds == 0)
        return Translated("Medium");
    for (const TTimeWord& word : kTimeWords)
        if (seconds == word.Seconds)
            return Translated(word.Word);
    // A value that matches no word, for example 2.5, is shown as a number.
    return TMemberValueText::FormatShort(seconds);
}
