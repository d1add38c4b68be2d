#pragma once
// The base of every converter of previous-generation catalogs: the long-operation base with the run's
// standard texts worded for its family.
#include "publishing/LongOperation.h"

class TTolvexConvert : public TLongOperation {
public:
    using TLongOperation::TLongOperation;

    std::string GetText(int kind) const override;
};
