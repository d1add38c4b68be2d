/*
 * Puts a sources editor into a dialog frame: it loads the parameter named by Name() into the
 * editor and writes the editor's text back on Save only after the editor has reported a change.
 */
#include "editors/site/html/dialogs/SourceDialogFrame.h"

#include "editors/framework/html/SourcesEditorWidget.h"
#include "gui/UiText.h"

#include <QVBoxLayout>

TSourceDialogFrame::TSourceDialogFrame(TCommonGui& gui, std::string languageCode, QWidget* parent)
    : TSiteDialogFrame(parent), editor_(new TSourcesEditorWidget(gui, this)), languageCode_(std::move(languageCode))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    editor_->ApplyMode(TSourceEditorMode::Choose("CommonHtmlSourcesEditor", "", "", false));
    connect(editor_, &TSourcesEditorWidget::Modified, this, [this] {
        modified_ = true;
        emit Modified();
    });
}

QString TSourceDialogFrame::TabCaption() const { return UiText::Tr("Sources"); }

void TSourceDialogFrame::InitControls(const TDialogParams& params)
{
    emit CaptionChanged(UiText::Tr("Sources"));
    editor_->SetTopText(params.Value(Name()));
    // Reset once the text is loaded, so that Save writes back only changes reported after this
    // point; otherwise the parameter keeps its old value.
    modified_ = false;
}

void TSourceDialogFrame::Save(TDialogParams& params)
{
    if (modified_)
        params.Set(Name(), editor_->TopText());
}
