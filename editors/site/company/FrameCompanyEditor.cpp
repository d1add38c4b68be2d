/*
 * The Basic tab's frame: the base frame shows name and description, and AddExtraRows adds a logo
 * row and an icon row, each a preview panel with select and delete buttons. Clicks go to
 * SelectImage or DeleteImage, which change the ids in TFrameCompanyEditorModel and then call
 * LoadExtra. LoadExtra rebuilds both previews from the model's ids and sets the delete buttons.
 * AddExtraRows must run before LoadExtra, since ShowImage writes into the panels and LoadExtra
 * enables the buttons that AddExtraRows creates.
 */
#include "editors/site/company/FrameCompanyEditor.h"

#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/media/images/FrameImageContainer.h"
#include "editors/site/company/FrameCompanyEditorModel.h"
#include "storage/NameValueLines.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrameCompanyEditor::TFrameCompanyEditor(TFrameSite& site)
    : TCompanyFrameBase(site, "TFrameCompanyEditor",
                        {{"CompanyName", "Company Name"}, {"CompanyDescription", "Company Description", fkMemo}})
{
}

std::unique_ptr<TCompanyInfoModel> TFrameCompanyEditor::CreateModel(const TModelContext& context)
{
    return std::make_unique<TFrameCompanyEditorModel>(context, FrameItemId(), GetUIEditor()->GetName());
}

// The cast is valid only while Model() is the TFrameCompanyEditorModel made in CreateModel.
TFrameCompanyEditorModel& TFrameCompanyEditor::Company() const
{
    return static_cast<TFrameCompanyEditorModel&>(*Model());
}

void TFrameCompanyEditor::AddExtraRows(QFormLayout& form)
{
    // Builds one picture row. The panel and buttons are stored through the reference parameters,
    // so the logo call and the icon call each fill their own members.
    auto row = [&](const QString& caption, QWidget*& preview, QPushButton*& select, const QString& selectText,
                   QPushButton*& remove, const QString& removeText, const char* name, bool logo) {
        preview = new QWidget(this);
        preview->setObjectName(QString("pnl%1").arg(name));
        // The logo panel is at least 220 by 150 and the icon panel at least 220 by 56.
        preview->setMinimumSize(220, logo ? 150 : 56);
        auto* panel = new QVBoxLayout(preview);
        panel->setContentsMargins(0, 0, 0, 0);
        // Said while there is no picture to show.
        auto* none = new QLabel(tr("(none)"), preview);
        none->setObjectName("lblNone");
        panel->addWidget(none, 0, Qt::AlignLeft | Qt::AlignTop);
        select = new QPushButton(selectText, this);
        select->setObjectName(QString("btnSelect%1").arg(name));
        remove = new QPushButton(removeText, this);
        remove->setObjectName(QString("btnDelete%1").arg(name));
        // Both buttons carry the logo flag into their handlers, so one pair of methods serves both
        // rows.
        connect(select, &QPushButton::clicked, this, [this, logo] { SelectImage(logo); });
        connect(remove, &QPushButton::clicked, this, [this, logo] { DeleteImage(logo); });
        auto* line = new QHBoxLayout;
        // The buttons beside the caption, at the top of the picture.
        line->addWidget(preview, 1);
        line->addWidget(select, 0, Qt::AlignTop);
        line->addWidget(remove, 0, Qt::AlignTop);
        auto* label = new QLabel(caption, this);
        label->setBuddy(select);
        form.addRow(label, line);
    };
    row(tr("Logo:"), pnlLogo_, btnSelectLogo_, tr("Select &Logo..."), btnDeleteLogo_, tr("Delete Lo&go"), "Logo", true);
    row(tr("Icon:"), pnlIcon_, btnSelectIcon_, tr("Select &Icon..."), btnDeleteIcon_, tr("Delete Ico&n"), "Icon", false);
    // A member catalog's record is only shown: no picture may be chosen for it.
    btnSelectLogo_->setEnabled(!Model()->IsReadOnly());
    btnSelectIcon_->setEnabled(!Model()->IsReadOnly());
}

void TFrameCompanyEditor::ShowImage(bool logo, int imageId)
{
    // The flag picks the panel and the preview member; preview is a reference, so the new
    // container is stored straight into logoPreview_ or iconPreview_.
    QWidget* panel = logo ? pnlLogo_ : pnlIcon_;
    TFrameImageContainer*& preview = logo ? logoPreview_ : iconPreview_;
    // The previous preview always goes first.
    delete preview;
    preview = nullptr;
    // The "(none)" label is found by the object name AddExtraRows gave it, and it is shown again
    // before any new preview is built.
    auto* none = panel->findChild<QLabel*>("lblNone", Qt::FindDirectChildrenOnly);
    if (none)
        none->show();
    // Image id 0 means no picture: the preview member stays null and "(none)" remains visible.
    if (imageId == 0)
        return;
    preview = new TFrameImageContainer(panel);
    preview->setObjectName(logo ? "prvLogo" : "prvIcon");
    // The logo with its facts at the top; the icon alone, centred.
    preview->Setup(logo ? TFrameImageContainer::TInfo::Top : TFrameImageContainer::TInfo::Hidden,
                   TImagePreviewModel::ServicesOf(*GetContext()), true, !logo);
    panel->layout()->addWidget(preview);
    // The label is hidden only when the image loads from the record's catalog; if loading fails,
    // the empty container and "(none)" both stay.
    if (preview->LoadImageItem(imageId, Model()->RecordCatalogCode()) && none)
        none->hide();
}

void TFrameCompanyEditor::LoadExtra()
{
    // Rebuilds both previews from the model's current ids. Each delete button is then enabled only
    // for a nonzero id in a record that is not read-only.
    ShowImage(true, Company().LogoImageId());
    ShowImage(false, Company().IconImageId());
    btnDeleteLogo_->setEnabled(Company().CanDeleteLogo() && logoPreview_);
    btnDeleteIcon_->setEnabled(Company().CanDeleteIcon() && iconPreview_);
}

void TFrameCompanyEditor::SelectImage(bool logo)
{
    std::vector<std::string> params;
    // A cancelled dialog leaves everything unchanged; otherwise params holds the dialog's answers
    // as name-value lines.
    if (!GetContext()->RunDialog(logo ? "logoimage" : "iconimage", params))
        return;
    // atoi yields 0 for a missing or non-numeric ImageItemId, and 0 is taken as no choice.
    const int imageId = std::atoi(ValueOfName(params, "ImageItemId").c_str());
    if (imageId == 0)
        return;
    if (logo)
        Company().SelectLogo(imageId);
    else
        Company().SelectIcon(imageId);
    // The model is updated first because LoadExtra reads the ids from it; Changed then reports the
    // edit.
    LoadExtra();
    Changed();
}

void TFrameCompanyEditor::DeleteImage(bool logo)
{
    if (logo)
        Company().DeleteLogo();
    else
        Company().DeleteIcon();
    // Deleting stores id 0, so LoadExtra removes the preview and disables this row's delete
    // button.
    LoadExtra();
    Changed();
}
