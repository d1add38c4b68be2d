/*
 * Generates a report form page through TTransformer, puts it (or an error page) into the transform
 * cache, keeps its preview address, and takes the form's submission back into the editor's
 * parameters. Generate calls PrepareLater and, when it returns a deferred transformation, runs it
 * at once and hands its outcome to FinishLater; a caller may instead run the returned function on
 * another thread and call FinishLater itself. Both paths end in WriteWorkFiles and Deliver, which
 * set generated_ and formUrl_. IsAllowedNavigation and Submit read those two fields, so they mean
 * something only after generation has finished.
 */
#include "editors/media/templates/reports/ReportCustomizationModel.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/Translation.h"
#include "editors/framework/EditorParams.h"
#include "generation/Templates.h"
#include "generation/Transformer.h"
#include "generation/TransformerWorkFiles.h"

TReportCustomizationModel::TReportCustomizationModel(const TModelContext& context, std::vector<std::string>* params)
    : context_(context), params_(params)
{
}

std::string TReportCustomizationModel::PageUrl(int itemId) const
{
    // Deliver uses this address for both the form page and the error page; for example, language
    // "EN" and item 42 give the preview host followed by "/EN/42.html".
    return std::string(TTolvex::kPreviewHost) + "/" + context_.LangCode + "/" + std::to_string(itemId) + ".html";
}

std::string TReportCustomizationModel::Generate()
{
    const TLaterTransform later = PrepareLater();
    // An empty function means PrepareLater has already delivered the form or error page, so
    // formUrl_ is already set.
    return later ? FinishLater(later()) : formUrl_;
}

TReportCustomizationModel::TLaterTransform TReportCustomizationModel::PrepareLater()
{
    TTransformer transformer(context_.Data.GetPageGeneration(), context_.CatalogCode, nullptr);
    if (params_) {
        // Created and Customized are set only when their values are non-empty; an absent or empty
        // parameter leaves that transformer parameter unset.
        const std::string created = ValueOfName(*params_, "created");
        const std::string customized = ValueOfName(*params_, "customized");
        if (!created.empty())
            transformer.SetParameter("Created", created);
        if (!customized.empty())
            transformer.SetParameter("Customized", customized);
    }
    // Each run gets fresh work files. WriteWorkFiles hands them off and resets the pointer, which
    // is how FinishLater tells whether any are still pending.
    workFiles_ = std::make_shared<TTransformerWorkFiles>();
    transformer.KeepWorkFiles(*workFiles_, 0);
    // This is set before GeneratePage so that the transformation can be taken out afterwards
    // through TakeLaterTransform.
    transformer.LeaveTransformForLater();
    std::string error;
    std::string html;
    TLaterTransform later;
    generated_ = false;
    try {
        // Success needs both GeneratePage's result and no transform failure. The error text is
        // read whatever the result, but Deliver uses it only when generation failed.
        generated_ = transformer.GeneratePage(context_.TreeItemId, context_.TreeItemId, context_.ItemType,
                                              context_.LangCode, context_.Objects, context_.Connection, "") &&
                     !transformer.TransformFailed();
        if (generated_) {
            later = transformer.TakeLaterTransform();
            html = transformer.GetResultHtml();
        }
        error = transformer.GetErrorText();
    } catch (const ETolvexException& e) {
        // An exception counts as a failed page: any deferred transformation is dropped, and the
        // exception text becomes the error page's message.
        generated_ = false;
        later = nullptr;
        error = e.what();
    }
    // These are read after the try block so that they are set even when generation threw.
    // FinishLater needs laterPage_, and WriteWorkFiles needs workDir_.
    laterPage_ = transformer.LaterPage();
    workDir_ = transformer.GetWorkDir();
    // When work is left to do, writing the work files and delivering the page both wait for
    // FinishLater.
    if (later)
        return later;
    WriteWorkFiles();
    // On failure the HTML is dropped, so Deliver builds the error page instead.
    Deliver(generated_ ? html : std::string(), error);
    return {};
}

std::string TReportCustomizationModel::FinishLater(const TTransformer::TLaterOutcome& outcome)
{
    std::string html;
    std::string error;
    // generated_ is decided again from the outcome, so a page that was prepared successfully can
    // still end on the error page.
    generated_ = TTransformer::FinishLater(outcome, laterPage_, context_.Data.GetPageGeneration().GetTranslation(),
                                           html, error);
    // The output document and HTML join the work files before they are written. If the pointer was
    // already reset, they are skipped.
    if (workFiles_) {
        workFiles_->KeepText("out.xml", outcome.DocumentText, 0);
        workFiles_->KeepText("out.html", html, 0);
    }
    WriteWorkFiles();
    Deliver(html, error);
    return formUrl_;
}

void TReportCustomizationModel::WriteWorkFiles()
{
    if (!workFiles_)
        return;
    // The work files move to the writer. Resetting the pointer afterwards keeps a second call from
    // posting the moved-from object.
    context_.Data.GetPageGeneration().GetTemplates().WorkFilesWriter().Post(workDir_, std::move(*workFiles_));
    workFiles_.reset();
}

void TReportCustomizationModel::Deliver(const std::string& html, const std::string& failure)
{
    TTransformCache& cache = context_.Data.GetTransformCache();
    if (generated_) {
        cache.PutTransformResult(context_.TreeItemId, 0, html, context_.LangCode);
        formUrl_ = PageUrl(context_.TreeItemId);
        return;
    }
    std::string error = failure;
    // An empty failure text falls back to a translated generic message, so the error page has a
    // message even when the transformer gave none.
    if (error.empty())
        error = TTranslation::OrEnglish(Translation).Translate("The page could not be generated.");
    // Every failure goes to the same kErrorPageId entry for the current language.
    cache.PutTransformResult(kErrorPageId, 0, TCommonFunctions::PlainTextPage(error), context_.LangCode);
    formUrl_ = PageUrl(kErrorPageId);
}

bool TReportCustomizationModel::IsAllowedNavigation(const std::string& url) const
{
    // Before any generation formUrl_ is empty. The emptiness check keeps an empty url from
    // matching it, so only about:blank is allowed at that point.
    return url == "about:blank" || (!formUrl_.empty() && url == formUrl_);
}

bool TReportCustomizationModel::Submit(const std::string& postedData, const std::string& url)
{
    std::string data = postedData;
    const std::size_t question = url.find('?');
    // A form sent by GET carries its data in the query. For example, ".../42.html?a=1&b=2" gives
    // "a=1&b=2". Posted data takes precedence when present.
    if (data.empty() && question != std::string::npos)
        data = url.substr(question + 1);
    // The error page has no form of the report: nothing it holds is submitted.
    if (data.empty() || !generated_ || !params_)
        return false;
    // Only this line sets submitted_, so HasSubmitted reports a stored submission. A refused
    // submission leaves the flag as it was.
    editor_params::SetValue(*params_, "submitted", data);
    submitted_ = true;
    return true;
}
