/*
 * Builds the three file names of one page of a task. The alternative file name comes from the
 * caller, or is read through the given connection before the shared services lock is taken. The
 * root's page-name service then makes all three names under that lock.
 */
#include "publishing/PublishPageNames.h"

#include "catalog/Catalog.h"
#include "catalog/Tolvex.h"
#include "publishing/PublishPageGenerator.h"

TPublishPageNames TPublishPageNames::Of(TTolvex& root, TSharedServicesLock& lock, const std::string& catalogCode,
                                        const TPublishPageTask& task, int pageNumber, const std::string& extension,
                                        TAbstractDBConnection& connection, const std::string* altFileName)
{
    // The alternative name is read through Connection (a worker's own) before the lock is taken.
    const std::string alt =
        altFileName ? *altFileName : root.Catalog().GetAltFileName(task.ItemId, &connection, catalogCode);
    TSharedServicesGuard guard(lock);
    std::string withIndex =
        root.GetPageFileNameWithExt(task.ItemId, task.ItemType, pageNumber, extension, true, nullptr);
    // With no alternative name, WithAltName repeats WithIndex, so a caller can use it without
    // checking for an empty name.
    std::string withAltName = alt.empty() ? withIndex
                                          : root.GetPageFileNameWithExt(task.ItemId, task.ItemType, pageNumber,
                                                                        extension, true, &connection, alt);
    return TPublishPageNames{
        std::move(withIndex),
        root.GetPageFileNameWithExt(task.ItemId, task.ItemType, pageNumber, extension, false, nullptr),
        std::move(withAltName)};
}
