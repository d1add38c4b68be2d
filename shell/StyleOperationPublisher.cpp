/*
 * Adapts a style operation to a long operation. Execute hands the operation this object as its
 * run, and through it the operation reads the connection, writes log lines and checks for
 * cancellation. The operation's result becomes the run's success flag, and its texts are returned
 * as the run's texts.
 */
#include "shell/StyleOperationPublisher.h"

TStyleOperationPublisher::TStyleOperationPublisher(std::unique_ptr<TStyleOperation> operation,
                                                   std::vector<std::string>& params,
                                                   TAbstractDBConnection& connection,
                                                   const TPublisherEnvironment& environment)
    : TLongOperation(params, connection, environment), operation_(std::move(operation))
{
}

void TStyleOperationPublisher::Execute()
{
    success_ = operation_->Execute(*this);
}

std::string TStyleOperationPublisher::GetText(int kind) const
{
    return operation_->GetText(kind);
}
