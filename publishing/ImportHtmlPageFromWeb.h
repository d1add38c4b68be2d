#pragma once
// The import of one web page for the HTML editor, as a run of the runner
// window: fetches the page named by "URL", keeps its body (without script
// elements when "RemoveScripts" is "yes"), imports its pictures as image
// items of the open catalog when "ImportImages" is "yes" and points the
// body's references at them, and gives the body back in "HtmlData". The
// fetch is THtmlImport's, reporting into the run's log. A run whose page
// came but some of whose pictures did not ends with a line that says how
// many are missing, not that all went well.
#include "publishing/TolvexImport.h"

class TImportHtmlPageFromWeb : public TTolvexImport {
public:
    using TTolvexImport::TTolvexImport;

    void Execute() override;
    std::string GetText(int kind) const override;

private:
    // Pictures that could not be imported (each named by a red line of the log).
    int picturesMissed_ = 0;
};
