/*
 * Builds one edit per requested product-specs member on a frame, fills it from a
 * TProductSpecsModel and reads it back. Unit members get a combo box listing the references'
 * units; every other member gets a length-limited line edit. Both kinds report user changes
 * through Changed. AddRows places the rows in a form, Load fills them, and Read copies them back
 * into a model.
 */
#include "editors/business/products/ProductSpecsControls.h"
#include "gui/FieldInput.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/MemberTypes.h"
#include "editors/business/products/ProductSpecsModel.h"
#include "gui/UiText.h"
#include "storage/References.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

using UiText::Q;
using UiText::S;

namespace {

// The two sides of a "name=value" line.
std::pair<std::string, std::string> SplitLine(const std::string& line)
{
    // Splits at the first '=', so "cm=Centimetre" gives id "cm" and name "Centimetre"; a line
    // without '=' uses the whole line as both.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return {line, line};
    return {line.substr(0, equals), line.substr(equals + 1)};
}

}  // namespace

TProductSpecsControls::TProductSpecsControls(QWidget& frame, std::vector<std::string> members, bool numericEntry)
    : QObject(&frame), frame_(frame)
{
    for (const std::string& member : members) {
        TControl control{member};
        if (member == "DimensionsUnit" || member == "WeightUnit") {
            control.Units = new QComboBox(&frame);
            // Dimension units and weight units come from different reference lists; without a
            // RootObject the list is empty and only the blank entry exists.
            const std::vector<std::string>& units = member == "DimensionsUnit" && RootObject
                                                        ? RootObject->References().GetDimensionUnits()
                                                        : RootObject ? RootObject->References().GetWeightUnits()
                                                                     : std::vector<std::string>{};
            control.Units->setMaximumWidth(260);
            // The first entry is blank with empty data, so an empty unit selects index 0.
            control.Units->addItem(QString(), QString());
            for (const std::string& line : units) {
                const auto [id, name] = SplitLine(line);
                control.Units->addItem(Q(name), Q(id));
            }
            // Load's setCurrentIndex can emit currentIndexChanged too; loading_ keeps such
            // programmatic changes from being reported as user edits.
            connect(control.Units, &QComboBox::currentIndexChanged, this, [this] {
                if (!loading_ && Changed)
                    Changed();
            });
        } else {
            control.Line = new QLineEdit(&frame);
            TFieldInput::Limit(*control.Line, kMaxShortTextLength);
            if (TProductSpecsModel::IsMeasure(member))
                control.Line->setMaximumWidth(160);
            // The pattern takes digits with at most one comma or point, such as "12,5", "7." or an
            // empty box.
            if (numericEntry && TProductSpecsModel::IsMeasure(member))
                TFieldInput::Characters(*control.Line, QRegularExpression("[0-9]*[.,]?[0-9]*"),
                                        tr("a number of digits with one decimal comma or point"));
            connect(control.Line, &QLineEdit::textEdited, this, [this] {
                if (!loading_ && Changed)
                    Changed();
            });
        }
        QWidget* widget = control.Line ? static_cast<QWidget*>(control.Line) : control.Units;
        // Combo and line edit alike are named "edt" plus the member, e.g. "edtWeight".
        widget->setObjectName(Q("edt" + member));
        controls_.push_back(control);
    }
}

QString TProductSpecsControls::Caption(const std::string& member)
{
    static const std::pair<const char*, const char*> captions[] = {
        {"Length", "&Length:"},
        {"Width", "&Width:"},
        {"Height", "&Height:"},
        {"Diameter", "D&iameter:"},
        {"DimensionsUnit", "Dimensions &Unit:"},
        {"Weight", "W&eight:"},
        {"WeightUnit", "Weight U&nit:"},
        {"Material", "&Material:"},
        {"PackingDetails", "&Packing Details:"},
        {"Keywords", "&Keywords:"},
        {"Comments", "Internal N&otes:"},
    };
    // A member without a listed caption shows its own name plus a colon, untranslated; the '&' in
    // listed captions marks the keyboard shortcut.
    for (const auto& [name, caption] : captions)
        if (member == name)
            return QObject::tr(caption);
    return Q(member) + ":";
}

void TProductSpecsControls::AddRows(QFormLayout& form)
{
    for (const TControl& control : controls_) {
        QWidget* widget = control.Line ? static_cast<QWidget*>(control.Line) : control.Units;
        auto* label = new QLabel(Caption(control.Member), &frame_);
        // The buddy lets the label's shortcut move focus to the edit.
        label->setBuddy(widget);
        form.addRow(label, widget);
    }
}

void TProductSpecsControls::Load(const TProductSpecsModel& model)
{
    loading_ = true;
    for (const TControl& control : controls_) {
        const QString value = Q(model.Value(control.Member));
        // For a combo, findData looks up the unit id; an id not in the list gives -1, which falls
        // back to the blank entry.
        if (control.Line)
            control.Line->setText(value);
        else
            control.Units->setCurrentIndex(std::max(0, control.Units->findData(value)));
    }
    loading_ = false;
}

QWidget* TProductSpecsControls::ControlOf(const std::string& member) const
{
    // The first control holding the member is returned.
    for (const TControl& control : controls_)
        if (control.Member == member)
            return control.Line ? static_cast<QWidget*>(control.Line) : control.Units;
    return nullptr;
}

void TProductSpecsControls::Read(TProductSpecsModel& model) const
{
    // A combo gives back the unit id kept as item data, not the name it shows.
    for (const TControl& control : controls_)
        model.SetValue(control.Member, control.Line ? S(control.Line->text())
                                                    : S(control.Units->currentData().toString()));
}
