/*
 * Converts the catalog's default auction options to and from catalog properties and checks them.
 * Read turns a flag property into true only when it holds exactly "yes", and Write puts back "yes"
 * or an empty string, so reading after writing gives the same flags. Problems gathers what blocks
 * the options tab's save, DefaultsWarnings what a product listing reports about incomplete
 * defaults, and Choices gives the allowed codes of a listing member.
 */
#include "editors/business/auction/AuctionOptions.h"

#include "common/CommonFunctions.h"
#include "editors/framework/ItemWrites.h"

namespace {

// Empty rather than "no" marks an unaccepted method; Read treats any text other than "yes" as
// false.
const char* YesOrEmpty(bool accepted)
{
    return accepted ? "yes" : "";
}

}  // namespace

TAuctionOptions TAuctionOptions::Read(const TItemWrites& writes)
{
    TAuctionOptions options;
    options.Duration = writes.GetCatalogOption(kDuration);
    options.Site = writes.GetCatalogOption(kSite);
    options.Counter = writes.GetCatalogOption(kCounter);
    options.Account = writes.GetCatalogOption(kAccount);
    options.AuctionPayment = writes.GetCatalogOption(kAuctionPayment) == "yes";
    options.PayPal = writes.GetCatalogOption(kPayPal) == "yes";
    options.CashOnDelivery = writes.GetCatalogOption(kCashOnDelivery) == "yes";
    options.PersonalChecks = writes.GetCatalogOption(kPersonalChecks) == "yes";
    return options;
}

void TAuctionOptions::Write(const TItemWrites& writes) const
{
    writes.SetCatalogOption(kDuration, Duration);
    writes.SetCatalogOption(kSite, Site);
    writes.SetCatalogOption(kCounter, Counter);
    // With the payment service unticked the account property is cleared, so an account typed and
    // then abandoned is not stored.
    writes.SetCatalogOption(kAccount, PayPal ? Account : std::string());
    writes.SetCatalogOption(kAuctionPayment, YesOrEmpty(AuctionPayment));
    writes.SetCatalogOption(kPayPal, YesOrEmpty(PayPal));
    writes.SetCatalogOption(kCashOnDelivery, YesOrEmpty(CashOnDelivery));
    writes.SetCatalogOption(kPersonalChecks, YesOrEmpty(PersonalChecks));
}

std::vector<std::string> TAuctionOptions::Problems() const
{
    std::vector<std::string> problems;
    if (!AnyPayment())
        problems.push_back("At least one payment method should be choosen");
    // The empty check comes first, so an empty account gives one message and not the
    // invalid-address one as well; with the service unticked the account is not checked at all.
    if (PayPal && Account.empty())
        problems.push_back("PayPal account email should be entered");
    else if (PayPal && !TCommonFunctions::IsValidEmail(Account))
        problems.push_back("Invalid PayPal account email address");
    return problems;
}

std::vector<std::string> TAuctionOptions::DefaultsWarnings(const std::string& companyCountry) const
{
    std::vector<std::string> lines;
    if (companyCountry.empty())
        lines.push_back("Country must be specified in Company Info");
    // Own counts the lines that are not about the catalog defaults (the country line), so the
    // closing hint is added only when some default is missing: a missing country alone gives just
    // one line.
    const std::size_t own = lines.size();
    if (Counter.empty())
        lines.push_back("eBay Default Counter must be specified");
    if (Site.empty())
        lines.push_back("eBay Default Site must be specified");
    if (Duration.empty())
        lines.push_back("eBay Default Duration must be specified");
    if (PayPal && Account.empty())
        lines.push_back("PayPal Account e-mail address must be specified for eBay PayPal payment");
    if (!AnyPayment())
        lines.push_back("At least one of eBay default payment methods should be selected");
    if (lines.size() > own)
        lines.push_back("You can change eBay default settings at \"Catalog\" -> \"Catalog Options\" -> \"eBay Options\"");
    return lines;
}

std::vector<TMemberField::TChoice> TAuctionOptions::Choices(const std::string& member)
{
    return CodeTextChoices(MemberListValues("eBayPrice", member, "XXX"));
}
