/*
 * The tab fills itself with one client widget, wraps it in an editor panel and opens the context's
 * own item inside it with the image editor named by kEditorName, passing the member's parameter
 * string. The nested editor therefore edits the same item as the tab. TImageMemberTabClass builds
 * that string once, when it is constructed, and hands it to every frame it creates.
 */
#include "editors/business/FrameImageMemberTab.h"

#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/ui/QtEditorPanel.h"
#include "editors/framework/ui/QtFrameSite.h"

#include <QVBoxLayout>

TFrameImageMemberTab::TFrameImageMemberTab(TFrameSite& site, std::string className, std::string editorParams)
    : editorParams_(std::move(editorParams))
{
    setObjectName(QString::fromStdString(className));
    TQtFrameSite::PlaceInto(site, this);
}

TFrameImageMemberTab::~TFrameImageMemberTab() = default;

// The member's values are joined as they are. For example, ("Hotel", "Logo", "logos", true,
// "Logo") gives
// "class=Hotel&member=Logo&foldername=logos&savelarge=yes&tabcaption=Logo&tabname=Image-Logo".
std::string TFrameImageMemberTab::Params(const std::string& classTag, const std::string& member,
                                         const std::string& folder, bool largeCopy, const std::string& tabCaption)
{
    return "class=" + classTag + "&member=" + member + "&foldername=" + folder +
           "&savelarge=" + (largeCopy ? "yes" : "no") + "&tabcaption=" + tabCaption + "&tabname=Image-" + member;
}

void TFrameImageMemberTab::InitControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* client = new QWidget(this);
    client->setObjectName("pnlImageClient");
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client);
    // The client has a zero-margin layout of its own, so the panel built on it can fill the whole
    // tab.
    NestedPanel = std::make_unique<TQtEditorPanel>(*client);
    TItemEditingContext& context = *GetContext();
    // The context's tree item id goes in both item places, and the context's params go with the
    // member's parameter string.
    CreateNestedEditor(*NestedPanel).OpenItemWithEditor(context.GetTreeItemId(), context.GetTreeItemId(),
                                                   context.GetItemType(), kEditorName, "", context.GetParams(),
                                                   editorParams_);
}

TImageMemberTabClass::TImageMemberTabClass(std::string className, std::string classTag, std::string member,
                                           std::string folder, bool largeCopy, std::string tabCaption)
    : className_(std::move(className)),
      params_(TFrameImageMemberTab::Params(classTag, member, folder, largeCopy, tabCaption))
{
}

std::unique_ptr<TTolvexFrameEditor> TImageMemberTabClass::CreateFrame(TFrameSite& site) const
{
    return std::make_unique<TFrameImageMemberTab>(site, className_, params_);
}
