#pragma once
// The import of one web page for the HTML editor, as a run of the runner
// window: fetches the page named by "URL", keeps its body (without script
// elements when "RemoveScripts" is "yes"), imports its pictures as image
// items of the open catalog when "ImportImages" is "yes" and points the
// body's references at them, and gives the body back in "HtmlData". The
// fetch is THtmlImport's, reporting into the run's log.
#include "publishing/TolvexImport.h"

class TImportHtmlPageFromWeb : public TTolvexImport {
public:
    using TTolvexImport::TTolvexImport;

    void Execute() override;
};
