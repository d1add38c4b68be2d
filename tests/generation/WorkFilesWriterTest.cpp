// The writer of single pages' work files: what is posted reaches the folder
// once Wait returns, a page document is turned into text on the writer's
// thread, newer files replace older ones waiting, a write that failed is
// raised on the caller's thread, and what waits is written before the
// writer ends.
#include "common/Exceptions.h"
#include "generation/PageDocument.h"
#include "generation/WorkFilesWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TTransformerWorkFiles Files(const std::string& xsl, const std::string& html)
{
    TTransformerWorkFiles files;
    files.KeepText("out.xsl", xsl, 0);
    files.KeepText("out.html", html, 0);
    return files;
}

// A work file's text: its lines end with CR LF, the last one too.
std::string Written(const TTempFolder& folder, const std::string& name)
{
    std::string text = TTempFolder::Read(folder.File(name));
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    return text;
}

}  // namespace

TEST(WorkFilesWriterTest, WritesWhatWasPostedNewestFirstAndTheDocumentAsText)
{
    TTempFolder folder;
    TWorkFilesWriter writer;
    writer.Post(folder.Path(), Files("first sheet", "first page"));
    auto document = std::make_shared<TPageDocument>("shop");
    document->AddElement(document->Root(), "Menu", "706 stories");
    TTransformerWorkFiles second;
    second.KeepDocument("out.xml", std::move(document), 0);
    second.KeepText("out.html", "second page", 0);
    writer.Post(folder.Path(), std::move(second));
    writer.Wait();

    EXPECT_EQ(Written(folder, "out.xsl"), "first sheet") << "a file the newer page did not write";
    EXPECT_EQ(Written(folder, "out.html"), "second page");
    EXPECT_NE(TTempFolder::Read(folder.File("out.xml")).find("<Menu>706 stories</Menu>"), std::string::npos);
}

TEST(WorkFilesWriterTest, AFailedWriteIsRaisedOnceOnTheCallersThread)
{
    TTempFolder folder;
    TWorkFilesWriter writer;
    writer.Post(folder.File("missing/folder"), Files("sheet", "page"));
    EXPECT_THROW(writer.Wait(), ETolvexException);
    EXPECT_NO_THROW(writer.Wait()) << "raised once";
    writer.Post(folder.Path(), Files("sheet", "page"));
    writer.Wait();
    EXPECT_EQ(Written(folder, "out.html"), "page") << "the writer goes on after a failure";
}

TEST(WorkFilesWriterTest, WhatWaitsIsWrittenBeforeTheWriterEnds)
{
    TTempFolder folder;
    {
        TWorkFilesWriter writer;
        for (int page = 0; page < 20; ++page)
            writer.Post(folder.Path(), Files("sheet", "page " + std::to_string(page)));
    }
    EXPECT_EQ(Written(folder, "out.html"), "page 19");
    TWorkFilesWriter unused;  // ends without a thread ever started
}
