#pragma once
// The conversion of a catalog of the previous program generation as a run
// of the runner window: the conversion's work runs on a thread of its own
// while the window keeps answering; its lines go into the run's log as they
// come, between the convert family's start and end lines, and the window's
// Cancel (after "Do you want to cancel convert process?") stops the work
// between two units of it. What the work raises ends the run as failed,
// with the message in the log and in the runner's error box.
//
// The parameter "CatalogCode" names the catalog; the work itself (the
// conversion with its results) is the caller's.
#include "publishing/TolvexConvert.h"

#include <functional>
#include <memory>

class TConversionProgress;

class TOldCatalogConvert : public TTolvexConvert {
public:
    using TWork = std::function<void(TConversionProgress& progress)>;

    TOldCatalogConvert(std::vector<std::string>& params, TAbstractDBConnection& connection,
                       const TPublisherEnvironment& environment, TWork work);
    ~TOldCatalogConvert() override;

    void Execute() override;
    void Cancel() override;
    // While the runner asks whether to cancel, the work waits before its next unit.
    void SetHeld(bool held) override;
    // Whether the work is waiting, held, for the answer.
    bool WorkWaiting() const;

private:
    class TSharedProgress;
    TWork work_;
    std::unique_ptr<TSharedProgress> progress_;
};
