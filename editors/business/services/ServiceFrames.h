#pragma once
// The service editors' tabs whose controls each show one member
// (TFrameMemberForm):
//  - TFrameServiceProperties: name, identifier (a new service gets a
//    generated one of 32 hexadecimal digits), description, activity,
//    confirmation, package and catalog restrictions;
//  - TFrameTolvexServices: the price terms, the recurring ones enabled only
//    for a subscription and the period limits only when it ends (which
//    needs a maximum above 0); a note while the page would show no price or
//    a cost without its currency; a number of trial periods is never blank;
//  - TFrameServicesGroup: a service group's name and exclusivity.
#include "editors/business/FrameMemberForm.h"

class QLabel;
class QRadioButton;

class TFrameServiceProperties : public TFrameMemberForm {
public:
    explicit TFrameServiceProperties(TFrameSite& site);

    // A new identifier: 32 upper-case hexadecimal digits.
    static std::string NewGuid();
    // Refuses an empty identifier and one another service has.
    bool Save() override;
    // The refusal of an identifier for the service (translated); empty when it may be stored.
    static std::string CheckGuid(const TModelContext& context, const std::string& guid);

    // Outside the advanced version, a line saying which tabs it adds and how to turn it on.
    void InitControls() override;

protected:
    void AfterLoad() override;
    void FieldChanged(const std::string& control) override;

private:
    QLabel* lblNameNote_ = nullptr;  // what the site shows for a service without a name
};

class TFrameTolvexServices : public TFrameMemberForm {
public:
    explicit TFrameTolvexServices(TFrameSite& site);
    // "One Time Service" or "Subscribtion/Recurring Service" in place of the member's check box.
    void InitControls() override;
    // Refuses a subscription said to end whose "Maximum periods" is blank or 0:
    // it would be stored as one that does not end.
    bool Save() override;
    // That refusal (translated) for the end box ticked or not and the maximum as typed; empty when it may be stored.
    static std::string EndRefusal(bool ends, const std::string& maxPeriods);

protected:
    void AfterLoad() override;
    void FieldChanged(const std::string& control) override;

private:
    void UpdateEnabling();
    void KindChosen(bool oneTime);
    // The note under the cost and currency (a cost of 0, no currency).
    void ShowPriceNote();

    QLabel* lblPriceNote_ = nullptr;

    QRadioButton* rbOneTime_ = nullptr;
    QRadioButton* rbRecurring_ = nullptr;
};

class TFrameServicesGroup : public TFrameMemberForm {
public:
    explicit TFrameServicesGroup(TFrameSite& site);
};

// The initial state of an ordered service: statuses, kind, expiry, quantity.
class TFrameInitService : public TFrameMemberForm {
public:
    explicit TFrameInitService(TFrameSite& site);
};
