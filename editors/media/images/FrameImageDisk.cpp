#include "editors/media/images/FrameImageDisk.h"

#include "catalog/Singletons.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/Translation.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "gui/UiText.h"
#include "editors/media/images/PictureFileFilter.h"

#include <QBoxLayout>
#include <filesystem>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using UiText::Q;
using UiText::S;

TFrameImageDisk::TFrameImageDisk(TFrameSite& site) : TFrameImageSource(site)
{
    setObjectName("TFrameImageDisk");
}

void TFrameImageDisk::BuildSourceRow(QBoxLayout& layout)
{
    auto* row = new QHBoxLayout;
    edtFileName_ = new QLineEdit(this);
    edtFileName_->setObjectName("edtFileName");
    edtFileName_->installEventFilter(this);
    connect(edtFileName_, &QLineEdit::editingFinished, this, &TFrameImageDisk::TakeTypedFile);
    btnSearch_ = new QPushButton(tr("&Search..."), this);
    btnSearch_->setObjectName("btnSearch");
    auto* label = new QLabel(tr("&File:"), this);
    label->setBuddy(edtFileName_);
    row->addWidget(label);
    row->addWidget(edtFileName_, 1);
    row->addWidget(btnSearch_);
    layout.addLayout(row);
    connect(btnSearch_, &QPushButton::clicked, this, &TFrameImageDisk::Search);
}

void TFrameImageDisk::Search()
{
    TItemEditingContext& context = *GetContext();
    std::string filter = picture_file_filter::kPicturesOrAny;
    if (const std::vector<std::string>* params = context.GetParams())
        if (const std::string only = ValueOfName(*params, "OnlyImageFormat"); !only.empty())
            filter = only;
    std::string fileName;
    if (!context.Services().Gui.SelectOpenFile("Select Image", "", filter, fileName))
        return;
    // A file that cannot be read leaves the tab as it was.
    LoadFile(fileName);
}

void TFrameImageDisk::FileLoaded(const std::string& fileName)
{
    shownFile_ = Q(fileName);
    edtFileName_->setText(shownFile_);
}

bool TFrameImageDisk::TakeTypedFile()
{
    const QString typed = edtFileName_->text().trimmed();
    // The reading's own windows take the focus from the field: that is no second request.
    if (taking_ || typed.isEmpty() || typed == shownFile_)
        return false;
    taking_ = true;
    // A file that cannot be read is said (by the reading when it is there);
    // the tab stays as it was.
    std::error_code error;
    const bool there = std::filesystem::is_regular_file(S(typed), error);
    if (!there)
        GetContext()->Services().Gui.ShowError(
            TTranslation::OrEnglish(::Translation).Format("There is no file \"$1\".", {S(typed)}), false);
    const bool read = there && LoadFile(S(typed));
    taking_ = false;
    if (!read)
        edtFileName_->setText(shownFile_);
    return true;
}

// Enter in the File field takes the typed file; it does not also press the
// dialog's OK, which would store the picture shown before.
bool TFrameImageDisk::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtFileName_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && TakeTypedFile())
            return true;
    }
    return TFrameImageSource::eventFilter(watched, event);
}

std::string TFrameImageDisk::StoredMimeType() const
{
    return TCommonFunctions::GetMimeTypeByFileName(S(edtFileName_->text()));
}
