# Moves the generic editing layer from editors/site into editors/framework.
# Re-apply to sources written against the old names:
#   git ls-files '*.h' '*.cpp' | xargs sed -i -E -f scripts/dev/layer-move.sed
# Every line is safe to apply twice.

# The model context and its frame filler.
s#editors/site/SiteModelContext\.h#editors/framework/ModelContext.h#g
s#editors/site/SiteFrameContext\.h#editors/framework/FrameContext.h#g
s#\bTSiteModelContext\b#TModelContext#g
s#\bSiteModelContextOf\b#ModelContextOf#g

# The tabbed editor and its registration.
s#editors/site/SiteTabsEditor\.h#editors/framework/TabsEditor.h#g
s#editors/site/SiteTabsRegistration\.h#editors/framework/TabsRegistration.h#g
s#\bTSiteTabsEditor\b#TTabsEditor#g
s#\bRegisterSiteTabs\b#RegisterTabs#g
