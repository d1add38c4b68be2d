/*
 * The Basic tab's model over four company members. The logo and the icon are stored as image item
 * ids in text and read back with ReadInteger, where 0 stands for no picture.
 */
#include "editors/site/company/FrameCompanyEditorModel.h"

#include "storage/MemberValueText.h"

namespace {

constexpr const char* kLogo = "CompanyLogoImage";
constexpr const char* kIcon = "CompanyIcon";

}  // namespace

TFrameCompanyEditorModel::TFrameCompanyEditorModel(const TModelContext& context, int frameItemId,
                                                   const std::string& editorName)
    : TCompanyInfoModel(context, {"CompanyName", "CompanyDescription", kLogo, kIcon}, frameItemId, editorName)
{
}

// The getters parse the stored text on each call, so the "0" written by DeleteLogo reads as 0 and
// CanDeleteLogo turns false.
int TFrameCompanyEditorModel::LogoImageId() const { return TMemberValueText::ReadInteger(Value(kLogo)); }

int TFrameCompanyEditorModel::IconImageId() const { return TMemberValueText::ReadInteger(Value(kIcon)); }

void TFrameCompanyEditorModel::SelectLogo(int imageItemId)
{
    // A zero id is ignored, so only DeleteLogo and DeleteIcon write "0".
    if (imageItemId != 0)
        SetValue(kLogo, std::to_string(imageItemId));
}

void TFrameCompanyEditorModel::DeleteLogo() { SetValue(kLogo, "0"); }

void TFrameCompanyEditorModel::SelectIcon(int imageItemId)
{
    if (imageItemId != 0)
        SetValue(kIcon, std::to_string(imageItemId));
}

void TFrameCompanyEditorModel::DeleteIcon() { SetValue(kIcon, "0"); }
