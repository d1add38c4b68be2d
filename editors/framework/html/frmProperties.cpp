/*
 * Builds the Properties dialog: a read-only element name, a two-column attribute list, a value box
 * and the show-all check box. The list's rows are added in the order of properties_.Rows(), so a
 * row's index is the index passed to SetValue. Toggling the box refills properties_ from the tag
 * and the attributes given at construction, and records that the user changed it.
 */
#include "editors/framework/html/frmProperties.h"

#include "gui/HelpContext.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;
using UiText::Tr;

TfrmProperties::TfrmProperties(const std::string& tag, std::vector<std::pair<std::string, std::string>> specified,
                               bool showAll, QWidget* parent)
    : QDialog(parent), tag_(tag), specified_(std::move(specified))
{
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(Tr("Properties"));
    setMinimumSize(360, 320);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    element_ = new QLineEdit(this);
    element_->setReadOnly(true);
    top->addRow(Tr("Element:"), element_);
    layout->addLayout(top);
    list_ = new QTreeWidget(this);
    list_->setColumnCount(2);
    list_->setHeaderLabels({Tr("Attribute"), Tr("Value")});
    list_->setRootIsDecorated(false);
    list_->setAlternatingRowColors(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Values are typed only in the Value box below, which keeps the list and properties_ in step.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->header()->resizeSection(0, 100);
    list_->header()->setStretchLastSection(true);
    layout->addWidget(list_, 1);
    auto* bottom = new QFormLayout;
    value_ = new QLineEdit(this);
    bottom->addRow(Tr("Value:"), value_);
    layout->addLayout(bottom);
    showAll_ = new QCheckBox(Tr("Show all possible attributes"), this);
    showAll_->setChecked(showAll);
    layout->addWidget(showAll_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Tr("Ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr("Cancel"));
    buttons->button(QDialogButtonBox::Help)->setText(Tr("Help"));
    // Help and F1 show the page about this window.
    SetHelpAliases(this, {"frmProperties"});
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { ShowHelpOf(this); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const QSignalBlocker blocker(value_);
        value_->setText(item ? item->text(1) : QString());
        // With no current item, for example in an empty list, the box stays empty and disabled.
        value_->setEnabled(item != nullptr);
    });
    connect(value_, &QLineEdit::textEdited, this, [this](const QString& text) {
        QTreeWidgetItem* item = list_->currentItem();
        if (!item)
            return;
        item->setText(1, text);
        // The row's index in the list is its index in properties_.Rows(), because FillList adds
        // the rows in that order.
        properties_.SetValue(static_cast<std::size_t>(list_->indexOfTopLevelItem(item)), S(text));
    });
    connect(showAll_, &QCheckBox::toggled, this, [this] {
        showAllChanged_ = true;
        FillList();
    });
    // The box was checked before toggled was connected, so construction leaves showAllChanged_
    // false.
    FillList();
    setTabOrder(list_, value_);
    setTabOrder(value_, showAll_);
}

bool TfrmProperties::ShowAll() const { return showAll_->isChecked(); }

void TfrmProperties::FillList()
{
    properties_.Fill(tag_, specified_, showAll_->isChecked());
    element_->setText(Q(properties_.Tag()));
    list_->clear();
    for (const TElementProperties::TRow& row : properties_.Rows())
        list_->addTopLevelItem(new QTreeWidgetItem({Q(row.Name), Q(row.Value)}));
    // The box is cleared and disabled first, so an empty list leaves it blank. Otherwise
    // setCurrentItem fires currentItemChanged, which loads and enables it.
    value_->clear();
    value_->setEnabled(false);
    if (list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
}
