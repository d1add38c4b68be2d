/*
 * Builds the About dialog from a TContent: an animated icon, the name, the version, two links, the
 * folder text and two buttons. The icon's GIF plays once and pauses on its last frame, and a press
 * on the icon starts it again. Link clicks go to the OpenUrl callback, System Information is
 * enabled only when an environment check is given, and F1 opens help only when a help object is
 * given.
 */
#include "shell/frmAbout.h"
#include "gui/HelpContext.h"

#include "gui/HelpRequests.h"
#include "common/Translation.h"
#include "catalog/Singletons.h"
#include "gui/UiText.h"
#include "shell/frmTextMessage.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using UiText::Q;
using UiText::Tr;

namespace {

// Target and caption are HTML-escaped, so characters such as & or < show literally; clicks arrive
// through linkActivated rather than being opened by the label.
QLabel* Link(const QString& target, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(QString("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), caption.toHtmlEscaped()),
                             parent);
    label->setCursor(Qt::PointingHandCursor);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

}  // namespace

TfrmAbout::TfrmAbout(TContent content, QWidget* parent) : QDialog(parent), content_(std::move(content))
{
    setObjectName("frmAbout");
    setProperty(kHelpContextProperty, kHelpContextAbout);  // F1
    setWindowTitle(Tr("About"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // The program's icon turns once as the box opens; a click on it turns it again.
    imgIcon = new QLabel(this);
    imgIcon->setObjectName("imgAboutIcon");
    imgIcon->setCursor(Qt::PointingHandCursor);
    // The filter lets the dialog catch presses on the icon label.
    imgIcon->installEventFilter(this);
    animation_ = new QMovie(":/about/about-globe.gif", {}, this);
    // With all frames cached, a restart replays the frames without reading the file again.
    animation_->setCacheMode(QMovie::CacheAll);
    connect(animation_, &QMovie::frameChanged, this, [this](int frame) {
        // Frames count from 0; with 24 frames, the movie pauses on frame 23.
        if (frame == animation_->frameCount() - 1)
            animation_->setPaused(true);  // once round, then it rests on its last picture
    });
    imgIcon->setMovie(animation_);
    animation_->start();
    top->addWidget(imgIcon, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    auto* name = new QLabel("Tolvex", this);
    QFont big = name->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.8);
    name->setFont(big);
    text->addWidget(name);
    lblVersion = new QLabel(
        Q(TTranslation::OrEnglish(::Translation).Format("Version $1", {content_.Version})), this);
    lblVersion->setObjectName("lblVersion");
    text->addWidget(lblVersion);
    QLabel* home = Link(Q(content_.HomePage), Q(content_.HomePage), this);
    // The target gets the mailto: prefix, while the caption shows only the plain address.
    QLabel* mail = Link("mailto:" + Q(content_.SupportAddress), Q(content_.SupportAddress), this);
    for (QLabel* link : {home, mail}) {
        connect(link, &QLabel::linkActivated, this, [this](const QString& target) {
            // Without an OpenUrl callback, clicking a link does nothing.
            if (content_.OpenUrl)
                content_.OpenUrl(UiText::S(target));
        });
        text->addWidget(link);
    }
    top->addLayout(text, 1);
    layout->addLayout(top);
    lblFolders = new QLabel(Q(content_.Folders), this);
    lblFolders->setObjectName("lblFolders");
    lblFolders->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblFolders->setWordWrap(true);
    layout->addWidget(lblFolders);
    auto* buttons = new QDialogButtonBox(this);
    btnSystemInformation = buttons->addButton(Tr("System Information"), QDialogButtonBox::ActionRole);
    // The button is disabled when there is no environment check, and the click handler checks
    // again.
    btnSystemInformation->setEnabled(content_.Environment != nullptr);
    btnOk = buttons->addButton(Tr("Ok"), QDialogButtonBox::AcceptRole);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnSystemInformation, &QPushButton::clicked, this, [this] {
        if (content_.Environment)
            TfrmTextMessage::ShowInformation(*content_.Environment, this);
    });
    layout->addStretch(1);
    layout->addWidget(buttons);
    setMinimumWidth(460);
    btnOk->setFocus();
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgIcon && event->type() == QEvent::MouseButtonPress) {
        // Stopping first makes start() begin again at the first frame; returning true consumes the
        // press.
        animation_->stop();
        animation_->start();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::keyPressEvent(QKeyEvent* event)
{
    // F1 is taken here only when help is available; otherwise the dialog handles it as usual.
    if (event->key() == Qt::Key_F1 && content_.Help) {
        content_.Help->ShowHelpForAlias("Context_299");
        return;
    }
    QDialog::keyPressEvent(event);
}
