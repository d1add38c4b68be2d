#pragma once
// The "Preview" tab of master and body templates ("PreviewTemplate"): a
// page of the catalog generated with the edited template, unsaved changes
// included, each time the tab is shown and when the language changes while
// it shows; the page is made on a worker and the view loads it when it is
// there. TTemplatePreviewModel chooses the page and decides what the links
// inside do; the view loads only what the model hands it.
#include "editors/framework/TolvexFrameViewer.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/media/templates/preview/TemplatePreviewModel.h"

#include <QWidget>

#include <memory>
#include <string>

class QWebEngineView;
class TFrameSite;

class TPreviewTemplateViewer : public TTolvexUIEditor {
public:
    static constexpr const char* kPreviewTab = "PreviewTemplateViewer-preview";

    using TTolvexUIEditor::TTolvexUIEditor;
    void CreatePages() override;
    bool IsSingleFrame() const override { return true; }
    // The item's editors store their controls into the objects first.
    void TabActivated() override;
};

class TFramePreviewTemplate : public QWidget, public TTolvexFrameViewer {
public:
    explicit TFramePreviewTemplate(TFrameSite& site);
    ~TFramePreviewTemplate() override;

    void InitControls() override;
    void ReleaseControls() override;
    void TabShown() override;
    void LanguageChanged() override;

    QWebEngineView* View() const { return wbPreview_; }
    TTemplatePreviewModel* Model() const { return model_.get(); }

private:
    class TPreviewPage;
    void Show();
    // A link of the page, asked about once the engine has given it up.
    void Follow(const QUrl& url, const QUrl& current);
    void Load(const std::string& address);
    // Generates the preview again; the view loads it once it is there.
    void Generate();
    // The page, or the text of why it cannot be shown, told to Done from the
    // event loop (at once when there is no page to show it on).
    void Generate(const TTemplatePreviewModel::TChoice& choice, int pageNo, const std::string& lang,
                  TTemplatePreviewModel::TServices::TDone done);

    std::unique_ptr<TTemplatePreviewModel> model_;
    QWebEngineView* wbPreview_ = nullptr;
};
