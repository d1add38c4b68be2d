#pragma once
// TFrameShoppingCart: the catalog's shopping cart settings, kept on the
// company item whichever item the tab is opened for: the custom value, the
// "No Notes" and "No Shipping" switches, the two shipping costs (amounts,
// written as round-trip text) and the cart's logo. The logo is the image
// editor nested on the tab, whose "Select" opens the logo's own picture
// dialog ("paypalimage", 150 wide): a chosen picture is written into the member at
// once and its new image item goes through the dialog write channel, so the
// item's Cancel brings the previous logo back and takes the new image away.
#include "common/WellKnownIds.h"
#include "editors/business/FrameMemberForm.h"

#include <vector>

namespace shopping_cart {

std::vector<TMemberField> Fields();
// The parameters of the nested logo editor.
std::string LogoEditorParams();
// Whether the shipping costs can be typed: only while "No Shipping" is
// ticked. The costs are kept and published whichever way it stands.
bool CostsEnabled(bool noShipping);

}  // namespace shopping_cart

class TFrameShoppingCart : public TFrameMemberForm {
public:
    explicit TFrameShoppingCart(TFrameSite& site);
    void InitControls() override;

protected:
    int EditedItemId() override { return kCompanyItemId; }
    void AfterLoad() override;
    void FieldChanged(const std::string& control) override;

private:
    void UpdateEnabling();
};
