/*
 * Builds the shopping cart settings tab on the generic member form. Fields lists the bound
 * members, InitControls adds a bold title above them and nests the logo image editor below, and
 * UpdateEnabling ties the two shipping cost fields to the "No Shipping" switch, running after each
 * load and whenever that switch changes.
 */
#include "editors/business/cart/FrameShoppingCart.h"

#include "common/WellKnownIds.h"
#include "editors/business/FrameImageMemberTab.h"
#include "editors/framework/FrameClass.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace shopping_cart {

std::vector<TMemberField> Fields()
{
    return {
        MemberField("edtCustom", "Custom:", "PaypalSettings", "Custom"),
        MemberField("chkNoNote", "No Notes", "PaypalSettings", "NoNote", TMemberField::Boolean),
        MemberField("chkNoShipping", "No Shipping", "PaypalSettings", "NoShipping", TMemberField::Boolean),
        MemberField("edtShipping", "Shipping Cost:", "PaypalSettings", "Shipping", TMemberField::Amount),
        MemberField("edtShipping2", "Shipping Cost 2:", "PaypalSettings", "Shipping2", TMemberField::Amount),
    };
}

std::string LogoEditorParams()
{
    // The item id is the company's, matching EditedItemId, so the logo is kept on the company item
    // like the other fields.
    return "class=PaypalSettings&member=PaypalLogo&foldername=PayPal&savelarge=no&mainimagesize=150"
           "&dialog=paypalimage&itemid=" +
           std::to_string(kCompanyItemId) + "&tabcaption=Logo&tabname=Image-PaypalLogo";
}

bool CostsEnabled(bool noShipping)
{
    return noShipping;
}

}  // namespace shopping_cart

TFrameShoppingCart::TFrameShoppingCart(TFrameSite& site)
    : TFrameMemberForm(site, "TFrameShoppingCart", shopping_cart::Fields())
{
}

void TFrameShoppingCart::InitControls()
{
    TFrameMemberForm::InitControls();
    // The cart is PayPal's: the settings stand under its name.
    auto* title = new QLabel(tr("PayPal"), this);
    title->setObjectName("lblPayPal");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // Index 0 puts the title above the fields the base InitControls has already placed in Layout,
    // so the base call must come first.
    Layout->insertWidget(0, title);
    // The logo's own tab, below the fields, takes the room that is left.
    NestEditor(PageBelowFields("pnlLogo"), TFrameImageMemberTab::kEditorName, shopping_cart::LogoEditorParams());
}

void TFrameShoppingCart::AfterLoad()
{
    UpdateEnabling();
}

void TFrameShoppingCart::FieldChanged(const std::string& control)
{
    if (control == "chkNoShipping")
        UpdateEnabling();
}

void TFrameShoppingCart::UpdateEnabling()
{
    auto* noShipping = qobject_cast<QCheckBox*>(Control("chkNoShipping"));
    // A switch that is absent or disabled also leaves the costs disabled.
    const bool enabled = noShipping && noShipping->isEnabled() && shopping_cart::CostsEnabled(noShipping->isChecked());
    // Greyed, the costs say how they are reached.
    const QString why = enabled ? QString() : tr("The shipping costs are typed while \"No Shipping\" is ticked.");
    // The reason goes on both the edit and its label; an empty string clears the tooltip once the
    // costs are enabled.
    for (const char* control : {"edtShipping", "edtShipping2"}) {
        SetFieldEnabled(control, enabled);
        if (QWidget* edit = Control(control)) {
            edit->setToolTip(why);
            if (QWidget* label = Form->labelForField(edit))
                label->setToolTip(why);
        }
    }
}
