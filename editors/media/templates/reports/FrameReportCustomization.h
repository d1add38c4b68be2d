#pragma once
// The "Customize Report" tab: a report form (the creation or the
// customization form of a report template) shown as its generated page.
// OK takes the fields of the page's first form, as the query text a GET
// form sends, into the editor's parameters as "submitted"
// (TReportCustomizationModel); the report run reads them from there. The
// form's own sending (Enter in a field) gives its query the same way; the
// window stays until OK. The browser stays on the form page: links and the
// form's sending lead nowhere.
#include "editors/framework/TolvexFrameViewer.h"
#include "editors/framework/html/FormView.h"

#include <QWidget>

#include <memory>
#include <string>

class TFrameSite;
class TReportCustomizationModel;

class TFrameReportCustomization : public QWidget, public TTolvexFrameViewer {
public:
    explicit TFrameReportCustomization(TFrameSite& site);
    ~TFrameReportCustomization() override;

    void InitControls() override;
    bool Save() override;

    QWebEngineView* View() const { return wbReportCustomization_; }
    // Whether the page has finished loading (tests wait for it).
    bool IsLoaded() const { return loaded_; }
    // Whether the form has given its data (by its own sending or by OK).
    bool HasSubmitted() const;

private:
    // Makes the form page and loads it once its transformation is done.
    void GeneratePage();
    // The first form's fields; empty without a form or when the page does not answer.
    std::string FormData();

    std::unique_ptr<TReportCustomizationModel> model_;
    TFormView* wbReportCustomization_;
    bool loaded_ = false;
    bool generating_ = false;  // the page's generation waits in the event queue
    int generation_ = 0;       // the form page asked for last
};
