#pragma once
// The controls of the auction listing options, shared by the catalog's
// "eBay Options" tab and a product's own listing settings: site, counter and
// duration lists (text shown, code carried), the four payment methods and
// the payment service account, which can be typed only while that service
// is ticked (the catalog's tab shows the stored account greyed while it is
// not; a product's shows it only with the service ticked). The account is
// read as typed. Changed() follows every user change. A product's own settings
// offer a fixed list of counters and durations and name the controls as the
// product's tab does; the catalog's tab offers the allowed values of the
// listing's members.
#include "editors/business/auction/AuctionOptions.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

class TAuctionOptionsBox : public QWidget {
    Q_OBJECT
public:
    enum class TKind { CatalogDefaults, Product };
    TAuctionOptionsBox(QWidget* parent, TKind kind);

    void Show(const TAuctionOptions& options);
    TAuctionOptions Read() const;
    // Locked: every control disabled (the catalog's defaults shown).
    void SetLocked(bool locked);
    QComboBox* Sites() const { return cbSite_; }
    QFormLayout* Form() const { return form_; }

signals:
    void Changed();

private:
    void UpdateEnabling();

    TKind kind_;
    bool locked_ = false;
    QFormLayout* form_ = nullptr;
    QComboBox* cbSite_ = nullptr;
    QComboBox* cbCounter_ = nullptr;
    QComboBox* cbDuration_ = nullptr;
    QCheckBox* chkAuctionPayment_ = nullptr;
    QCheckBox* chkPayPal_ = nullptr;
    QLabel* lblAccount_ = nullptr;
    QLineEdit* edtAccount_ = nullptr;
    QCheckBox* chkCashOnDelivery_ = nullptr;
    QCheckBox* chkPersonalChecks_ = nullptr;
};
