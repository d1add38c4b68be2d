// The transformation of the page document with the generated style sheet.
//
// The style sheet is the compiled form of "out.xsl" (TTransformerStyleSheet),
// taken from the templates' cache by what its text is made of and the texts
// of the files it includes as the work folder holds them, and given the
// page's values as parameters; the page document is transformed as built
// (it is the document written as "out.xml"), with the language resource
// lent already parsed. The result equals transforming "out.xml" with
// "out.xsl".
#include "generation/Transformer.h"

#include "common/AtomicFile.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/Translation.h"
#include "common/WorkFolder.h"
#include "common/XmlChars.h"
#include "common/XmlPtr.h"
#include "generation/TransformerCatalog.h"
#include "generation/PageDocument.h"
#include "generation/StyleSheetCache.h"
#include "generation/Templates.h"
#include "generation/TransformerWorkFiles.h"
#include "generation/TransformerXsltScope.h"
#include "generation/XsltFragmentCache.h"
#include "generation/XsltLazyKeys.h"

#include <libxml/encoding.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstring>
#include <memory>
#include <string_view>

namespace {

struct TContextFree {
    void operator()(xsltTransformContextPtr context) const { xsltFreeTransformContext(context); }
};

std::string WithoutTrailingLineBreaks(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Writes the transformation's Result as the sheet's output settings ask
// (encoding and method) into Html: the bytes xsltSaveResultToString gives,
// copied once from libxml2's buffer instead of twice (it copies them into a
// string of its own first). Handing the output over in chunks as the buffer
// fills costs more than the copy: libxml2 then flushes every 4 KB. False
// when no output buffer could be made.
bool SaveResult(xmlDocPtr result, xsltStylesheetPtr sheet, std::string& html)
{
    html.clear();
    if (!result->children)
        return true;
    const xmlChar* encoding = nullptr;
    XSLT_GET_IMPORT_PTR(encoding, sheet, encoding)
    // UTF-8 needs no encoder.
    xmlCharEncodingHandlerPtr encoder = nullptr;
    if (encoding && xmlStrcasecmp(encoding, X("UTF-8")) != 0 && xmlStrcasecmp(encoding, X("UTF8")) != 0)
        encoder = xmlFindCharEncodingHandler(reinterpret_cast<const char*>(encoding));
    xmlOutputBufferPtr output = xmlAllocOutputBuffer(encoder);
    if (!output) {
        if (encoder)
            xmlCharEncCloseFunc(encoder);
        return false;
    }
    xsltSaveResultTo(output, result, sheet);
    // With an encoder the encoded bytes are in conv.
    xmlBufPtr bytes = output->conv ? output->conv : output->buffer;
    if (const xmlChar* content = bytes ? xmlBufContent(bytes) : nullptr)
        html.assign(reinterpret_cast<const char*>(content), xmlBufUse(bytes));
    xmlOutputBufferClose(output);
    return true;
}

// Applies the compiled sheet to the page document with the page's values, on
// the calling thread: true and Html when it succeeded, else false and
// Reason (libxslt's messages).
bool ApplySheet(const TStyleSheetCache::TSheet& sheet, xmlDocPtr document,
                const std::vector<std::pair<std::string, std::string>>& values, std::string& html, std::string& reason)
{
    TTransformerXsltScope scope;
    std::unique_ptr<xsltTransformContext, TContextFree> context(xsltNewTransformContext(sheet.Sheet, document));
    xsltSetCtxtSecurityPrefs(TTransformerXsltScope::SecurityPrefs(), context.get());
    TXsltFragmentCache::Fill(context.get());
    TXsltLazyKeys::Install(context.get());
    for (const auto& [name, value] : values)
        xsltQuoteOneUserParam(context.get(), X(name), X(value));
    const TXmlDocPtr result(xsltApplyStylesheetUser(sheet.Sheet, document, nullptr, nullptr, nullptr, context.get()));
    const bool transformed =
        result && context->state == XSLT_STATE_OK && SaveResult(result.get(), sheet.Sheet, html);
    if (!transformed)
        html.clear();
    reason = scope.Messages();
    TXsltFragmentCache::TakeBack(context.get());
    return transformed;
}

}  // namespace

void TTransformer::Transform()
{
    if (transformLater_ && keptWorkFiles_) {
        LeaveForLater();
        return;
    }
    if (transformRunner_ && !keptWorkFiles_) {
        TransformElsewhere();
        return;
    }
    transformFailed_ = false;
    const std::string baseUrl = workDir_ + "/out.xsl";
    const TStyleSheetCache::TSheet& sheet = Templates().StyleSheets().Get(
        CompileKey(styleSheet_.CompiledShape()), [this] { return styleSheet_.CompiledText(); }, baseUrl);
    if (!sheet.Sheet && sheet.ParseError) {
        DescribeParseError(sheet.Error);
    } else if (!sheet.Sheet) {
        DescribeFailure(sheet.Error);
    } else {
        TTransformerXsltScope scope;
        std::unique_ptr<xsltTransformContext, TContextFree> context(
            xsltNewTransformContext(sheet.Sheet, pageDocument_->Document()));
        xsltSetCtxtSecurityPrefs(TTransformerXsltScope::SecurityPrefs(), context.get());
        TXsltFragmentCache::Fill(context.get());
        TXsltLazyKeys::Install(context.get());
        if (!resourceFile_.empty())
            if (const std::string* text = Templates().WorkFileText(resourceFile_))
                Templates().LentDocuments().Lend(context.get(), baseUrl, resourceFile_, *text);
        // A style sheet that strips blanks strips them from the page
        // document itself: a document kept back is kept as it was built.
        if (keptWorkFiles_ && xsltNeedElemSpaceHandling(context.get()))
            keptWorkFiles_->KeepText("out.xml", pageDocument_->Text(), workFileSequence_);
        for (const auto& [name, value] : styleSheet_.PageValues())
            xsltQuoteOneUserParam(context.get(), X(name), X(value));
        const TXmlDocPtr result(
            xsltApplyStylesheetUser(sheet.Sheet, pageDocument_->Document(), nullptr, nullptr, nullptr, context.get()));
        if (!result || context->state != XSLT_STATE_OK || !SaveResult(result.get(), sheet.Sheet, resultHtml_))
            DescribeFailure(scope.Messages());
        Templates().LentDocuments().TakeBack(context.get());
        TXsltFragmentCache::TakeBack(context.get());
    }
    DeliverInWebCharset();
    SaveWorkText("out.html", resultHtml_);
}

// The work of Transform, made to run anywhere: it takes the page document
// (the transformer keeps no hold on it) and copies of the style sheet's
// text and values. A work that compiles its sheet for itself does so in a
// work folder of its own, holding the texts of the files the sheet includes
// and reads (the templates, the language resource) as they are now: the
// shared work folder may hold the next page's files by the time it runs.
// A work that takes its sheet from a thread's own sheets runs where those
// files stay (a preview worker's own work folder).
void TTransformer::LeaveForLater()
{
    transformFailed_ = false;
    std::shared_ptr<TPageDocument> document = TakePageDocument();
    std::string key = laterSheets_ ? CompileKey(styleSheet_.CompiledShape()) : std::string();
    std::vector<std::pair<std::string, std::string>> files;
    if (!laterSheets_) {
        std::vector<std::string> names = styleSheet_.Includes();
        if (!resourceFile_.empty())
            names.push_back(resourceFile_);
        for (const std::string& name : names)
            if (const std::string* text = Templates().WorkFileText(name))
                files.emplace_back(name, *text);
    }
    laterTransform_ = [document = std::move(document), sheetText = styleSheet_.CompiledText(),
                       baseUrl = workDir_ + "/out.xsl", values = styleSheet_.PageValues(),
                       charset = catalog_.GetWebCharset(langCode_), sheets = laterSheets_,
                       key = std::move(key), files = std::move(files)]() mutable {
        TLaterOutcome outcome;
        outcome.Charset = charset;
        // As written before a transformation that may strip its blanks.
        outcome.DocumentText = document->Text();
        std::unique_ptr<TWorkFolder> own;
        if (!sheets) {
            try {
                own = std::make_unique<TWorkFolder>();
                for (const auto& [name, text] : files)
                    if (!WriteFileAtomically(own->Path() + "/" + name, text, 0600, nullptr, TDurability::Scratch))
                        throw EPublisherTolvexException("Cannot write " + own->Path() + "/" + name);
            } catch (const ETolvexException& error) {
                outcome.Reason = error.what();
                document.reset();
                return outcome;
            }
            baseUrl = own->Path() + "/out.xsl";
        }
        TStyleSheetCache::TSheet sheet =
            sheets ? sheets->Get(key, sheetText, baseUrl) : TStyleSheetCache::Compile(sheetText, baseUrl);
        if (!sheet.Sheet) {
            outcome.ParseError = sheet.ParseError;
            outcome.Reason = sheet.Error;
            document.reset();
            return outcome;
        }
        std::string messages;
        outcome.Transformed = ApplySheet(sheet, document->Document(), values, outcome.Html, messages);
        if (outcome.Transformed)
            DeclareCharset(outcome.Html, charset);
        else
            outcome.Reason = messages;
        // A sheet of the cache stays there.
        if (!sheets)
            TStyleSheetCache::Free(sheet);
        // Freed here, on the thread that used it last.
        document.reset();
        return outcome;
    };
}

bool TTransformer::FinishLater(const TLaterOutcome& outcome, const TLaterPage& page, const TTranslation& translation,
                               std::string& html, std::string& errorText)
{
    errorText.clear();
    if (outcome.Transformed) {
        html = outcome.Html;
        return true;
    }
    std::string failureText;
    DescribeFailureOf(translation, outcome.ParseError, outcome.Reason, page.HtmlErrorPages, failureText, html);
    DeclareCharset(html, outcome.Charset);
    errorText = page.Report ? html : failureText;
    return false;
}

void TTransformer::TransformElsewhere()
{
    transformFailed_ = false;
    // What the work needs of the templates is taken here; the language
    // resource is read from the work folder by the style sheet itself.
    const std::string baseUrl = workDir_ + "/out.xsl";
    const std::string xmlFile = workDir_ + "/out.xml";
    const std::string htmlFile = workDir_ + "/out.html";
    const std::string sheetText = styleSheet_.CompiledText();
    const std::vector<std::pair<std::string, std::string>> values = styleSheet_.PageValues();
    const std::string charset = catalog_.GetWebCharset(langCode_);
    // The page document goes with the work and is freed on its thread: a
    // report's document of thousands of products takes tens of milliseconds
    // to free. The transformer goes on with an empty one.
    std::shared_ptr<TPageDocument> document = TakePageDocument();
    TStyleSheetCache::TSheet failedSheet;
    std::string messages;
    std::string html;
    bool transformed = false;
    const auto work = [&] {
        document->SaveToFile(xmlFile);
        TStyleSheetCache::TSheet sheet = TStyleSheetCache::Compile(sheetText, baseUrl);
        if (!sheet.Sheet) {
            failedSheet = sheet;
            return;
        }
        transformed = ApplySheet(sheet, document->Document(), values, html, messages);
        if (transformed) {
            DeclareCharset(html, charset);
            TCommonFunctions::SaveWorkFile(html, htmlFile);
        }
        TStyleSheetCache::Free(sheet);
    };
    transformRunner_([&] {
        work();
        document.reset();
    });
    if (transformed) {
        resultHtml_ = std::move(html);
        return;
    }
    if (failedSheet.ParseError)
        DescribeParseError(failedSheet.Error);
    else
        DescribeFailure(failedSheet.Error.empty() ? messages : failedSheet.Error);
    DeliverInWebCharset();
    SaveWorkText("out.html", resultHtml_);
}

// The key of the compiled style sheet: where it is compiled, what its
// compiled text is made of and the texts of the files it includes (by
// their numbers: the texts are tens of kilobytes, copied for every page).
std::string TTransformer::CompileKey(const std::string& compiledShape) const
{
    std::string key = workDir_;
    key += '\0';
    key += compiledShape;
    for (const std::string& include : styleSheet_.Includes()) {
        key += '\0';
        key += include;
        key += '\0';
        key += std::to_string(Templates().WorkFileVersion(include));
    }
    return key;
}

// A style sheet that does not compile (a template that is well-formed but
// no valid XSL) and a failing transformation are both errors of the XSL
// transformation; the page is an HTML page describing it, or for reports
// the plain text. A style sheet or a template it includes that is not
// well-formed XML: the page names the parse error (file, line, column and
// reason), or for reports the plain text does.
void TTransformer::DescribeFailureOf(const TTranslation& translation, bool parseError, const std::string& reason,
                                     bool htmlPages, std::string& failureText, std::string& html)
{
    if (parseError) {
        failureText = translation.Format("XSL data parse error occurred: $1", {reason});
        html = htmlPages ? "<HTML><H2>" + translation.Translate("A parse error occurred") + "</H2><BR>" +
                               TCommonFunctions::EncodeXmlText(reason)
                         : failureText;
        return;
    }
    const std::string message = WithoutTrailingLineBreaks(reason);
    failureText = translation.Format("XSL transformation error occurred: $1", {message});
    html = htmlPages ? "<HTML><H2>" + translation.Translate("XSL transformation error occurred") + "</H2><BR>" +
                           TCommonFunctions::EncodeXmlText(message) + "</HTML>"
                     : failureText;
}

void TTransformer::DescribeFailure(const std::string& reason)
{
    transformFailed_ = true;
    DescribeFailureOf(catalog_.GetTranslation(), false, reason, htmlErrorPages_, failureText_, resultHtml_);
}

void TTransformer::DescribeParseError(const std::string& reason)
{
    transformFailed_ = true;
    DescribeFailureOf(catalog_.GetTranslation(), true, reason, htmlErrorPages_, failureText_, resultHtml_);
}

// A processor that declares UTF-16 in the page's head names the language's
// web character set instead.
void TTransformer::DeliverInWebCharset()
{
    DeclareCharset(resultHtml_, catalog_.GetWebCharset(langCode_));
}

void TTransformer::DeclareCharset(std::string& html, const std::string& charset)
{
    static constexpr std::string_view utf16 = "content=\"text/html; charset=UTF-16\"";
    // memmem skips along the page by the needle's length; std::string::find
    // stops at every 'c' of it.
    const void* at = ::memmem(html.data(), html.size(), utf16.data(), utf16.size());
    if (at)
        html.replace(static_cast<std::size_t>(static_cast<const char*>(at) - html.data()), utf16.size(),
                     "content=\"text/html; charset=" + charset + "\"");
}
