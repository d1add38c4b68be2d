/*
 * Looks up a tree image on the root object's GUI control when that control implements TTreeImages,
 * otherwise gives a null icon.
 */
#include "gui/TreeImages.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "catalog/TolvexGuiControl.h"

QIcon TTreeImages::OfMainWindow(const std::string& name)
{
    const auto* images = RootObject ? dynamic_cast<const TTreeImages*>(RootObject->GuiControl()) : nullptr;
    return images ? images->TreeImage(name) : QIcon();
}
