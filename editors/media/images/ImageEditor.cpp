/*
 * Builds the image dialog's tabs from disk, from database and from the Internet. Each tab creates
 * its frame through a static frame class, and the database tab is left out when the params say
 * DontShowDatabaseList=yes. GetPreferredSize sizes the dialog from the visible main windows.
 */
#include "editors/media/images/ImageEditor.h"

#include "editors/framework/EditorParams.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/media/images/FrameImageDisk.h"
#include "editors/media/images/FrameImageInet.h"
#include "editors/media/images/library/FrameMediaLibrary.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const TFrameClassOf<TFrameImageDisk> kDiskFrame("", "TFrameImageDisk");
const TFrameClassOf<TFrameImageInet> kInetFrame("", "TFrameImageInet");
const TFrameClassOf<TFrameImageDB> kDatabaseFrame("", "TFrameImageDB");

}  // namespace

TImageEditor::TImageEditor(std::string name, std::string params) : TTolvexUIEditor(std::move(name), std::move(params))
{
    ActiveTabOnly = true;
}

void TImageEditor::CreatePages()
{
    const std::vector<std::string>* params = GetContext()->GetParams();
    AddTab("Image From Disk", "ImageEditor-disk", &kDiskFrame);
    // Only the exact value "yes" hides the tab; missing params show it.
    if (!params || ValueOfName(*params, "DontShowDatabaseList") != "yes")
        AddTab("Image From Database", "ImageEditor-database", &kDatabaseFrame);
    AddTab("Image From Internet", "ImageEditor-inet", &kInetFrame);
}

void TImageEditor::GetPreferredSize(int& width, int& height) const
{
    // The window grows past this when its controls need more room.
    width = 550;
    int mainHeight = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QMainWindow") && top->isVisible())
            mainHeight = std::max(mainHeight, top->height());
    // The height is the tallest visible main window, but at least 400. A 900-pixel main window
    // gives 900; none gives 400.
    height = std::max(400, mainHeight);
}
