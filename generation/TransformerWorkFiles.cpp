/*
 * Keeps, by file name, the last content any page kept for it: in Keep a later sequence replaces an
 * earlier one, so merging several workers' sets gives the same result in any order. The content is
 * a text, a page document or a function that makes the text. Documents and functions become text
 * only in ForEachText and Write, which try the document first, then the function, then the text.
 */
#include "generation/TransformerWorkFiles.h"

#include "common/CommonFunctions.h"
#include "generation/PageDocument.h"

void TTransformerWorkFiles::Keep(const std::string& name, TEntry entry)
{
    auto [at, added] = files_.try_emplace(name);
    // An equal sequence also replaces, so a page that keeps a file twice leaves its last content;
    // with 5 kept, an entry of 3 is dropped.
    if (added || at->second.sequence <= entry.sequence)
        at->second = std::move(entry);
}

void TTransformerWorkFiles::KeepText(const std::string& name, std::string text, long sequence)
{
    Keep(name, TEntry{sequence, std::move(text), nullptr, nullptr});
}

void TTransformerWorkFiles::KeepDocument(const std::string& name, std::shared_ptr<const TPageDocument> document,
                                         long sequence)
{
    Keep(name, TEntry{sequence, {}, std::move(document), nullptr});
}

void TTransformerWorkFiles::KeepMadeText(const std::string& name, std::function<std::string()> make, long sequence)
{
    Keep(name, TEntry{sequence, {}, nullptr, std::move(make)});
}

void TTransformerWorkFiles::Merge(TTransformerWorkFiles&& other)
{
    for (auto& [name, entry] : other.files_)
        Keep(name, std::move(entry));
    other.files_.clear();
}

void TTransformerWorkFiles::ForgetFrom(long sequence)
{
    // ForgetFrom(4) drops the files of pages 4, 5 and on and keeps those of page 3.
    std::erase_if(files_, [sequence](const auto& entry) { return entry.second.sequence >= sequence; });
}

void TTransformerWorkFiles::ForEachText(
    const std::function<void(const std::string& name, long sequence, const std::string& text)>& visit) const
{
    for (const auto& [name, entry] : files_)
        visit(name, entry.sequence,
              entry.document ? entry.document->Text() : entry.make ? entry.make() : entry.text);
}

void TTransformerWorkFiles::Write(const std::string& folder)
{
    for (const auto& [name, entry] : files_) {
        const std::string text = entry.document ? entry.document->Text() : entry.make ? entry.make() : entry.text;
        TCommonFunctions::SaveWorkFile(text, folder + "/" + name);
    }
    files_.clear();
}
