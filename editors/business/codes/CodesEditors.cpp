/*
 * Defines the codes editor, which opens one TFrameCodesEditor tab whose caption and name follow
 * the code system selected by the editor's name.
 */
#include "editors/business/codes/CodesEditors.h"

#include "catalog/codes/CodeSystem.h"
#include "editors/business/codes/FrameCodesEditor.h"
#include "editors/framework/FrameClass.h"

namespace {

const TFrameClassOf<TFrameCodesEditor> kCodesFrame("", "TFrameCodesEditor");

}  // namespace

TCodesEditor::TCodesEditor(std::string name, std::string params) : TTolvexUIEditor(std::move(name), std::move(params))
{
}

std::string TCodesEditor::TabCaption(const std::string& editorName)
{
    switch (CodeSystemOfEditor(editorName)) {
    case TCodeSystem::Unspsc: return "UNSP/SC";
    // The EBay system's caption differs between the company codes editor and an item's.
    case TCodeSystem::EBay: return IsCompanyCodesEditor(editorName) ? "eBay" : "Category";
    case TCodeSystem::Zarivuro: return "Zarivuro";
    case TCodeSystem::Harmonized: break;
    }
    // Harmonized, and any value outside the listed cases, falls through to the harmonized caption.
    return "Harmonized System";
}

std::string TCodesEditor::TabName(const std::string& editorName)
{
    switch (CodeSystemOfEditor(editorName)) {
    case TCodeSystem::Unspsc: return "CodesEditor-unspsc";
    case TCodeSystem::EBay: return "CodesEditor-ebay";
    case TCodeSystem::Zarivuro: return "CodesEditor-zarivuro";
    case TCodeSystem::Harmonized: break;
    }
    // Same fall-through as TabCaption, so both stay in step for each system.
    return "CodesEditor-harmonized";
}

void TCodesEditor::CreatePages()
{
    AddTab(TabCaption(GetName()), TabName(GetName()), &kCodesFrame);
}
