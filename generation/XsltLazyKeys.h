#pragma once
// The XSLT function key() computing, for a document, only the keys it is
// asked for.
//
// libxslt indexes a document by every xsl:key of the style sheet the first
// time key() is asked anything of it: each key is a walk of the whole
// document (its match pattern evaluated as "//pattern"). A page asks one or
// two keys of its document (the links of its body, the price schedules of
// a product) and one of the language resource, while the shipped style
// sheets define several: the walks of the keys no one asked were a tenth
// of a page's cost. This key() lets libxslt index only the key named,
// through libxslt's own path for one key, and records a key that matches no
// node of a document as an empty index, so that it is not looked for again.
// What key() returns is unchanged; template patterns that use key() still
// index every key, as libxslt does.
//
//   context = xsltNewTransformContext(sheet, document);
//   TXsltLazyKeys::Install(context);
//   xsltApplyStylesheetUser(sheet, document, ..., context);
typedef struct _xsltTransformContext xsltTransformContext;

class TXsltLazyKeys {
public:
    // Puts the function in place of libxslt's key() for Context's
    // transformation; nothing when the context is null.
    static void Install(xsltTransformContext* context);
};
