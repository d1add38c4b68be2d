#pragma once
// The edits of a product's shipping data, for the advanced "Product Info"
// tab (outside catalog type 12) and the "Shipping" tab (type 12): capacity,
// preparation time, storage location, tax class and the introduction date,
// which shows "Unknown" until the user picks or types one; a key the date
// cannot take is refused with a note at the field.
#include <QObject>

#include <functional>

class QDate;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;
class TProductShippingModel;

class TProductShippingControls : public QObject {
public:
    // SupplierCatalog: catalog type 12 (numeric entry, "Monthly Production Container").
    TProductShippingControls(QWidget& frame, bool supplierCatalog);

    void AddRows(QFormLayout& form);
    void Load(const TProductShippingModel& model);
    void Read(TProductShippingModel& model) const;
    std::function<void()> Changed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Edited();
    // A key typed into the date: true when it is taken here (see the .cpp).
    bool DateKey(const QString& text);
    // Shows Date in the picker, also when the user emptied its text.
    void ShowDate(const QDate& date);
    // A character the date did not take: a note at the field says so.
    void RefuseDateKey(const QString& typed);

    QWidget& frame_;
    bool supplierCatalog_;
    QLineEdit* edtMonthlyCapacity_;
    QLineEdit* edtPreparationTimeToShip_;
    QLineEdit* edtStorageLocation_;
    QLineEdit* edtTaxClass_;
    QDateEdit* dtpDateIntroduced_;
    bool dateSet_ = false;
    int typedInSection_ = 0;  // the date's part the last letter or digit went to (0: none)
    bool loading_ = false;
};
