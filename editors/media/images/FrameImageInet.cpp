/*
 * A tab of the image dialog that downloads a picture from a typed address. LoadFromInternet checks
 * and normalizes the address through TImageInsertModel, then runs a TImportImageFromInternet
 * publisher in a modal progress window. It reads the whole response stream and hands the bytes and
 * content type to LoadBytes. mimeType_ holds the type to store: it is set after a successful
 * download, or from the file name by FileLoaded.
 */
#include "editors/media/images/FrameImageInet.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/GlobalSettings.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "gui/UiText.h"
#include "publishing/ImportImageFromInternet.h"
#include "publishing/ui/frmDetailProcess.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

using UiText::Q;
using UiText::S;

TFrameImageInet::TFrameImageInet(TFrameSite& site) : TFrameImageSource(site)
{
    setObjectName("TFrameImageInet");
}

void TFrameImageInet::BuildSourceRow(QBoxLayout& layout)
{
    auto* row = new QHBoxLayout;
    edtURL_ = new QLineEdit(this);
    edtURL_->setObjectName("edtURL");
    edtURL_->setPlaceholderText("https://");
    btnLoad_ = new QPushButton(tr("&Load From Internet"), this);
    btnLoad_->setObjectName("btnLoadFromInternet");
    auto* label = new QLabel(tr("&URL of an image:"), this);
    label->setBuddy(edtURL_);
    row->addWidget(label);
    row->addWidget(edtURL_, 1);
    row->addWidget(btnLoad_);
    layout.addLayout(row);
    // The button and Return in the field run the same load.
    connect(btnLoad_, &QPushButton::clicked, this, [this] { LoadFromInternet(); });
    connect(edtURL_, &QLineEdit::returnPressed, this, [this] { LoadFromInternet(); });
}

void TFrameImageInet::FileLoaded(const std::string& fileName)
{
    edtURL_->setText(Q(fileName));
    mimeType_ = TCommonFunctions::GetMimeTypeByFileName(fileName);
}

bool TFrameImageInet::LoadFromInternet()
{
    TItemEditingContext& context = *GetContext();
    TCommonGui& gui = context.Services().Gui;
    std::string error;
    const std::string address = TImageInsertModel::ImageAddress(S(edtURL_->text()), error);
    // An empty result means the address was rejected: its error is shown and the focus goes back
    // to the field.
    if (address.empty()) {
        gui.ShowError(error);
        edtURL_->setFocus();
        return false;
    }
    // The field shows the normalized address that is actually downloaded.
    edtURL_->setText(Q(address));

    TTolvex* root = &context.Services().Root;
    TfrmDetailProcess::TEnvironment environment;
    environment.Gui = &gui;
    environment.Translation = ::Translation;
    TfrmDetailProcess runner(environment, this);
    // The factory captures gui by reference; runner lives only in this function, so gui stays
    // valid for as long as the publisher can be built and run.
    runner.CreatePublisher(
        {"URL=" + address},
        [&gui, root](std::vector<std::string>& params, TAbstractDBConnection* connection,
                     TPublisherRunner& window) -> std::unique_ptr<TAbstractPublisher> {
            return std::make_unique<TImportImageFromInternet>(
                params, *connection, TPublisherEnvironment{gui, ::Translation, &window, root, nullptr});
        },
        &context.GetConnection());
    runner.ShowTransferPanel();
    // A failed download shows its error in the window; the tab stays as it was.
    if (!runner.ExecuteModal())
        return false;
    std::istream* response = runner.GetPublisher() ? runner.GetPublisher()->GetResponseStream() : nullptr;
    if (!response)
        return false;
    // The flags are cleared and the stream rewound, because the download may have left it at its
    // end.
    response->clear();
    response->seekg(0);
    const std::string bytes{std::istreambuf_iterator<char>(*response), std::istreambuf_iterator<char>()};
    // An empty body leaves the tab as it was.
    if (bytes.empty())
        return false;
    const std::string contentType = ValueOfName(runner.GetParams(), "ContentType");
    if (!LoadBytes(bytes, contentType, address))
        return false;
    // The type is set only after LoadBytes succeeds, so a failed load keeps the previous
    // mimeType_.
    mimeType_ = TImageInsertModel::MimeTypeOfDownload(address, contentType);
    return true;
}
