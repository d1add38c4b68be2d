#pragma once
// Classes, members, item types and items that the code finds by number. They
// are those of the shipped catalog description (data/catalogsxml); an id that
// one file alone uses is named beside that code. Root items and id ranges are
// in storage/IdRanges.h.

// ---- classes and their members ------------------------------------------------------

// Every item's name: string member 1 of the names class.
inline constexpr int kNamesClassId = 1;
inline constexpr int kItemNameMemberId = 1;

// The company information (CommonCompanyInfo).
inline constexpr int kCompanyClassId = 3;

// A price schedule (CommonPriceSchedule).
inline constexpr int kPriceScheduleClassId = 6;

// An image item's picture: binary member 6 of the image class.
inline constexpr int kImageClassId = 5;
// The class of a page's design: its top and bottom HTML.
inline constexpr const char* kCommonDesignClass = "CommonDesign";
inline constexpr int kImageDataMemberId = 6;

// Templates and styles.
inline constexpr int kMasterTemplateClass = 501;
inline constexpr int kBodyTemplateClass = 502;
inline constexpr int kCssDataClass = 504;  // a style sheet's text (CSSData)
inline constexpr int kVersionClass = 505;  // a style item's version
inline constexpr int kScriptClass = 506;   // a script's text (JavaScript)
inline constexpr int kStyleClassId = 510;  // a predefined style: its templates and the items it includes
inline constexpr int kTemplateFolderClass = 513;

// Catalog users: user name, password and role word.
inline constexpr int kUserClassId = 602;

// Catalog properties: items of this type under the properties root, the value
// in string member 1 of the class of the same number.
inline constexpr int kPropertyItemType = 603;
inline constexpr int kPropertyClassId = 603;
inline constexpr int kPropertyMemberId = 1;

// The catalog information (the catalog type in number member 1): item and class.
inline constexpr int kCatalogInfoClassId = 604;
inline constexpr int kCatalogInfoItemId = 604;

// ---- catalog properties -------------------------------------------------------------
// Items of kPropertyItemType under the properties root, whose id is the
// property number.

inline constexpr int kPropertyMainImageSize = 702;   // a picture's size on its page
inline constexpr int kPropertyLargeImageSize = 703;  // a picture's large (full-size) copy
inline constexpr int kPropertyLogoImageSize = 704;   // the company logo's size
inline constexpr int kPropertyThumbnailSize = 705;   // a picture's thumbnail size
inline constexpr int kPropertyDefaultCurrency = 706;  // the catalog's currency code
inline constexpr int kPropertyInitialised = 707;      // set once the catalog's first settings are made
inline constexpr int kPropertyHomePage = 708;
inline constexpr int kPropertyStartOnAbout = 709;
inline constexpr int kPropertyLocalFolder = 710;      // the folder of the last publishing to a folder
inline constexpr int kPropertyIndexFileName = 711;    // the index file of a publishing to a folder
inline constexpr int kPropertyFtpHost = 714;
inline constexpr int kPropertyFtpDirectory = 715;
inline constexpr int kPropertyFtpIndexFile = 716;
inline constexpr int kPropertyWebSiteUrl = 718;       // the address of the catalog's own web site
inline constexpr int kPropertyFtpPassword = 719;
inline constexpr int kPropertyFtpLoginName = 720;
inline constexpr int kPropertyImageExportFolder = 721;  // the folder pictures were last exported to
inline constexpr int kPropertyDefaultWeightUnit = 724;
inline constexpr int kPropertyDefaultDimensionsUnit = 725;
inline constexpr int kPropertyTemplateExportFolder = 729;  // the folder templates were last exported to
inline constexpr int kPropertyShoppingCart = 731;     // the shopping cart the pages link to
inline constexpr int kPropertyStoreOriginalSize = 732;  // pictures kept at their own size
inline constexpr int kPropertyDefinitionVersion = 733;
inline constexpr int kPropertyPayPalAccount = 734;     // the PayPal account the cart pays to

// ---- item types ---------------------------------------------------------------------

inline constexpr int kFolderItemType = 2;
inline constexpr int kImageItemType = 301;
inline constexpr int kHtmlPageType = 401;            // a page of HTML source
inline constexpr int kMasterTemplateType = 501;
inline constexpr int kBodyTemplateType = 502;
inline constexpr int kColorStyleSheetType = 504;
inline constexpr int kFontStyleSheetType = 505;
inline constexpr int kScriptItemType = 506;
inline constexpr int kUserItemType = 602;
inline constexpr int kCompanyItemType = 2001;
inline constexpr int kScheduleType = 2002;           // a price schedule
inline constexpr int kInfoPageType = 3001;           // an information page
inline constexpr int kStoryItemType = 3002;          // a story
inline constexpr int kProductLineType = 4001;        // a product line page
inline constexpr int kProductType = 4002;            // a product
inline constexpr int kMemberCatalogItemType = 5002;  // a member catalog of the network

// ---- items --------------------------------------------------------------------------

// The catalog's own company.
inline constexpr int kCompanyItemId = 2001;

// The first page of the web tree: the home page of a new catalog, and the
// home page while the catalog names none.
inline constexpr int kHomePageItemId = 100001;
// The predefined styles of a definition catalog are the children of this item.
inline constexpr int kStylesRootItemId = 510;
// The page under the home page that lists what the catalog offers: "Products",
// "Product Categories" or "Rooms & Rates", by catalog type.
inline constexpr int kMainListPageItemId = 100002;

// ---- catalog types ------------------------------------------------------------------

// A catalog-type definition opened as a catalog (File / Styles).
inline constexpr int kDefinitionCatalogType = 4;
// A hotel booking site.
inline constexpr int kHotelBookingCatalogType = 5;
// A member of a hotel association.
inline constexpr int kAssociationCatalogType = 8;
// A partner portal supplier: category pages, codes kept as typed, a shipping tab.
inline constexpr int kPartnerCatalogType = 12;
