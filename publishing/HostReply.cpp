/*
 * Classifies a host answer by its prefix when it is constructed. On demand it also splits the body
 * into case-insensitive fields or recognises an HTML page sent in its place. The body is kept
 * whole. Fields stay empty until ReadFields succeeds, so Field and HasField find nothing before
 * that.
 */
#include "publishing/HostReply.h"

#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "common/ParamList.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

THostReply::THostReply(std::string body) : body_(std::move(body))
{
    // "Error:" refuses the request whatever the body's length: a short
    // refusal is still a refusal.
    if (StartsWith(body_, "Error:")) {
        kind_ = TKind::Error;
        // "Error: no catalog" gives the text " no catalog", with the leading blank kept; a bare
        // "Error:" gives empty text.
        text_ = body_.substr(6);
    } else if (body_.size() >= 8 && StartsWith(body_, "Warning:")) {
        kind_ = TKind::Warning;
        text_ = body_.substr(8);
    } else if (body_.size() >= 8 && StartsWith(body_, "Message:")) {
        kind_ = TKind::Message;
        text_ = body_.substr(8);
    }
}

bool THostReply::ReadFields()
{
    // Cleared first so that a failed read leaves no fields from an earlier read.
    fields_.clear();
    std::map<std::string, std::string> fields;
    std::size_t position = 0;
    while (position < body_.size()) {
        // CR, LF and "&" each end a field, so "a=1\r\nb=2" gives two fields. The empty piece
        // between CR and LF has no "=" and is skipped.
        const std::size_t end = std::min(body_.find_first_of("&\r\n", position), body_.size());
        const std::string field = body_.substr(position, end - position);
        position = end + 1;
        const std::size_t equals = field.find('=');
        if (equals == std::string::npos)
            continue;
        try {
            const std::string name = ascii_text::LowerCase(TParamList::UrlDecode(field.substr(0, equals)));
            // emplace keeps the first value when a name repeats in any case, so "A=1&a=2" gives a
            // = "1".
            fields.emplace(name, TParamList::UrlDecode(field.substr(equals + 1)));
        } catch (const ETolvexException&) {
            return false;
        }
    }
    fields_ = std::move(fields);
    return true;
}

bool THostReply::IsWebPage(std::string& title) const
{
    title.clear();
    const std::size_t start = body_.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || body_[start] != '<')
        return false;
    // Only the first 2048 bytes are searched. The positions found in head are used as positions in
    // body counted from start.
    const std::string head = ascii_text::LowerCase(body_.substr(start, 2048));
    bool page = false;
    for (const char* opening : {"<!doctype html", "<html", "<head", "<body", "<title"})
        page = page || StartsWith(head, opening);
    if (!page)
        return false;
    const std::size_t open = head.find("<title");
    const std::size_t text = open == std::string::npos ? open : head.find('>', open);
    const std::size_t close = text == std::string::npos ? text : head.find("</title", text);
    if (close != std::string::npos) {
        // Line breaks and tabs in the title become spaces, and the result is trimmed and cut to
        // 200 characters. A title not closed within the searched part stays empty, but the reply
        // still counts as a page.
        std::string raw = body_.substr(start + text + 1, close - text - 1);
        for (char& c : raw)
            if (c == '\r' || c == '\n' || c == '\t')
                c = ' ';
        title = ascii_text::Trim(raw).substr(0, 200);
    }
    return true;
}

std::string THostReply::Field(const std::string& name) const
{
    const auto found = fields_.find(ascii_text::LowerCase(name));
    return found == fields_.end() ? std::string() : found->second;
}

bool THostReply::HasField(const std::string& name) const
{
    return fields_.count(ascii_text::LowerCase(name)) != 0;
}
