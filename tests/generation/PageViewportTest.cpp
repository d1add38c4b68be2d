// Stored pages get the viewport meta element a phone needs, in their own
// head, unless they name a viewport; fragments stay as they are.
#include "generation/PageViewport.h"

#include <gtest/gtest.h>

namespace {

// In each case a meta tag goes right after the opening head tag, keeping the tag's case and
// attributes. With no head, a new head is put after the html tag, and header is not taken for
// head. A page that names a viewport in any case, a fragment without an html tag, and empty input
// come back unchanged.
TEST(PageViewport, IsAddedToAPageWithoutOne)
{
    const std::string meta = "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
    struct TCase {
        const char* name;
        std::string page, expected;
    };
    const TCase cases[] = {
        {"HeadOfItsOwn", "<HTML><HEAD><TITLE>Old</TITLE></HEAD><BODY>x</BODY></HTML>",
         "<HTML><HEAD>" + meta + "<TITLE>Old</TITLE></HEAD><BODY>x</BODY></HTML>"},
        {"HeadWithAttributes", "<html><head profile=\"p\"><title>t</title></head></html>",
         "<html><head profile=\"p\">" + meta + "<title>t</title></head></html>"},
        {"NoHeadButHtml", "<!DOCTYPE html><html lang=\"en\"><body>x</body></html>",
         "<!DOCTYPE html><html lang=\"en\"><head>" + meta + "</head><body>x</body></html>"},
        {"HeaderIsNoHead", "<html><body><header>h</header></body></html>",
         "<html><head>" + meta + "</head><body><header>h</header></body></html>"},
        {"OwnViewportKept", "<html><head><META NAME=viewport CONTENT=\"width=600\"></head></html>",
         "<html><head><META NAME=viewport CONTENT=\"width=600\"></head></html>"},
        {"FragmentLeftAlone", "<p>viewport <a href=\"2.html\">2</a></p>", "<p>viewport <a href=\"2.html\">2</a></p>"},
        {"Empty", "", ""},
    };
    for (const TCase& c : cases) {
        // All cases share one EXPECT, so SCOPED_TRACE adds the failing case's name to the message.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddViewport(c.page), c.expected);
    }
}

}  // namespace
