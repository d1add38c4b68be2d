// Localising windows: texts from their English source, the untranslated
// tag, the kept font size; the frames' tr() captions from the language file.
#include "QtApplication.h"
#include "ShellFixture.h"

#include "common/Translation.h"
#include "editors/Registration.h"
#include "gui/TranslateControl.h"
#include "editors/framework/html/SourceTextEdit.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"
#include "support/CatalogFixture.h"
#include "support/TempFolder.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(TranslateControl, TranslatesFromTheEnglishSourceAndSkipsUntranslatedControls)
{
    TTempFolder home;
    std::ofstream(home.File("DE.lng"))
        << "Save=Speichern\nName=Name DE\nOptions=Optionen\nSettings=Einstellungen\nThe page's name=Der Name der Seite\n";
    std::ofstream(home.File("FR.lng")) << "Save=Enregistrer\n";
    TTranslation translation(home.Path());
    translation.LoadLanguage("DE");

    QDialog window;
    window.setWindowTitle("Settings");
    auto* layout = new QVBoxLayout(&window);
    auto* save = new QPushButton("Save", &window);
    save->setToolTip("Save");
    auto* label = new QLabel("Name", &window);
    label->setProperty(kTagProperty, kTagKeepFontSize);
    auto* group = new QGroupBox("Options", &window);
    auto* inner = new QLabel("Save", group);
    group->setProperty(kTagProperty, kTagUntranslated);
    layout->addWidget(save);
    layout->addWidget(label);
    layout->addWidget(group);
    auto* tabs = new QTabWidget(&window);
    tabs->addTab(new QWidget, "Options");
    tabs->setTabToolTip(0, "The page's name");
    layout->addWidget(tabs);
    const int labelSize = label->font().pointSize();

    TranslateControl(&window, translation, "DejaVu Sans", 13);
    EXPECT_EQ(window.windowTitle(), "Einstellungen");
    EXPECT_EQ(save->text(), "Speichern");
    EXPECT_EQ(save->toolTip(), "Speichern");
    EXPECT_EQ(save->font().pointSize(), 13);
    EXPECT_EQ(label->text(), "Name DE");
    EXPECT_EQ(label->font().pointSize(), labelSize);  // kept
    EXPECT_EQ(group->title(), "Options");              // untranslated, with what it holds
    EXPECT_EQ(inner->text(), "Save");
    EXPECT_EQ(tabs->tabText(0), "Optionen");
    EXPECT_EQ(tabs->tabToolTip(0), "Der Name der Seite");

    // Again in another language: from the English source, not from German.
    translation.LoadLanguage("FR");
    TranslateControl(&window, translation, "", 0);
    EXPECT_EQ(save->text(), "Enregistrer");
    EXPECT_EQ(label->text(), "Name");
    EXPECT_EQ(window.windowTitle(), "Settings");
}

// A fixed memo text and a status bar's text are translated; a memo the user
// types into keeps its text, and a source editor its fixed-pitch font; a
// list box's rows take the height of its text in the new font.
TEST(TranslateControl, MemosStatusBarsAndSourceEditors)
{
    TTempFolder home;
    std::ofstream(home.File("DE.lng")) << "Ready=Bereit\nRead me\\nfirst=Lies mich\\nzuerst\nmy notes=x\n";
    TTranslation translation(home.Path());
    translation.LoadLanguage("DE");

    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* fixed = new QPlainTextEdit("Read me\nfirst", &window);
    fixed->setReadOnly(true);
    auto* typed = new QPlainTextEdit("my notes", &window);
    auto* status = new QStatusBar(&window);
    status->showMessage("Ready");
    auto* source = new TSourceTextEdit(&window);
    const QFont sourceFont = source->font();
    auto* list = new QListWidget(&window);
    list->addItems({"first", "second"});
    for (QWidget* w : std::initializer_list<QWidget*>{fixed, typed, status, source, list})
        layout->addWidget(w);

    TranslateControl(&window, translation, "DejaVu Sans", 13);
    EXPECT_EQ(fixed->toPlainText(), "Lies mich\\nzuerst");  // as stored in the dictionary
    EXPECT_EQ(fixed->font().pointSize(), 13);
    EXPECT_EQ(typed->toPlainText(), "my notes");
    EXPECT_EQ(status->currentMessage(), "Bereit");
    EXPECT_EQ(source->font(), sourceFont);
    EXPECT_EQ(list->font().pointSize(), 13);
    const int textHeight = QFontMetrics(list->font()).boundingRect("Yy").height();
    for (int row = 0; row < list->count(); ++row)
        EXPECT_EQ(list->visualItemRect(list->item(row)).height(), textHeight) << row;
}

// The initial settings frame builds its captions with tr(): the program's
// translator answers them from the loaded language, and Qt's own texts
// without a translation stay as they are.
TEST(TranslateControl, AFramesTrCaptionsComeFromTheLoadedLanguage)
{
    TShellFixture f(true, RegisterFrameworkClasses);
    std::ofstream(f.Home().File("DE.lng")) << "Company &Name:=&Firmenname:\nC&ountry:=&Land:\n";
    ::Translation->LoadLanguage("DE");

    QString nameCaption;
    QString countryCaption;
    ASSERT_EQ(f.CreateAndOpen("shop", 1, [&](TfrmFrameContainer& window) {
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->buddy())
                continue;
            if (label->buddy()->objectName() == "edtInitCompanyName")
                nameCaption = label->text();
            else if (label->buddy()->objectName() == "cbInitCountry")
                countryCaption = label->text();
        }
        window.btnContainerOk->click();
    }), "");
    EXPECT_EQ(nameCaption.toStdString(), "&Firmenname:");
    EXPECT_EQ(countryCaption.toStdString(), "&Land:");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancel");
}

// An edit box and its label filled from a member: the value and the hint,
// and the member's caption as its message writes it when the class has one
// (no colon added; the label's own shortcut kept); a label whose member has no caption
// shows its own text, also after it showed another member's caption.
TEST(TranslateControl, MemberControlsShowTheMembersValueCaptionAndHint)
{
    TCatalogFixture catalog;
    catalog.DeclareClass(10, "Product")
        .Member(1, "Name", 1, mfIsMultiLang)
        .Member(2, "Code", 1)
        .Message(1, 1, "EN", "Product name")
        .Message(1, 2, "EN", "The name visitors see");
    catalog.AddItem(1001);
    TTolvexObjectFactory factory{catalog.Context()};
    auto object = factory.GetObjectTyped(1001, 10, catalog.Connection(), "");
    object->SetStringById(1, "EN", "Shoes", 0);
    object->SetStringById(2, "XXX", "S-100", 0);

    QDialog window;
    auto* nameEdit = new QLineEdit(&window);
    auto* nameLabel = new QLabel("&Name:", &window);
    auto* codeEdit = new QLineEdit(&window);
    auto* codeLabel = new QLabel("Code:", &window);
    SetupMemberControls(*object, "Name", "EN", nameEdit, nameLabel);
    SetupMemberControls(*object, "Code", "EN", codeEdit, codeLabel);
    EXPECT_EQ(nameEdit->text(), "Shoes");
    EXPECT_EQ(nameEdit->toolTip(), "The name visitors see");
    EXPECT_EQ(nameLabel->text(), "&Product name");
    EXPECT_EQ(nameLabel->toolTip(), "The name visitors see");
    EXPECT_EQ(codeEdit->text(), "S-100");
    EXPECT_EQ(codeLabel->text(), "Code:");
    SetupMemberControls(*object, "Code", "EN", nameEdit, nameLabel);
    EXPECT_EQ(nameLabel->text(), "&Name:");
    EXPECT_EQ(nameLabel->toolTip(), "");
}

}  // namespace
