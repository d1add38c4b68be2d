#pragma once
// The properties panel's grid: "Property Name" and "Value" of the selected
// element's attributes, one row each, the value editable where the panel's
// model allows. Each column takes half of the grid's width less 4; a row is
// as high as the text "H" plus 4.
#include "editors/media/templates/visual/TemplateElementProperties.h"

#include <QTableWidget>

class TTemplatePropertyGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TTemplatePropertyGrid(QWidget* parent = nullptr);

    // Shows the model's rows.
    void Show(const TTemplateElementProperties& properties);

signals:
    // The user typed Value into row Row.
    void ValueEdited(int row, const QString& value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitColumns();

    // Set while the grid is filled, so that filling is no edit.
    bool filling_ = false;
};
