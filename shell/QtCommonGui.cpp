/*
 * Provides the program's common dialogs on Qt: message boxes, questions and input prompts built on
 * one message-box form, the choice, password and item-type dialogs, file pickers, the wait cursor
 * and a single progress dialog. Every message box comes from NewBox, which sets the parent, help
 * handler, help topic, icon and buttons, so each caller sets only the message and caption. The
 * wait cursor is counted in waitDepth_ so each BeginWait pairs with one EndWait. Progress runs as
 * ProgressStart, then any number of ProgressStep calls, then ProgressEnd. A new start replaces the
 * dialog already shown.
 */
#include "shell/QtCommonGui.h"

#include "gui/HelpContext.h"
#include "gui/HelpRequests.h"
#include "shell/ChangePassword.h"
#include "gui/MsgBoxChoose.h"
#include "shell/SelectType.h"
#include "gui/UiText.h"
#include "gui/WindowWait.h"

#include <QApplication>
#include <QFileDialog>
#include <QProgressDialog>
#include <QStringList>
#include <QThread>

using UiText::Q;
using UiText::S;
using UiText::Tr;
using UiText::TrIf;

TQtCommonGui::TQtCommonGui()
{
    // When the object is built on the window thread, this fills colours_ at once. Later calls from
    // other threads, which only return that copy, then still get desktop colours.
    GetDesktopColours();
}

TDesktopColours TQtCommonGui::GetDesktopColours() const
{
    // The lock guards colours_: the window thread rewrites it while any thread may be returning
    // it.
    std::lock_guard lock(coloursLock_);
    // Only the window thread reads the palette, and only once the application object exists. Any
    // other caller gets the colours read last.
    if (qApp && QThread::currentThread() == qApp->thread()) {
        // The roles the platform fills from the desktop's window, 3D and selection colours.
        const QPalette palette = QApplication::palette();
        const auto rgb = [&](QPalette::ColorRole role) {
            // Masked to 24 bits, which drops the alpha byte: opaque white 0xffffffff becomes
            // 0xffffff.
            return static_cast<std::uint32_t>(palette.color(QPalette::Active, role).rgb() & 0xffffffu);
        };
        colours_.Window = rgb(QPalette::Base);
        colours_.Text = rgb(QPalette::Text);
        colours_.DkShadow3D = rgb(QPalette::Shadow);
        colours_.Face3D = rgb(QPalette::Button);
        colours_.Light3D = rgb(QPalette::Midlight);
        colours_.Highlight = rgb(QPalette::Highlight);
        colours_.HighlightText = rgb(QPalette::HighlightedText);
    }
    return colours_;
}

TQtCommonGui::~TQtCommonGui()
{
    delete progress_;
    // Pops the wait cursor once for each BeginWait that has not been ended yet.
    while (waitDepth_ > 0)
        EndWait();
}

std::unique_ptr<TfrmMessageBox> TQtCommonGui::NewBox(const std::string& helpTopic, int icon, int buttons)
{
    auto box = std::make_unique<TfrmMessageBox>(parent_);
    // The box's handler captures the help object as it is now. Without a help object the box gets
    // no handler.
    if (THelpRequests* help = help_)
        box->SetHelpHandler([help](const std::vector<std::string>& aliases) { help->ShowHelpForAliases(aliases); });
    box->SetHelpTopic(helpTopic);
    box->SetIcon(icon);
    box->SetButtons(buttons);
    return box;
}

QString TQtCommonGui::QuestionCaption(const std::string& caption, bool translate)
{
    // An empty caption gives the translated "Question".
    return caption.empty() ? Tr("Question") : TrIf(caption, translate);
}

void TQtCommonGui::ShowError(const std::string& message, bool translate, const std::string& helpTopic)
{
    auto box = NewBox(helpTopic, miError, mbOk);
    box->SetMessage(TrIf(message, translate), Tr("Error"));
    box->ShowBox();
}

void TQtCommonGui::ShowWarning(const std::string& message, bool translate, const std::string& helpTopic)
{
    auto box = NewBox(helpTopic, miWarning, mbOk);
    box->SetMessage(TrIf(message, translate), Tr("Error"));
    box->ShowBox();
}

void TQtCommonGui::ShowWarningNotice(const std::string& message)
{
    auto box = NewBox("", miWarning, mbOk);
    // The notice text is always shown as given, never translated, and the box has no help topic.
    box->SetMessage(TrIf(message, false), Tr("Warning"));
    box->ShowBox();
}

void TQtCommonGui::ShowInformation(const std::string& message, bool translate, const std::string& helpTopic)
{
    auto box = NewBox(helpTopic, miInformation, mbOk);
    box->SetMessage(TrIf(message, translate), Tr("Information"));
    box->ShowBox();
}

int TQtCommonGui::AskQuestion(const std::string& message, const std::string& caption, bool translate,
                              const std::string& helpTopic, int flags)
{
    // Yes/No, or Yes/No/Cancel for flags 3; the default-button bits stay.
    const int buttons = ((flags & 7) == mbYesNoCancel ? mbYesNoCancel : mbYesNo) | (flags & ~7);
    auto box = NewBox(helpTopic, miQuestion, buttons);
    box->SetMessage(TrIf(message, translate), QuestionCaption(caption, translate));
    return box->ShowBox();
}

int TQtCommonGui::AskQuestionWithCheckBox(const std::string& message, const std::string& checkBoxText,
                                          bool& checked, const std::string& caption, bool translate,
                                          const std::string& helpTopic)
{
    auto box = NewBox(helpTopic, miQuestion, mbYesNo);
    box->SetMessage(TrIf(message, translate), QuestionCaption(caption, translate));
    // The check box starts unchecked. Its state is written back through Checked whatever the
    // answer, No included.
    box->SetCheckBoxText(TrIf(checkBoxText, translate), false);
    const int answer = box->ShowBox();
    checked = box->IsChecked();
    return answer;
}

int TQtCommonGui::AskYesNoCancel(const std::string& message, const std::string& caption, bool translate,
                                 const std::string& helpTopic)
{
    auto box = NewBox(helpTopic, miQuestion, mbYesNoCancel);
    box->SetMessage(TrIf(message, translate), QuestionCaption(caption, translate));
    return box->ShowBox();
}

bool TQtCommonGui::InputValue(const std::string& caption, const std::string& prompt, std::string& value,
                              bool translate, const std::string& helpTopic)
{
    auto box = NewBox(helpTopic, miNone, mbOkCancel);
    box->SetMessage(TrIf(prompt, translate), TrIf(caption, translate));
    box->SetInputValue(Q(value));
    // Any answer but OK leaves Value untouched.
    if (box->ShowBox() != mrOk)
        return false;
    value = S(box->InputValue());
    return true;
}

bool TQtCommonGui::InputValueWithCheckBox(const std::string& caption, const std::string& checkBoxText,
                                          const std::string& prompt, std::string& value, bool& checked,
                                          bool translate, const std::string& helpTopic)
{
    auto box = NewBox(helpTopic, miNone, mbOkCancel);
    box->SetMessage(TrIf(prompt, translate), TrIf(caption, translate));
    box->SetCheckBoxText(Q(checkBoxText), checked);  // the check-box text is never translated
    box->SetInputValue(Q(value));
    if (box->ShowBox() != mrOk)
        return false;
    value = S(box->InputValue());
    // Checked is both the starting state and the result, and it is written back only on OK.
    checked = box->IsChecked();
    return true;
}

int TQtCommonGui::AskChoice(const std::string& firstText, const std::string& secondText, const std::string& caption)
{
    TfrmMsgBoxChoose dialog(Q(firstText), Q(secondText), Q(caption), parent_);
    return dialog.exec();
}

bool TQtCommonGui::ChangePassword(std::string& password)
{
    // The dialog calls back into ShowError itself when the two typed passwords differ.
    TfrmChangePassword dialog(Q(password), [this] { ShowError("Passwords don\\`t match", true, ""); }, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const std::string typed = S(dialog.Password());
    // Accepting the same password counts as no change: the answer is false and Password is left as
    // it was.
    if (typed == password)
        return false;
    password = typed;
    return true;
}

bool TQtCommonGui::SelectItemType(const std::vector<std::string>& typeList, std::string& itemType, int& firstId,
                                  int& lastId, bool namesAsCaptions, bool showIdPanel)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& line : typeList) {
        // Each line splits at its first "=". "Story=3" gives the name "Story" and the value "3",
        // while a line without "=" such as "Story" gives an empty value.
        const size_t eq = line.find('=');
        const std::string name = line.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        // With namesAsCaptions the name goes first in the pair and the value second; without it
        // the two halves swap.
        entries.emplace_back(namesAsCaptions ? name : value, namesAsCaptions ? value : name);
    }
    TfrmSelectType dialog(entries, itemType, showIdPanel, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // ItemType, FirstId and LastId change only when the dialog was accepted.
    itemType = dialog.SelectedValue();
    dialog.Ids(firstId, lastId);
    return true;
}

QString TQtCommonGui::QtFilter(const std::string& filter)
{
    // Turns a filter of alternating "caption|mask" parts into Qt's "caption (mask)" entries joined
    // by ";;". Semicolons between masks become spaces, and any caption text from "(" on is cut
    // because the mask is appended again. For example, "Images (*.png;*.jpg)|*.png;*.jpg" becomes
    // "Images (*.png *.jpg)".
    const QStringList parts = Q(filter).split('|');
    QStringList filters;
    // A trailing caption without its mask is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString mask = parts[i + 1];
        mask.replace(';', ' ');
        const QString& caption = parts[i];
        filters << (caption.contains('(') ? caption.left(caption.indexOf('(')).trimmed() : caption) + " (" + mask +
                       ")";
    }
    return filters.join(";;");
}

bool TQtCommonGui::SelectSaveFile(const std::string& title, const std::string& initialDir,
                                  const std::string& proposedName, const std::string& filter, std::string& fileName,
                                  int helpContext)
{
    // Without a start folder the dialog opens on the proposed name alone.
    const QString start = initialDir.empty() ? Q(proposedName) : Q(initialDir) + "/" + Q(proposedName);
    // A help context of zero or less uses Qt's static dialog, where an empty answer means
    // cancelled.
    if (helpContext <= 0) {
        const QString chosen = QFileDialog::getSaveFileName(parent_, Tr(title), start, QtFilter(filter));
        if (chosen.isEmpty())
            return false;
        fileName = S(chosen);
        return true;
    }
    // A dialog of its own, which answers F1 with its help context.
    QFileDialog dialog(parent_, Tr(title), start, QtFilter(filter));
    dialog.setObjectName("dlgSaveFile");
    // The dialog is non-native so that it is a Qt widget that can carry the help-context property.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setProperty(kHelpContextProperty, helpContext);
    // Only the first selected file is used; a dialog accepted with nothing selected counts as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = S(dialog.selectedFiles().constFirst());
    return true;
}

bool TQtCommonGui::SelectOpenFile(const std::string& title, const std::string& initialDir, const std::string& filter,
                                  std::string& fileName)
{
    const QString chosen = QFileDialog::getOpenFileName(parent_, Tr(title), Q(initialDir), QtFilter(filter));
    if (chosen.isEmpty())
        return false;
    fileName = S(chosen);
    return true;
}

// The cursor is the window thread's: work on another thread (a catalog
// conversion beside its progress window) neither sets nor restores it.
namespace {
bool OnWindowThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}
}  // namespace

void TQtCommonGui::BeginWait()
{
    if (!OnWindowThread())
        return;
    // Every cursor pushed here is counted, so EndWait and the destructor pop no more cursors than
    // were pushed.
    ++waitDepth_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TQtCommonGui::EndWait()
{
    // An EndWait with no wait open does nothing, so an extra call cannot pop a cursor that someone
    // else set.
    if (!OnWindowThread() || waitDepth_ == 0)
        return;
    --waitDepth_;
    QApplication::restoreOverrideCursor();
}

void TQtCommonGui::ProgressStart(const std::string& caption, int total)
{
    // Any dialog from an earlier start is deleted first, so only one progress dialog exists at a
    // time.
    delete progress_;
    progress_ = new QProgressDialog(Tr(caption), Tr("Cancel"), 0, total, parent_);
    progress_->setWindowTitle(Tr("Progress"));
    progress_->setWindowModality(Qt::WindowModal);
    // The dialog appears only once the operation has run for more than half a second.
    progress_->setMinimumDuration(500);
    progress_->setValue(0);
}

bool TQtCommonGui::ProgressStep(int position, const std::string& text)
{
    // Steps taken without ProgressStart go on as usual and never report a cancel.
    if (!progress_)
        return true;
    if (!text.empty())
        progress_->setLabelText(Q(text));
    progress_->setValue(position);
    // The operation on this thread is on the stack: the main window's
    // messages wait for its end.
    const TWindowWait waiting;
    QApplication::processEvents();
    // Handling events lets the dialog repaint and register a click on Cancel, which this step
    // reports as false.
    return !progress_->wasCanceled();
}

void TQtCommonGui::ProgressEnd()
{
    delete progress_;
    // Cleared so that later steps see that no dialog is left, and a second ProgressEnd deletes
    // nothing twice.
    progress_ = nullptr;
}

void TQtCommonGui::ProcessMessages()
{
    // Handles waiting events under the same guard as ProgressStep: the main window's messages wait
    // while the operation on this thread is still running.
    const TWindowWait waiting;
    QApplication::processEvents();
}
