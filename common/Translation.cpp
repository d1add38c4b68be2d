/*
 * Loads each dictionary file of one language from the application directory into a map from
 * lower-cased source text to translation, then translates and formats texts with it. LoadLanguage
 * clears the map and reads the files in sorted name order. Translate falls back to the text
 * itself, so with an empty dictionary or an unknown text the text is returned as given.
 * FormatMessage translates the template first, then expands backslash escapes and $N placeholders
 * in one pass from left to right.
 */
#include "common/Translation.h"

#include "common/AsciiText.h"
#include "common/CaptionValue.h"
#include "common/FileContent.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using ascii_text::IsAsciiDigit;
using ascii_text::LowerCase;

// The language code, a dot, any text (possibly none) and "lng".
bool IsDictionaryFileName(const std::string& name, const std::string& languageCode)
{
    // Case is ignored and the suffix has no dot of its own: for "de", both "de.lng" and
    // "DE.extra.lng" match.
    std::string lower = LowerCase(name);
    std::string prefix = LowerCase(languageCode) + ".";
    const std::string suffix = "lng";
    return lower.size() >= prefix.size() + suffix.size() && lower.starts_with(prefix) &&
           lower.ends_with(suffix);
}

std::string ReadWholeFile(const std::string& fileName)
{
    // A missing or unreadable file reads as empty and adds nothing; a leading UTF-8 byte order
    // mark is removed so that it does not become part of the first key.
    std::string content = ReadFileContent(fileName).value_or("");
    if (content.starts_with("\xEF\xBB\xBF"))
        content.erase(0, 3);
    return content;
}

// The lookup key of a text: line breaks written as the two characters "\n".
std::string DictionaryKey(const std::string& text)
{
    // Text without a line break is its own key; otherwise CRs are dropped, so "a\r\nb" and "a\nb"
    // both become a, backslash, n, b, the form the files write.
    if (text.find('\n') == std::string::npos)
        return text;
    std::string key;
    for (char c : text) {
        if (c == '\n')
            key += "\\n";
        else if (c != '\r')
            key += c;
    }
    return key;
}

// Appends the meaning of the escape whose backslash is at Pos (not the
// last character); returns the position after it.
size_t AppendEscape(const std::string& tmpl, size_t pos, std::string& out)
{
    // pos + 1 is in range because the caller never passes the last character.
    char next = tmpl[pos + 1];
    switch (next) {
    case '$': out += '$'; break;
    case '\\': out += '\\'; break;
    case '`': out += '\''; break;
    case 'n': out += "\r\n"; break;
    // An unknown escape is kept as written, backslash included.
    default: out += '\\'; out += next; break;
    }
    return pos + 2;
}

}  // namespace

TTranslation::TTranslation(std::string appDir) : appDir_(std::move(appDir)) {}

void TTranslation::SetFont(const std::string& name, int size)
{
    fontName_ = name;
    fontSize_ = size;
}

void TTranslation::SetFixedFont(const std::string& name, int size)
{
    fixedFontName_ = name;
    fixedFontSize_ = size;
}

void TTranslation::LoadLanguage(const std::string& languageCode)
{
    // A reload replaces the whole dictionary rather than merging into it.
    dictionary_.clear();
    lineCount_ = 0;
    for (const std::string& fileName : DictionaryFiles(languageCode))
        LoadFile(fileName);
}

std::vector<std::string> TTranslation::DictionaryFiles(const std::string& languageCode) const
{
    std::vector<std::string> files;
    std::error_code ec;
    if (appDir_.empty())
        return files;
    // An error while listing ends the listing with what was found so far; an entry whose type
    // cannot be read counts as no file.
    for (fs::directory_iterator it(appDir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) &&
            IsDictionaryFileName(it->path().filename().string(), languageCode))
            files.push_back(it->path().string());
    }
    // Sorting fixes the load order, and with try_emplace an earlier file's entry wins over a later
    // one's.
    std::sort(files.begin(), files.end());
    return files;
}

void TTranslation::LoadFile(const std::string& fileName)
{
    // Lines end with CR LF, LF or CR alone.
    std::string content = ReadWholeFile(fileName);
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = content.size();
        AddLine(content.substr(pos, end - pos));
        // Steps past a lone CR or LF, or past both of a CR LF pair: "a\n\rb" gives "a", an empty
        // line (still counted in lineCount_) and "b".
        pos = end + 1;
        if (end + 1 < content.size() && content[end] == '\r' && content[end + 1] == '\n')
            ++pos;
    }
}

void TTranslation::AddLine(const std::string& line)
{
    ++lineCount_;
    size_t equals = line.find('=');
    // A line that starts with = has no key; otherwise the value is everything after the first =,
    // further = signs included.
    if (equals == std::string::npos || equals == 0)
        return;  // no source text: the line never matches
    // try_emplace keeps the first translation of a key; a later duplicate, in the same file or a
    // later one, is ignored.
    dictionary_.try_emplace(LowerCase(line.substr(0, equals)), line.substr(equals + 1));
}

const TTranslation& TTranslation::OrEnglish(const TTranslation* translation)
{
    // Built once on first use; with an empty dictionary, Translate returns its input.
    static const TTranslation english;
    return translation ? *translation : english;
}

std::string TTranslation::Translate(const std::string& text) const
{
    std::string result = text;
    if (!dictionary_.empty()) {
        auto found = dictionary_.find(LowerCase(DictionaryKey(text)));
        // An entry with an empty translation counts as missing, so the source text is kept.
        if (found != dictionary_.end() && !found->second.empty())
            result = found->second;
    }
    // Runs on untranslated text as well, so this escape becomes an apostrophe either way.
    ascii_text::ReplaceAll(result, "\\`", "'");
    return result;
}

size_t TTranslation::Placeholder(const std::string& tmpl, size_t dollar, size_t argCount, int& number)
{
    size_t n = tmpl.size();
    size_t digits = 0;
    // With three arguments, "$12" is $1 followed by "2": 12 exceeds 3, so one digit is taken; with
    // twelve arguments it is $12.
    if (dollar + 2 < n && IsAsciiDigit(tmpl[dollar + 1]) && IsAsciiDigit(tmpl[dollar + 2])) {
        number = (tmpl[dollar + 1] - '0') * 10 + (tmpl[dollar + 2] - '0');
        digits = 2;
        if (static_cast<size_t>(number) > argCount) {
            number = tmpl[dollar + 1] - '0';
            digits = 1;
        }
    } else if (IsAsciiDigit(tmpl[dollar + 1])) {
        number = tmpl[dollar + 1] - '0';
        digits = 1;
    }
    // For $0, a $ without a digit, or a number past the arguments, 0 is returned and the caller
    // copies the $ as text.
    if (digits == 0 || number < 1 || static_cast<size_t>(number) > argCount)
        return 0;
    return digits;
}

std::string TTranslation::FormatMessage(const std::string& tmpl, const std::vector<TFormatArg>& args,
                                        bool translate) const
{
    const std::string text = translate ? Translate(tmpl) : tmpl;
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        // A backslash or $ as the last character is copied as it is, which also keeps AppendEscape
        // and Placeholder within the text.
        bool last = pos + 1 == text.size();
        if (text[pos] == '\\' && !last) {
            pos = AppendEscape(text, pos, out);
            continue;
        }
        int number = 0;
        size_t digits = (text[pos] == '$' && !last) ? Placeholder(text, pos, args.size(), number) : 0;
        if (digits > 0) {
            // The argument's text is appended as it is and the scan continues after the
            // placeholder, so a $ or backslash inside an argument is never expanded.
            out += args[static_cast<size_t>(number) - 1].Text();
            pos += 1 + digits;
            continue;
        }
        out += text[pos++];
    }
    return out;
}

std::string TTranslation::Format(const std::string& tmpl, std::initializer_list<TFormatArg> args,
                                 bool translate) const
{
    return FormatMessage(tmpl, std::vector<TFormatArg>(args), translate);
}

void TTranslation::TranslateCaptionValueList(std::vector<std::string>& strings) const
{
    // Only the caption of a caption and value line is translated; the value after the separator is
    // kept as written.
    for (std::string& line : strings)
        line = CaptionValue::HasValue(line)
                   ? Translate(CaptionValue::CaptionOf(line)) + CaptionValue::kSeparator + CaptionValue::ValueOf(line)
                   : Translate(line);
}
