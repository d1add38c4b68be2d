#include "editors/business/products/ProductShippingControls.h"

#include "common/MemberTypes.h"
#include "editors/business/products/ProductShippingModel.h"
#include "gui/FieldInput.h"
#include "gui/UiText.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <tuple>

using UiText::Q;
using UiText::S;

namespace {

// Day numbers count from 1899-12-30; the picker's first day stands for "unknown".
const QDate kDayZero(1899, 12, 30);
const QDate kUnknown(1900, 1, 1);

}  // namespace

TProductShippingControls::TProductShippingControls(QWidget& frame, bool supplierCatalog)
    : QObject(&frame), frame_(frame), supplierCatalog_(supplierCatalog)
{
    auto line = [&](const char* name, bool numeric) {
        auto* edit = new QLineEdit(&frame);
        edit->setObjectName(name);
        TFieldInput::Limit(*edit, kMaxShortTextLength);
        if (numeric) {
            TFieldInput::Characters(*edit, QRegularExpression("[0-9]*[.,]?[0-9]*"),
                                    tr("a number of digits with one decimal comma or point"));
            edit->setMaximumWidth(160);
        }
        connect(edit, &QLineEdit::textEdited, this, [this] { Edited(); });
        return edit;
    };
    edtMonthlyCapacity_ = line("edtMonthlyCapacity", supplierCatalog);
    edtPreparationTimeToShip_ = line("edtPreparationTimeToShip", supplierCatalog);
    edtStorageLocation_ = line("edtStorageLocation", false);
    edtTaxClass_ = line("edtTaxClass", false);
    dtpDateIntroduced_ = new QDateEdit(&frame);
    dtpDateIntroduced_->setObjectName("dtpDateIntroduced");
    dtpDateIntroduced_->setDisplayFormat("dd/MMM/yyyy");
    dtpDateIntroduced_->setMinimumDate(kUnknown);
    dtpDateIntroduced_->setSpecialValueText(tr("Unknown"));
    dtpDateIntroduced_->setCalendarPopup(true);
    dtpDateIntroduced_->calendarWidget()->installEventFilter(this);
    dtpDateIntroduced_->installEventFilter(this);
    dtpDateIntroduced_->setMaximumWidth(200);
    connect(dtpDateIntroduced_, &QDateEdit::dateChanged, this, [this](const QDate&) {
        if (loading_)
            return;
        // Any change the user makes is written, "Unknown" (emptied) as 0.
        dateSet_ = true;
        Edited();
    });
}

bool TProductShippingControls::eventFilter(QObject* watched, QEvent* event)
{
    // A date the user emptied is unknown, not the date it showed before,
    // which the picker puts back as it loses the focus or is hidden (another
    // tab shown): it is made unknown before.
    if ((event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) && watched == dtpDateIntroduced_ &&
        dtpDateIntroduced_->text().isEmpty())
        dtpDateIntroduced_->setDate(kUnknown);
    if (event->type() == QEvent::KeyPress && watched == dtpDateIntroduced_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Emptying the date is a change too (written as unknown), which the
        // picker does not tell: the key is handed to it here and its text
        // looked at. The emptied date shows "Unknown" at once, as it is saved.
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            static_cast<QObject*>(dtpDateIntroduced_)->event(event);
            if (dtpDateIntroduced_->text().isEmpty()) {
                ShowDate(kUnknown);
                dateSet_ = true;
                Edited();
            }
            return true;
        }
        const bool printable = key->text().size() == 1 && key->text().front().isPrint();
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (DateKey(key->text()))
                return true;
            if (printable && dtpDateIntroduced_->date() == kUnknown) {
                // Over "Unknown" only a digit starts a date (DateKey); the
                // picker would add anything else to the word and drop it later.
                RefuseDateKey(key->text());
                return true;
            }
            if (printable) {
                // The picker drops a character it cannot take without a sign:
                // the key is handed to it here, and a key that changed nothing
                // (the text, the part or the cursor) gets a note at the field.
                auto* line = dtpDateIntroduced_->findChild<QLineEdit*>();
                const auto state = [&] {
                    return std::make_tuple(dtpDateIntroduced_->text(), dtpDateIntroduced_->currentSection(),
                                           line ? line->cursorPosition() : 0, line ? line->selectedText() : QString());
                };
                const auto before = state();
                static_cast<QObject*>(dtpDateIntroduced_)->event(event);
                if (state() == before)
                    RefuseDateKey(key->text());
                return true;
            }
        }
    }
    // An unknown date opens the calendar at today's month, not at the
    // picker's first day, which only stands for "unknown".
    if (event->type() == QEvent::Show && watched == dtpDateIntroduced_->calendarWidget() &&
        dtpDateIntroduced_->date() == kUnknown) {
        const QDate today = QDate::currentDate();
        dtpDateIntroduced_->calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QObject::eventFilter(watched, event);
}

// A date is typed as it is shown ("14/Mar/2027"). Over "Unknown", or over a
// date the user emptied, the picker takes no key at all: a digit first puts
// a date there (today's, or the one emptied) with its day selected, so that
// the digits typed make the day. The picker moves to the next part by itself
// once a part is whole; the separator the user types after it then only
// confirms that move, instead of skipping the month.
bool TProductShippingControls::DateKey(const QString& text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text.front();
    if (c.isLetterOrNumber()) {
        if (c.isDigit() && (dtpDateIntroduced_->date() == kUnknown || dtpDateIntroduced_->text().isEmpty())) {
            const QDate shown = dtpDateIntroduced_->date() == kUnknown ? QDate::currentDate() : dtpDateIntroduced_->date();
            ShowDate(shown);
            dtpDateIntroduced_->setSelectedSection(QDateTimeEdit::DaySection);
        }
        typedInSection_ = dtpDateIntroduced_->currentSection();
        return false;
    }
    const bool movedByItself = typedInSection_ != 0 && !c.isSpace() &&
                               dtpDateIntroduced_->currentSection() != typedInSection_;
    typedInSection_ = 0;
    return movedByItself;
}

void TProductShippingControls::ShowDate(const QDate& date)
{
    // Set through another day: a field the user emptied shows the date again
    // even when it is the date the picker holds.
    dtpDateIntroduced_->setDate(date.addDays(1));
    dtpDateIntroduced_->setDate(date);
}

void TProductShippingControls::RefuseDateKey(const QString& typed)
{
    const QString note = tr("\"%1\" takes a date typed as dd/MMM/yyyy (digits, the month's letters and \"/\"): "
                            "\"%2\" was not taken.")
                             .arg(tr("Date Introduced"), typed);
    TFieldInput::ShowNoteAt(*dtpDateIntroduced_, note);
}

void TProductShippingControls::Edited()
{
    if (!loading_ && Changed)
        Changed();
}

void TProductShippingControls::AddRows(QFormLayout& form)
{
    const std::pair<QString, QWidget*> rows[] = {
        {supplierCatalog_ ? tr("Monthly Production Container:") : tr("Monthly Production &Capacity:"),
         edtMonthlyCapacity_},
        {tr("Preparation &Time to Ship (days):"), edtPreparationTimeToShip_},
        {tr("&Storage Location:"), edtStorageLocation_},
        {tr("Ta&x Class:"), edtTaxClass_},
        {tr("Date &Introduced:"), dtpDateIntroduced_},
    };
    for (const auto& [caption, widget] : rows) {
        auto* label = new QLabel(caption, &frame_);
        label->setBuddy(widget);
        form.addRow(label, widget);
    }
}

void TProductShippingControls::Load(const TProductShippingModel& model)
{
    loading_ = true;
    edtMonthlyCapacity_->setText(Q(model.Value("MonthlyCapacity")));
    edtPreparationTimeToShip_->setText(Q(model.Value("PreparationTimeToShip")));
    edtStorageLocation_->setText(Q(model.Value("StorageLocation")));
    edtTaxClass_->setText(Q(model.Value("TaxClass")));
    const double days = model.DateIntroduced();
    dtpDateIntroduced_->setDate(days >= 1 ? kDayZero.addDays(static_cast<qint64>(days)) : kUnknown);
    dateSet_ = false;
    loading_ = false;
}

void TProductShippingControls::Read(TProductShippingModel& model) const
{
    model.SetValue("MonthlyCapacity", S(edtMonthlyCapacity_->text()));
    model.SetValue("PreparationTimeToShip", S(edtPreparationTimeToShip_->text()));
    model.SetValue("StorageLocation", S(edtStorageLocation_->text()));
    model.SetValue("TaxClass", S(edtTaxClass_->text()));
    const QDate date = dtpDateIntroduced_->text().isEmpty() ? kUnknown : dtpDateIntroduced_->date();
    if (dateSet_)
        model.SetDateIntroduced(date == kUnknown ? 0.0 : static_cast<double>(kDayZero.daysTo(date)));
}
