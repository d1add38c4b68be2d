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

# One write channel: the site's database writes, the business item writes
# and the dialog write channel are one class, TItemWrites.
s#editors/site/SiteDatabaseWrites\.h#editors/framework/ItemWrites.h#g
s#editors/business/ItemWrites\.h#editors/framework/ItemWrites.h#g
s#editors/framework/DialogWriteChannel\.h#editors/framework/ItemWrites.h#g
s#\bTSiteDatabaseWrites::Deferred\(#TItemWrites::Through(#g
s#\bTSiteDatabaseWrites\b#TItemWrites#g
s#\bTDialogWriteChannel\(([A-Za-z_][A-Za-z_0-9>*().-]*)\)\.CommitItems\(#TItemWrites::Through(\1).CommitItems(#g
s#\bTDialogWriteChannel\b#TItemWrites#g
s#\bwrites_\.Write\(#writes_.AtSave(#g

# One dialog loop: the item type dialogs and the loop that reopens a dialog
# until its answer is applied belong to the framework.
s#editors/business/ItemTypeDialog\.h#editors/framework/ItemTypeDialog.h#g

# The generic frames and views business and media build on leave
# editors/site: the tree data frame, the "Web Page" container, the HTML
# editors and views with the scripts they run, the preview's page generation.
s#editors/site/lists/(FrameTreeDataEditor|FrameTreeDataEditorModel|TreeDataModel|TreeDataView)\.h#editors/framework/lists/\1.h#g
s#editors/site/page/FrameWebPageContainer\.h#editors/framework/ui/FrameWebPageContainer.h#g
s#editors/site/html/(Design[A-Za-z]*|ElementProperties|FormView|Frame(Html|Sources)(Data)?Editor|HtmlChangeWatcher|HtmlEditorWidget|HtmlEventHandler|HtmlInsertion[A-Za-z]*|PageChannel|Source(EditorMode|TextEdit|sEditorWidget)|XmlSourceCheck|frmProperties)\.h#editors/framework/html/\1.h#g
s#editors/site/html/dialogs/DialogParams\.h#editors/framework/html/DialogParams.h#g
s#editors/site/WebScript\.h#editors/framework/html/WebScript.h#g
s#editors/site/preview/PreviewGeneration\.h#editors/framework/PreviewGeneration.h#g

# The framework registers only what it defines (RegisterFrameworkEditors);
# RegisterFrameworkClasses, which adds every area's editors, is at the top
# of editors/.
s#editors/framework/Registration\.h#editors/Registration.h#g
