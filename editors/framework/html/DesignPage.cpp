#include "editors/framework/html/DesignPage.h"

bool TDesignPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // The view's own loads (load, setHtml) come as typed addresses; frames
    // inside the page load what they show.
    if (!isMainFrame || type == NavigationTypeTyped)
        return true;
    return FollowLink && FollowLink(url);
}
