#pragma once
// A stored HTML page (an imported page, an HTML source page) keeps its own
// head, which an older page writes without a viewport: phones then show
// it zoomed out to a desktop's width. AddViewport gives a page that has a
// head, or at least an <html> element, the viewport meta element that the
// generated pages carry, unless it names a viewport itself; a fragment
// without either is left as it is.
#include <string>

std::string AddViewport(const std::string& html);
