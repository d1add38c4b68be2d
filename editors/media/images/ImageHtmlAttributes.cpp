/*
 * Holds an image's HTML attributes and moves them between the catalog and the dialog's answer
 * params. ReadDefaults takes spacing and alignment defaults from three catalog options and
 * remembers the loaded alignment. Answer writes every attribute into the params and writes spacing
 * back to the catalog when SpacingEdited is set. It writes alignment back only when it differs
 * from the loaded one.
 */
#include "editors/media/images/ImageHtmlAttributes.h"

#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"

#include <cstdio>

namespace {

constexpr int kHorizontalSpacingProperty = 726;
constexpr int kVerticalSpacingProperty = 727;
constexpr int kAlignmentProperty = 728;

}  // namespace

const std::vector<std::string>& TImageHtmlAttributes::AlignmentItems()
{
    // Each entry joins a caption and a value with ===; "Not set" carries an empty value.
    static const std::vector<std::string> items = {
        "Not set===",          "Left===Left",         "Right===Right",   "Text top===Texttop",
        "Absolute middle===Absmiddle", "Base line===Baseline", "Absolute bottom===Absbottom",
        "Bottom===Bottom",     "Middle===Middle",     "Top===Top"};
    return items;
}

std::string TImageHtmlAttributes::ColorText(int red, int green, int blue)
{
    char text[8];
    // Each channel is masked to 0..255, and the 8-byte buffer fits '#', six digits and the
    // terminator. ColorText(255, 128, 256) gives "#FF8000".
    std::snprintf(text, sizeof text, "#%02X%02X%02X", red & 255, green & 255, blue & 255);
    return text;
}

void TImageHtmlAttributes::ReadDefaults(TItemEditingContext& context)
{
    const std::string horizontal = context.GetCatalogOption(kHorizontalSpacingProperty);
    const std::string vertical = context.GetCatalogOption(kVerticalSpacingProperty);
    loadedAlignment_ = context.GetCatalogOption(kAlignmentProperty);
    // An empty option keeps the spacing already held, while alignment is taken even when empty.
    if (!horizontal.empty())
        HorizontalSpacing = horizontal;
    if (!vertical.empty())
        VerticalSpacing = vertical;
    Alignment = loadedAlignment_;
}

void TImageHtmlAttributes::Answer(TItemEditingContext& context, std::vector<std::string>& params) const
{
    using editor_params::SetValue;
    SetValue(params, "Alt", Alt);
    SetValue(params, "Description", Description);
    SetValue(params, "BorderThinkness", BorderThickness);
    // An empty colour is answered as "None".
    SetValue(params, "BorderColor", BorderColor.empty() ? "None" : BorderColor);
    SetValue(params, "Alignment", Alignment);
    SetValue(params, "HorizontalSpacing", HorizontalSpacing);
    SetValue(params, "VerticalSpacing", VerticalSpacing);
    // The user's layout becomes the catalog's default for the next picture.
    if (SpacingEdited) {
        context.SetCatalogOption(kHorizontalSpacingProperty, HorizontalSpacing);
        context.SetCatalogOption(kVerticalSpacingProperty, VerticalSpacing);
    }
    // The loaded alignment is kept for this test. If it was "Left" and the answer is still "Left",
    // the catalog option is not written.
    if (Alignment != loadedAlignment_)
        context.SetCatalogOption(kAlignmentProperty, Alignment);
}
