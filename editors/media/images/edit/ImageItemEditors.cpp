/*
 * Builds one frame class for each image frame and gives each editor a single tab made from one of
 * them.
 */
#include "editors/media/images/edit/ImageItemEditors.h"

#include "editors/framework/FrameClass.h"
#include "editors/media/images/edit/FrameEditImages.h"
#include "editors/media/images/edit/FrameImageEditor.h"

const TAbstractFrameClass& ImageItemFrameClass()
{
    // A function-local static is built on its first call and lives on, so the pointer each tab
    // keeps stays valid.
    static const TFrameClassOf<TFrameImageEditor> frame("", "TFrameImageEditor");
    return frame;
}

const TAbstractFrameClass& ImageEditingFrameClass()
{
    static const TFrameClassOf<TFrameEditImages> frame("", "TFrameEditImages");
    return frame;
}

void TImageEdit::CreatePages()
{
    AddTab("Image", "ImageEditor-basic", &ImageItemFrameClass());
}

void TImagesEditor::CreatePages()
{
    AddTab("Image Editor", "ImageEditor-editor", &ImageEditingFrameClass());
}
