/*
 * Holds the one current light-weight data access that TLWObject reaches through Current(), which
 * throws when none is set. SetCurrent returns the previous one so a caller can put it back.
 */
#include "storage/LWAbstractDataAccess.h"

#include "common/AsciiText.h"
#include "common/Exceptions.h"

TLWAbstractDataAccess* TLWAbstractDataAccess::SetCurrent(TLWAbstractDataAccess* dataAccess)
{
    TLWAbstractDataAccess* previous = current_;
    current_ = dataAccess;
    return previous;
}

TLWAbstractDataAccess& TLWAbstractDataAccess::Current()
{
    if (!current_)
        throw EDeveloperTolvexException("No light-weight data access is current");
    return *current_;
}

std::string TLWAbstractDataAccess::LowerCatalogCode() const
{
    return ascii_text::LowerCase(catalogCode_);
}
