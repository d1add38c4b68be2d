#pragma once
// Documents that the generated style sheets read with document() (the
// language resource "EN.xml" and the like), parsed once and lent to every
// transformation that reads them, instead of parsed from the work folder
// again for every page.
//
// A transformation context looks for a document it is asked to read among
// the documents it already holds, by address, before it parses the file;
// a lent document is put there, marked as one the context must not free.
// The lender parses the file's text as libxslt's own loader would, and
// parses again when the text changes. A style sheet that strips blank text
// strips it from the documents it reads, so such a transformation is lent
// nothing and reads the file itself.
//
// The indexes the style sheet's keys built over a lent document (the
// language resource's texts by id, asked on every page) are taken back from
// the context before it is freed and lent again with the document to the
// next transformation whose sheet defines the same keys, instead of built
// again for every page.
//
// Made and used by one thread (each publishing worker has its own).
//
//   TXsltLentDocuments lent;
//   context = xsltNewTransformContext(sheet, page);
//   lent.Lend(context, workDir + "/out.xsl", "EN.xml", textOfEnXml);
//   ... the transformation ...
//   lent.TakeBack(context);
//   xsltFreeTransformContext(context);
#include <map>
#include <string>
#include <vector>

typedef struct _xmlDoc xmlDoc;
typedef struct _xsltDocument xsltDocument;
typedef struct _xsltTransformContext xsltTransformContext;

class TXsltLentDocuments {
public:
    TXsltLentDocuments() = default;
    ~TXsltLentDocuments();
    TXsltLentDocuments(const TXsltLentDocuments&) = delete;
    TXsltLentDocuments& operator=(const TXsltLentDocuments&) = delete;

    // Lends Context the document that document(Reference) reads in the style
    // sheet at SheetUrl, parsed from Text; nothing when the text does not
    // parse (the transformation then reads the file and reports it).
    void Lend(xsltTransformContext* context, const std::string& sheetUrl, const std::string& reference,
              const std::string& text);
    // Takes back the key indexes built over the documents lent to Context,
    // which is about to be freed; without it, or when the transformation
    // stopped with an error, the context frees them.
    void TakeBack(xsltTransformContext* context);

private:
    struct TEntry {
        std::string text;
        xmlDoc* document = nullptr;
        // The key indexes over the document (libxslt's list of key tables)
        // while no context holds them, how many key definitions they stand
        // for, and the definitions of the sheet that built them.
        void* keys = nullptr;
        int keysComputed = 0;
        std::string keyDefinitions;
    };
    struct TLent {
        xsltTransformContext* context;
        xsltDocument* document;
        TEntry* entry;
        std::string keyDefinitions;
    };
    static void FreeKeys(TEntry& entry);
    std::map<std::string, TEntry> documents_;
    std::vector<TLent> lent_;
};
