/*
 * Builds the tab sets of two binary-object editors from two shared frame classes. TObjectRef
 * offers a disk tab and, unless its parameters turn it off, a database tab.
 * TBinaryObjectsManagerEditor shows the database frame alone.
 */
#include "editors/media/binary/BinaryObjectEditors.h"

#include "editors/framework/FrameClass.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/media/binary/FrameObjectDB.h"
#include "editors/media/binary/FrameObjectDisk.h"
#include "storage/NameValueLines.h"

namespace {

const TFrameClassOf<TFrameObjectDisk> kDiskFrame("", "TFrameObjectDisk");
const TFrameClassOf<TFrameObjectDB> kDatabaseFrame("", "TFrameObjectDB");

}  // namespace

TObjectRef::TObjectRef(std::string name, std::string params) : TTolvexUIEditor(std::move(name), std::move(params))
{
    ActiveTabOnly = true;
}

void TObjectRef::CreatePages()
{
    const std::vector<std::string>* params = GetContext()->GetParams();
    AddTab("Object From Disk", "ObjectRef-disk", &kDiskFrame);
    // The database tab is left out only when parameters exist and DontShowDatabaseList is exactly
    // "yes"; with no parameters both tabs show.
    if (!params || ValueOfName(*params, "DontShowDatabaseList") != "yes")
        AddTab("Object From Database", "ObjectRef-database", &kDatabaseFrame);
}

void TObjectRef::GetPreferredSize(int& width, int& height) const
{
    // The window grows past this when its controls need more room.
    width = 400;
    height = 380;
}

void TBinaryObjectsManagerEditor::CreatePages()
{
    AddTab("Binary Objects Management", "BinaryObjectEditor-database", &kDatabaseFrame);
}
