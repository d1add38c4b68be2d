/*
 * Edits program settings in a dialog. The constructor lays out fonts, languages and folders, proxy
 * and backup groups, fills both language lists from the model, loads stored values with Load, and
 * only then connects every edit, combo and checkbox to Modified, which enables Ok on the first
 * change. Fonts change only through a font chooser, the injected one or the platform dialog, and
 * the database folder through an injected folder chooser. accept collects all fields through
 * Values and saves them with the model; a critical error is shown and the dialog stays open,
 * otherwise a restart warning shows and it closes.
 */
#include "shell/frmSettings.h"
#include "gui/HelpContext.h"

#include "common/CaptionValue.h"
#include "gui/HelpRequests.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "gui/ControlOperations.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;
using UiText::Tr;

namespace {

QLineEdit* NamedEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// Widths from the interface font, so that a bigger font does not cut the
// texts: a short number of Digits, or a font's name.
int NumberWidth(const QWidget* edit, int digits)
{
    // Three digits measure "000" in the edit's font, plus 20.
    return edit->fontMetrics().horizontalAdvance(QString(digits, '0')) + 20;
}

int FontNameWidth(const QWidget* edit)
{
    // A minimum: the name column also takes the grid's stretch, so it may grow past this.
    return edit->fontMetrics().horizontalAdvance("DejaVu Sans Mono") + 20;
}

QPushButton* Ellipsis(QWidget* parent, const char* name)
{
    auto* button = new QPushButton("...", parent);
    button->setObjectName(name);
    // Fixed to four dots plus 16, so the button stays narrow instead of a push button's usual
    // width.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance("....") + 16);
    return button;
}

void FillLanguages(QComboBox* combo, const std::vector<std::string>& entries)
{
    // Each entry is split into a shown caption and a stored value; Load selects by that value and
    // Values reads it back.
    for (const std::string& entry : entries)
        ControlOperations::AddComboBoxItem(combo, Q(CaptionValue::CaptionOf(entry)), Q(CaptionValue::ValueOf(entry)));
}

// The font dialog of the platform.
bool PickFont(std::string& name, int& size, bool fixedPitch, QWidget* parent)
{
    bool ok = false;
    // With fixedPitch the dialog offers monospaced fonts only.
    const QFontDialog::FontDialogOptions options =
        fixedPitch ? QFontDialog::MonospacedFonts : QFontDialog::FontDialogOptions();
    const QFont font = QFontDialog::getFont(&ok, QFont(Q(name), size), parent, QString(), options);
    // On Cancel, name and size are left as they were.
    if (!ok)
        return false;
    name = S(font.family());
    size = font.pointSize();
    return true;
}

}  // namespace

TfrmSettings::TfrmSettings(TSettingsModel& model, TCommonGui& gui, THelpRequests* help,
                           TChooseFolder chooseFolder, TChooseFont chooseFont, QWidget* parent)
    : QDialog(parent), model_(model), gui_(gui), chooseFolder_(std::move(chooseFolder)),
      chooseFont_(std::move(chooseFont))
{
    setObjectName("frmSettings");
    setProperty(kHelpContextProperty, kHelpContextSettings);  // F1
    setWindowTitle(Tr("Program Settings"));
    auto* layout = new QVBoxLayout(this);

    auto* fonts = new QGroupBox(Tr("Fonts"), this);
    auto* fontGrid = new QGridLayout(fonts);
    edtSettingsFontName = NamedEdit(fonts, "edtSettingsFontName");
    edtSettingsFontSize = NamedEdit(fonts, "edtSettingsFontSize");
    btnSettingsFont = Ellipsis(fonts, "btnSettingsFont");
    edtSettingsFontFixedName = NamedEdit(fonts, "edtSettingsFontFixedName");
    edtSettingsFontFixedSize = NamedEdit(fonts, "edtSettingsFontFixedSize");
    btnSettingsFontFixed = Ellipsis(fonts, "btnSettingsFontFixed");
    // No focus, so Tab skips these edits and reaches the ellipsis buttons.
    for (QLineEdit* edit : {edtSettingsFontName, edtSettingsFontSize, edtSettingsFontFixedName, edtSettingsFontFixedSize}) {
        // Changed only through the font dialog; the focus goes on to its button.
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    edtSettingsFontSize->setMaximumWidth(NumberWidth(edtSettingsFontSize, 3));
    edtSettingsFontFixedSize->setMaximumWidth(NumberWidth(edtSettingsFontFixedSize, 3));
    edtSettingsFontName->setMinimumWidth(FontNameWidth(edtSettingsFontName));
    edtSettingsFontFixedName->setMinimumWidth(FontNameWidth(edtSettingsFontFixedName));
    fontGrid->addWidget(new QLabel(Tr("Font Name"), fonts), 0, 0);
    fontGrid->addWidget(edtSettingsFontName, 0, 1);
    fontGrid->addWidget(new QLabel(Tr("Font Size"), fonts), 0, 2);
    fontGrid->addWidget(edtSettingsFontSize, 0, 3);
    fontGrid->addWidget(btnSettingsFont, 0, 4);
    fontGrid->addWidget(new QLabel(Tr("Fixed-Width Font Name"), fonts), 1, 0);
    fontGrid->addWidget(edtSettingsFontFixedName, 1, 1);
    fontGrid->addWidget(new QLabel(Tr("Font Size"), fonts), 1, 2);
    fontGrid->addWidget(edtSettingsFontFixedSize, 1, 3);
    fontGrid->addWidget(btnSettingsFontFixed, 1, 4);
    fontGrid->setColumnStretch(1, 1);
    layout->addWidget(fonts);

    auto* general = new QGroupBox(Tr("Languages and folders"), this);
    auto* grid = new QGridLayout(general);
    cbSettingsLanguage = new QComboBox(general);
    cbSettingsLanguage->setObjectName("cbSettingsLanguage");
    cbSettingsHelpLanguage = new QComboBox(general);
    cbSettingsHelpLanguage->setObjectName("cbSettingsHelpLanguage");
    edtSettingsDatabasePath = NamedEdit(general, "edtSettingsDatabasePath");
    btnSettingsDatabasePath = Ellipsis(general, "btnSettingsDatabasePath");
    grid->addWidget(new QLabel(Tr("Language of Program"), general), 0, 0);
    grid->addWidget(cbSettingsLanguage, 0, 1, 1, 2);
    grid->addWidget(new QLabel(Tr("Help File Language"), general), 1, 0);
    grid->addWidget(cbSettingsHelpLanguage, 1, 1, 1, 2);
    grid->addWidget(new QLabel(Tr("Path to databases directory"), general), 2, 0);
    grid->addWidget(edtSettingsDatabasePath, 2, 1);
    grid->addWidget(btnSettingsDatabasePath, 2, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(general);

    auto* proxy = new QGroupBox(Tr("Proxy Server"), this);
    auto* proxyRow = new QHBoxLayout(proxy);
    edtSettingsProxyName = NamedEdit(proxy, "edtSettingsProxyName");
    edtSettingsProxyPort = NamedEdit(proxy, "edtSettingsProxyPort");
    edtSettingsProxyPort->setMaximumWidth(NumberWidth(edtSettingsProxyPort, 5));
    proxyRow->addWidget(new QLabel(Tr("Name of Proxy Server"), proxy));
    proxyRow->addWidget(edtSettingsProxyName, 1);
    proxyRow->addWidget(new QLabel(Tr("Port"), proxy));
    proxyRow->addWidget(edtSettingsProxyPort);
    layout->addWidget(proxy);

    auto* backup = new QGroupBox(Tr("Backup"), this);
    auto* backupGrid = new QGridLayout(backup);
    edtSettingsBackupRemind = NamedEdit(backup, "edtSettingsBackupRemind");
    edtSettingsBackupKeep = NamedEdit(backup, "edtSettingsBackupKeep");
    edtSettingsBackupRemind->setMaximumWidth(NumberWidth(edtSettingsBackupRemind, 4));
    edtSettingsBackupKeep->setMaximumWidth(NumberWidth(edtSettingsBackupKeep, 4));
    cbSettingsBackupDontRemind = new QCheckBox(Tr("Don't remind to backup "), backup);
    cbSettingsBackupDontRemind->setObjectName("cbSettingsBackupDontRemind");
    backupGrid->addWidget(new QLabel(Tr("Remind me backup every (days)"), backup), 0, 0);
    backupGrid->addWidget(edtSettingsBackupRemind, 0, 1);
    backupGrid->addWidget(new QLabel(Tr("Don't keep more than previous backups"), backup), 1, 0);
    backupGrid->addWidget(edtSettingsBackupKeep, 1, 1);
    backupGrid->addWidget(cbSettingsBackupDontRemind, 2, 0, 1, 2);
    backupGrid->setColumnStretch(2, 1);
    layout->addWidget(backup);

    cbSettingsAdvancedVersion = new QCheckBox(Tr("Advanced Version"), this);
    cbSettingsAdvancedVersion->setObjectName("cbSettingsAdvancedVersion");
    layout->addWidget(cbSettingsAdvancedVersion);

    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(Tr("Ok"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(Tr("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* helpButton = buttons->addButton(Tr("Help"), QDialogButtonBox::HelpRole);
    // Disabled until Modified runs, so Ok cannot save an unchanged form.
    btnOk->setEnabled(false);
    btnOk->setDefault(true);
    // Ok reaches the overridden accept, which saves; Cancel rejects and saves nothing.
    connect(btnOk, &QPushButton::clicked, this, &TfrmSettings::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Help is captured by value and may be null; the button then does nothing.
    connect(helpButton, &QPushButton::clicked, this, [help] {
        if (help)
            help->ShowHelpForAlias("frmSettings");
    });
    layout->addWidget(buttons);

    // The lists are filled before Load, so Load can select the stored languages by value.
    FillLanguages(cbSettingsLanguage, model_.ProgramLanguages());
    FillLanguages(cbSettingsHelpLanguage, model_.HelpLanguages());
    Load();

    // Connected after Load, so loading does not count as a change. Every line edit counts, the
    // read-only font edits as well, whose text changes through ChooseFont.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, &TfrmSettings::Modified);
    for (QComboBox* combo : {cbSettingsLanguage, cbSettingsHelpLanguage})
        connect(combo, &QComboBox::currentIndexChanged, this, &TfrmSettings::Modified);
    // clicked, not toggled: only a user's click counts, not setChecked.
    for (QCheckBox* box : {cbSettingsBackupDontRemind, cbSettingsAdvancedVersion})
        connect(box, &QCheckBox::clicked, this, &TfrmSettings::Modified);
    connect(btnSettingsFont, &QPushButton::clicked, this,
            [this] { ChooseFont(edtSettingsFontName, edtSettingsFontSize, false); });
    connect(btnSettingsFontFixed, &QPushButton::clicked, this,
            [this] { ChooseFont(edtSettingsFontFixedName, edtSettingsFontFixedSize, true); });
    connect(btnSettingsDatabasePath, &QPushButton::clicked, this, [this] {
        if (!chooseFolder_)
            return;
        // An empty result leaves the path as it was.
        const std::string folder = chooseFolder_(S(edtSettingsDatabasePath->text()), "SettingsDatabasePath");
        if (!folder.empty())
            edtSettingsDatabasePath->setText(Q(folder));
    });
}

void TfrmSettings::Load()
{
    // While set, Modified ignores any signal fired by filling the controls.
    loading_ = true;
    const TProgramSettingsValues values = model_.Load();
    edtSettingsProxyName->setText(Q(values.ProxyName));
    edtSettingsProxyPort->setText(Q(values.ProxyPort));
    edtSettingsFontFixedName->setText(Q(values.FixedFontName));
    edtSettingsFontFixedSize->setText(Q(values.FixedFontSize));
    edtSettingsFontName->setText(Q(values.FontName));
    edtSettingsFontSize->setText(Q(values.FontSize));
    edtSettingsBackupRemind->setText(Q(values.BackupRemind));
    edtSettingsBackupKeep->setText(Q(values.BackupKeep));
    cbSettingsBackupDontRemind->setChecked(values.DontRemindBackup);
    cbSettingsAdvancedVersion->setChecked(values.AdvancedVersion);
    edtSettingsDatabasePath->setText(Q(values.DatabasePath));
    ControlOperations::SelectComboBoxValue(cbSettingsHelpLanguage, Q(values.HelpLanguage), -1);
    ControlOperations::SelectComboBoxValue(cbSettingsLanguage, Q(values.Language), -1);
    loading_ = false;
}

void TfrmSettings::Modified()
{
    // modified_ is never reset here: after the first change every call returns early.
    if (loading_ || modified_)
        return;
    modified_ = true;
    btnOk->setEnabled(true);
}

void TfrmSettings::ChooseFont(QLineEdit* name, QLineEdit* size, bool fixedPitch)
{
    std::string fontName = S(name->text());
    bool isNumber = false;
    // Trimmed before parsing, so " 12 " gives 12; text that is no number, an empty field too,
    // starts the chooser at 9.
    int fontSize = size->text().trimmed().toInt(&isNumber);
    if (!isNumber)
        fontSize = 9;
    // An injected chooser replaces the platform font dialog.
    const bool chosen = chooseFont_ ? chooseFont_(fontName, fontSize, fixedPitch)
                                    : PickFont(fontName, fontSize, fixedPitch, this);
    if (!chosen)
        return;
    name->setText(Q(fontName));
    size->setText(QString::number(fontSize));
    // Marks the form changed even when the same font was chosen again.
    Modified();
}

TProgramSettingsValues TfrmSettings::Values() const
{
    // Every field goes to the model as typed, numbers included; the languages as the combos'
    // stored values.
    TProgramSettingsValues values;
    values.FontName = S(edtSettingsFontName->text());
    values.FontSize = S(edtSettingsFontSize->text());
    values.FixedFontName = S(edtSettingsFontFixedName->text());
    values.FixedFontSize = S(edtSettingsFontFixedSize->text());
    values.Language = S(ControlOperations::GetComboBoxValue(cbSettingsLanguage));
    values.HelpLanguage = S(ControlOperations::GetComboBoxValue(cbSettingsHelpLanguage));
    values.DatabasePath = S(edtSettingsDatabasePath->text());
    values.ProxyName = S(edtSettingsProxyName->text());
    values.ProxyPort = S(edtSettingsProxyPort->text());
    values.BackupRemind = S(edtSettingsBackupRemind->text());
    values.BackupKeep = S(edtSettingsBackupKeep->text());
    values.DontRemindBackup = cbSettingsBackupDontRemind->isChecked();
    values.AdvancedVersion = cbSettingsAdvancedVersion->isChecked();
    return values;
}

void TfrmSettings::accept()
{
    try {
        // Only ECriticalTolvexException is caught here; any other exception leaves accept.
        model_.Save(Values());
    } catch (const ECriticalTolvexException& error) {
        // Nothing was stored: the dialog stays open with what was typed.
        gui_.ShowError(error.what(), false);
        return;
    }
    // Shown after every successful save, before the dialog closes.
    gui_.ShowWarning("The change will be active after restart", true, "");
    QDialog::accept();
}
