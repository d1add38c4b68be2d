#pragma once
// TReportCustomizationModel: what the "Customize Report" tab decides,
// without the browser. The tab shows a report form (a report template's
// creation or customization form) as its generated page; the report's data
// comes in through the editor's parameters ("created", "customized") and
// what the user submits goes back as "submitted".
#include "editors/framework/ModelContext.h"
#include "generation/Transformer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TTransformerWorkFiles;

class TReportCustomizationModel {
public:
    // Params: the editor's parameter list (may be null; not owned).
    TReportCustomizationModel(const TModelContext& context, std::vector<std::string>* params);

    // Generates the form page into the preview cache and answers its
    // address: the form item's page, or the error page 13 when the form
    // could not be generated (whose OK then submits nothing).
    std::string Generate();
    // The same in two parts, so that the transformation (the style sheet
    // compiled and applied) runs away from the window's thread: PrepareLater
    // makes the page document here and answers the transformation, work that
    // owns what it needs and may run on any thread; FinishLater takes its
    // outcome back here and answers the address as Generate does. When
    // nothing is left to transform (the page failed before, or needs no
    // transformation) PrepareLater answers nothing and FormUrl is the address.
    using TLaterTransform = std::function<TTransformer::TLaterOutcome()>;
    TLaterTransform PrepareLater();
    std::string FinishLater(const TTransformer::TLaterOutcome& outcome);
    const std::string& FormUrl() const { return formUrl_; }
    bool Generated() const { return generated_; }
    // The browser may go only to the form page itself and to "about:blank".
    bool IsAllowedNavigation(const std::string& url) const;
    // Takes what a sending of the form carries: the posted text, or the
    // query of Url when nothing was posted. A non-empty text of a generated
    // form becomes "submitted" in the parameters; answers whether it did.
    bool Submit(const std::string& postedData, const std::string& url);
    // Whether something was submitted.
    bool HasSubmitted() const { return submitted_; }

    static constexpr int kErrorPageId = 13;

private:
    std::string PageUrl(int itemId) const;
    // Puts the form page, or the error page with Error, into the preview cache.
    void Deliver(const std::string& html, const std::string& error);
    // The work files kept back while the page was made, written now.
    void WriteWorkFiles();

    TModelContext context_;
    std::vector<std::string>* params_;
    std::string formUrl_;
    bool generated_ = false;
    bool submitted_ = false;
    // Of the page whose transformation was left for later.
    TTransformer::TLaterPage laterPage_;
    std::shared_ptr<TTransformerWorkFiles> workFiles_;
    std::string workDir_;
};
