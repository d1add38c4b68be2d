# Gives C++ names that nothing stores names that say what they are.
# Re-apply to every tracked text file written against the old names
# (never to data/, whose names are stored, nor to these scripts, nor to
# docs/glossary.md, which lists the old names beside the new ones):
#   git ls-files -- ':!:data/' ':!:scripts/dev/*.sed' ':!:docs/glossary.md' |
#       xargs grep -lI '' | xargs sed -i -E -f scripts/dev/rename-names.sed
# The files themselves were renamed with git mv (old -> new):
#   common/CommonFunctionsDetail.h              -> common/AsciiText.h
#   editors/framework/TolvexControlClass.{h,cpp} -> editors/framework/ItemEditingContext.{h,cpp}
#   publishing/TolvexPublisher.{h,cpp}          -> publishing/LongOperation.{h,cpp}
#   tests/publishing/TolvexPublisherTest.cpp    -> tests/publishing/LongOperationTest.cpp
#   editors/site/page/FramePagePropetiesEditor{,Model}.{h,cpp}
#                                               -> editors/site/page/FramePagePropertiesEditor{,Model}.{h,cpp}
#   editors/business/products/FrameSimpliestProductProperties.{h,cpp}
#                                               -> editors/business/products/FrameSimplifiedProductProperties.{h,cpp}
# A file moved to another folder keeps the new name: the rules below do
# not depend on the folder. Every line is safe to apply twice. The plug-in
# names (left column of catalog/BuiltinPluginTable.cpp), class XML tags and
# every other stored name stay as they are.

# The ASCII text helpers (case, comparison without case, trimming,
# replacing, UTF-8 of a code point) are public, not a detail of one file.
s#\bCommonFunctionsDetail\.h\b#AsciiText.h#g
s#\bcommon_detail\b#ascii_text#g

# The editing context of one opened item.
s#\bTTolvexControlClass\b#TItemEditingContext#g
s#\bTolvexControlClass\b#ItemEditingContext#g

# The base of every long operation (publishing is only one of them).
s#\bTTolvexPublisher\b#TLongOperation#g
s#\bTolvexPublisher(Test|Catalog)?\b#LongOperation\1#g

# The hotel editors of the booking and association catalogs (plug-in
# names ZOZHotelEditor, ZOZRoomEditor, ZOZEditSeason, ZOZEditPrice).
s#\bTVBHHotelEditor\b#TBookingHotelEditor#g
s#\bTVBHRoomEditor\b#TBookingRoomEditor#g
s#\bTVBHEditSeasonEditor\b#TSeasonDialogEditor#g
s#\bTVBHEditPriceEditor\b#TSeasonPriceDialogEditor#g

# The partner portal supplier's profile row editors and category pages.
s#\bTBTCASupplierExportInfo\b#TSupplierExportInfoEditor#g
s#\bTBTCASupplierCertificate\b#TSupplierCertificateEditor#g
s#\bTBTCASupplierReferences\b#TSupplierReferencesEditor#g
s#\bTBTCA\b#TPartnerCategoryPages#g

# Misspelt class names (and the files named after them).
s#\bTPreddefinedStyleEditor\b#TPredefinedStyleEditor#g
s#\b(T?)FrameSimpliestProductProperties\b#\1FrameSimplifiedProductProperties#g
s#\b(T?)FramePagePropetiesEditor(Model)?\b#\1FramePagePropertiesEditor\2#g
