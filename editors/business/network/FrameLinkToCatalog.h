#pragma once
// The "Link To Catalog" tab: the catalog code an item stands for, which is
// also its name (a name given in the tree becomes the code). The refresh
// button belongs to the member's information tab and stays disabled here.
#include "editors/framework/TolvexFrameEditor.h"

#include <QWidget>

#include <memory>

class QLineEdit;
class TFrameSite;
class TLinkToCatalogModel;

class TFrameLinkToCatalog : public QWidget, public TTolvexFrameEditor {
public:
    explicit TFrameLinkToCatalog(TFrameSite& site);
    ~TFrameLinkToCatalog() override;

    void InitControls() override;
    void LoadFromObjects(bool languageSwitch) override;
    void StoreToObjects(bool languageSwitch) override;
    bool NameChanged(int itemId, const std::string& newName) override;
    // Refuses a code another member holds.
    bool Save() override;
    void TabShown() override;
    // Shows the stored code again, also when the tab only showed a code typed on the other tab.
    void Cancel() override;

private:
    // The code typed on the member's other tab since this tab's typing is shown here.
    void ShowCodeTypedElsewhere();
    std::unique_ptr<TLinkToCatalogModel> model_;
    QLineEdit* edtCatalogCode_ = nullptr;
    // The edit shows a code typed on the other tab, not the stored one, and
    // this frame was not changed by it (a Cancel would not load it again).
    bool showsCodeTypedElsewhere_ = false;
};
