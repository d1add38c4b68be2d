#pragma once
// What the editors' previews (the item's preview tab and the template
// preview) share of making a page: it is generated on the editor's
// connection with its unsaved values written inside a savepoint, which is
// rolled back after, so that the preview shows what Save would store; the
// pages go into the catalog's page cache and are named as the preview host
// reads them.
#include <functional>
#include <string>

class QObject;
class TItemEditingContext;
class TTransformer;

// Generates page PageNo of ItemId (of ItemType) in Lang for Role; Prepare
// sets what else the transformer needs (a submitted query, the templates
// tried) before it runs. True with the page's HTML in Text; false with the
// reason in Text: the transformer's error, the values that could not be
// written, an exception's message or, failing all, "The page could not be
// generated." (translated). Never raises: the reason is shown as the page.
bool GenerateWithUnsavedValues(TItemEditingContext& context, int itemId, int itemType, int pageNo,
                               const std::string& lang, const std::string& role,
                               const std::function<void(TTransformer&)>& prepare, std::string& text);

// The same, made off the window's thread: the unsaved values are written
// inside the savepoint as above and the rows written are recorded
// (TChangeRecorder) before the rollback; a worker writes them into a
// connection of its own and makes and transforms the page there, through a
// view of the catalog that shares nothing the window's thread changes
// (TPreviewWorkerCatalog). The page is the one the synchronous form makes,
// byte for byte. Where the worker cannot go (a page that needs the style
// catalog, the category database or the catalog's main connection, a
// catalog that is no SQLite file), the page document is made here and only
// the transformation on a pool thread. Done gets what the synchronous form
// returns, told by the window's event loop and only while Receiver (an
// object that the context outlives) is there: never before this returns;
// when Receiver goes first, the worker stops. Prepare is called on the
// worker: it holds what it uses by value. While a publishing run is open the
// page is made here as before (its page documents borrow the run's
// elements).
void GenerateWithUnsavedValuesLater(TItemEditingContext& context, int itemId, int itemType, int pageNo,
                                    const std::string& lang, const std::string& role,
                                    const std::function<void(TTransformer&)>& prepare, QObject& receiver,
                                    std::function<void(bool generated, const std::string& text)> done);

// Puts a page into the context's catalog's page cache.
std::function<void(int itemId, int pageNo, const std::string& html, const std::string& lang)> PreviewPagePutter(
    TItemEditingContext& context);

// The file name of the edited item's page PageNo ("index.html", "12-2.html").
// "index" only for the home page's first page: the preview host reads no
// page number after "index".
std::function<std::string(int pageNo)> PreviewPageFileName(TItemEditingContext& context);
