#pragma once
// The base of every importer: the long-operation base with the run's
// standard texts worded for its family.
#include "publishing/LongOperation.h"

class TTolvexImport : public TLongOperation {
public:
    using TLongOperation::TLongOperation;

    std::string GetText(int kind) const override;
};
