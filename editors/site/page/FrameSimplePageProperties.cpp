/*
 * Builds the widgets of the simple page properties tab. On top of the shared name, file name and
 * visibility rows of TPagePropertiesFrameBase, it adds keywords with a parent-keywords combo and a
 * description, backed by TFrameSimplePagePropertiesModel. Unlike the full tab, edits here only
 * call Changed(). LoadRows fills the widgets from the model, and StoreRows copies all of them back
 * in one go.
 */
#include "editors/site/page/FrameSimplePageProperties.h"

#include "editors/framework/ItemEditingContext.h"
#include "editors/site/page/FrameSimplePagePropertiesModel.h"
#include "gui/TranslateControl.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFrameSimplePageProperties::TFrameSimplePageProperties(TFrameSite& site)
    : TPagePropertiesFrameBase(site, "TFrameSimplePageProperties", tr("&Name:"))
{
}

std::unique_ptr<TPagePropertiesModel> TFrameSimplePageProperties::CreateModel(const TModelContext& context)
{
    return std::make_unique<TFrameSimplePagePropertiesModel>(context);
}

TFrameSimplePagePropertiesModel& TFrameSimplePageProperties::Page() const
{
    // The static_cast relies on Model() being the object made by CreateModel above.
    return static_cast<TFrameSimplePagePropertiesModel&>(*Model());
}

void TFrameSimplePageProperties::AddRows(QFormLayout& form)
{
    memKeywords_ = new QPlainTextEdit(this);
    memKeywords_->setObjectName("memKeywords");
    memKeywords_->setTabChangesFocus(true);
    cbParentKeywords_ = new QComboBox(this);
    cbParentKeywords_->setObjectName("cbParentKeywords");
    // The item order matches the model's values: index 0 includes the parent's keywords, index 1
    // does not.
    cbParentKeywords_->addItems({tr("Include parent's keywords"), tr("Do not include parent's keywords")});
    memDescription_ = new QPlainTextEdit(this);
    memDescription_->setObjectName("memDescription");
    memDescription_->setTabChangesFocus(true);
    auto* keywords = new QVBoxLayout;
    keywords->addWidget(memKeywords_);
    keywords->addWidget(cbParentKeywords_);
    lblKeywords_ = new QLabel(tr("&Keywords:"), this);
    lblKeywords_->setObjectName("lblKeywords");
    lblKeywords_->setBuddy(memKeywords_);
    form.addRow(lblKeywords_, keywords);
    auto* lblDescription = new QLabel(tr("&Description:"), this);
    lblDescription->setBuddy(memDescription_);
    form.addRow(lblDescription, memDescription_);
    connect(memKeywords_, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
    connect(cbParentKeywords_, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    connect(memDescription_, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
}

void TFrameSimplePageProperties::LoadRows()
{
    // When the page's objects are missing, KeywordsObject gives null and the memo is just cleared.
    // Otherwise SetupMemberControls fills it, together with its label, for the page's language.
    if (TAbstractCObject* keywords = Page().KeywordsObject())
        SetupMemberControls(*keywords, "MetaKeywords", Page().LangCode(), memKeywords_, lblKeywords_);
    else
        memKeywords_->clear();
    // Only 1 selects the second item; any other stored value shows "Include".
    cbParentKeywords_->setCurrentIndex(Page().UseParentKeywords() == 1 ? 1 : 0);
    memDescription_->setPlainText(QString::fromUtf8(Page().Description().c_str()));
}

void TFrameSimplePageProperties::StoreRows()
{
    // currentIndex is 0 or 1 here, and -1 only for an empty combo.
    Page().SetKeywords(memKeywords_->toPlainText().toUtf8().toStdString(), cbParentKeywords_->currentIndex());
    Page().SetDescription(memDescription_->toPlainText().toUtf8().toStdString());
}

// The rename goes by the tree item id, whereas the full tab uses the context's item id.
int TFrameSimplePageProperties::RenamedItemId() const { return GetContext()->GetTreeItemId(); }
