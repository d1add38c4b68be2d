/*
 * Looks up, reads and rewrites the name=value lines of a TDialogParams. Each lookup scans lines_
 * in order with IsNamed, which compares the text before the first '=' with the name ignoring case.
 * Readers therefore see the first matching line and Set rewrites that same line, while Values and
 * Remove act on every match.
 */
#include "editors/framework/html/DialogParams.h"

#include "common/AsciiText.h"

#include <algorithm>
#include <charconv>

namespace {

using ascii_text::SameText;

// True when Line is "Name=..." for the name.
bool IsNamed(const std::string& line, const std::string& name)
{
    const std::size_t equals = line.find('=');
    return equals != std::string::npos && SameText(line.substr(0, equals), name);
}

// Only called on lines IsNamed accepted, so an '=' is present. The value may itself hold '=' since
// only the first one splits.
std::string ValueOf(const std::string& line) { return line.substr(line.find('=') + 1); }

}  // namespace

std::string TDialogParams::Value(const std::string& name) const
{
    for (const std::string& line : lines_)
        if (IsNamed(line, name))
            return ValueOf(line);
    return {};
}

bool TDialogParams::Has(const std::string& name) const
{
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) { return IsNamed(line, name); });
}

bool TDialogParams::IsYes(const std::string& name) const { return SameText(Value(name), "yes"); }

long long TDialogParams::Number(const std::string& name) const
{
    std::string text = Value(name);
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return 0;
    // Trims spaces and tabs from both ends; e.g. " +42 " becomes "+42", then "42" below, and
    // from_chars gives 42.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // "+3" is 3, as the dialogs that check a typed number read it.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.erase(0, 1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must parse: "12px", "+-3" and numbers beyond the range of long long
    // all give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::vector<std::string> TDialogParams::Values(const std::string& name) const
{
    std::vector<std::string> values;
    for (const std::string& line : lines_)
        if (IsNamed(line, name))
            values.push_back(ValueOf(line));
    return values;
}

void TDialogParams::Set(const std::string& name, const std::string& value)
{
    for (std::string& line : lines_)
        if (IsNamed(line, name)) {
            // The line is rebuilt with Name as the caller spelled it, so the stored name takes the
            // caller's case.
            line = name + "=" + value;
            return;
        }
    lines_.push_back(name + "=" + value);
}

void TDialogParams::Remove(const std::string& name)
{
    std::erase_if(lines_, [&](const std::string& line) { return IsNamed(line, name); });
}
