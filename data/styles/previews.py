"""The style preview catalogs: the sample pages on which the style dialog
shows a style before a catalog has pages of its own (and first, while a new
catalog's first style is chosen).

Each catalog type that offers preview pages (previews.tsv) has a style
preview catalog "p#N" in its definition database, beside its style catalog
"t#N": a company, its languages and a small web tree with a home page, an
information page and a page of the type's own kind (a product, a member
catalog, a room, a restaurant), so that each tab of the dialog has a page to
show. data/catalogtypes/source/make_catalogtypes.py writes them, checked
like the definitions, as preview/catalog_<N>.xml beside this file.

Language-dependent values are written in English, the language the preview
catalog names as its own (item 601).
"""

import catalog_types as ct

LANG = "EN"

# The pages every preview catalog has; the type's own page lies below them.
HOME, SECTION, ABOUT, CONTACT, OWN_PAGE = 100001, 100002, 100003, 100004, 100011

BUSINESS, NETWORK, HOTELS, RESTAURANTS = (1, 12), (2,), (3, 5, 8), (7,)


def text(member, value):
    return ("String", member, value, LANG)


def html(member, value):
    return ("Text", member, value, LANG)


def page(item_id, item_type, parent, name, order, top_html="", extra_objects=()):
    """A page whose design text is written in the preview catalog's language."""
    objects = [ct.names(name), (2, []), (8, []), (9, []), (4, [html(1, top_html)] if top_html else [])]
    return ct.Item(item_id, item_type, parent, name, order=order, objects=objects + list(extra_objects))


def company(name, description, extra_objects=()):
    info = [text(1, name), ("Text", 2, description, LANG), ("String", 5, "12 Harbour Street"),
            ("String", 8, "Lakeside"), ("String", 10, "4020"), ("String", 13, "info@example.com"),
            ("String", 15, "+1 555 0100")]
    return ct.Item(2001, 2001, 9, "Company", dont_delete=True,
                   objects=[(3, info), ct.names("Company")] + list(extra_objects))


def base(catalog_type, company_item):
    return [
        ct.folder(1, 0, "Web Pages", 1),
        ct.folder(6, 0, "Languages", 6),
        ct.folder(8, 0, "Catalog Properties", 8),
        ct.folder(9, 0, "Catalog Information", 9),
        ct.Item(601, 601, 6, "Languages", dont_delete=True,
                objects=[ct.names("Languages"), (601, [("String", 1, LANG, "XXX", 0), ("String", 2, LANG)])]),
        ct.Item(604, 604, 9, "Catalog Information", dont_delete=True,
                objects=[(604, [("Number", 1, catalog_type)]), ct.names("Catalog Information")]),
        company_item,
    ]


ABOUT_TEXT = ("<h2>Who we are</h2><p>A family business since 1987: twelve people who know their trade and their "
              "customers by name.</p><h2>What we stand for</h2><ul><li>Honest advice</li><li>Fair prices</li>"
              "<li>Quick answers</li></ul><p>This is a sample page: it shows how the style presents your pages.</p>")


def business(catalog_type):
    items = base(catalog_type, company("Your Company", "Fine goods for home and garden, chosen with care."))
    items += [
        page(HOME, 4001, 1, "Home", 100000100,
             "<p>Welcome to our web site. Here you find our products and services.</p>"),
        page(SECTION, 4001, 1, "Products", 100000200, "<p>Our range, made to last.</p>"),
        page(ABOUT, 3001, 1, "About Us", 100000300, ABOUT_TEXT),
        page(CONTACT, 3003, 1, "Contact Us", 100000400),
        page(OWN_PAGE, 4002, SECTION, "Stoneware Cup", 100000500,
             extra_objects=[(4004, [("String", 1, "SC-200"), text(2, "Stoneware Cup"),
                                    text(3, "A hand-glazed cup of 250 ml, safe in the dishwasher.")])]),
    ]
    return items


def network(catalog_type):
    items = base(catalog_type, company("Your Network", "The catalogs of our members, published together."))
    items += [
        page(HOME, 5001, 1, "Home", 100000100, "<p>Welcome to our web site. Here you find the catalogs of our "
                                               "members.</p>"),
        page(ABOUT, 3001, 1, "About Us", 100000300, ABOUT_TEXT),
        page(CONTACT, 3003, 1, "Contact Us", 100000400),
        page(OWN_PAGE, 5002, HOME, "Lakeside Crafts", 100000500,
             "<p>Pottery, wood and textiles from the workshops around the lake.</p>"),
    ]
    return items


def hotels(catalog_type):
    hotel = (6001, [text(1, "Hotel Lakeside"), ("Text", 3, "On the shore, five minutes from the station.", LANG),
                    ("Number", 9, 24)])
    items = base(catalog_type, company("Hotel Lakeside", "A quiet house on the shore of the lake.", [hotel]))
    items += [
        page(HOME, ct.IT_HOME, 1, "Home", 100000100, "<p>Welcome to our web site. Here you find our hotel, its "
                                                     "rooms and rates.</p>"),
        page(SECTION, 6002, 1, "Rooms & Rates", 100000200),
        page(ABOUT, 3001, 1, "Location", 100000300, ABOUT_TEXT),
        page(CONTACT, 3003, 1, "Contact Us", 100000400),
        page(OWN_PAGE, 6003, SECTION, "Double Room with Lake View", 100000500,
             "<p>A bright room with a balcony over the water.</p>",
             extra_objects=[(6003, [("Text", 3, "Non-smoking; cots on request.", LANG), ("Number", 6, 8),
                                    ("Number", 7, 1)])]),
    ]
    return items


def restaurants(catalog_type):
    items = base(catalog_type, company("Your Restaurants", "Good food in the old town, every day of the week."))
    items += [
        page(HOME, ct.IT_HOME, 1, "Home", 100000100, "<p>Welcome to our web site. Here you find our "
                                                     "restaurants.</p>"),
        page(ABOUT, 3001, 1, "About Us", 100000300, ABOUT_TEXT),
        page(CONTACT, 3003, 1, "Contact Us", 100000400),
        page(OWN_PAGE, ct.IT_RESTAURANT, HOME, "The Old Mill", 100000500,
             "<p>Regional cooking in a mill of 1740, with a garden by the stream.</p>",
             extra_objects=[(6010, [text(1, "The Old Mill"), text(2, "Tuesday to Sunday, 11:30 to 22:00"),
                                    ("String", 10, "Lakeside"), ("String", 11, "3 Mill Lane")])]),
    ]
    return items


def preview_items(catalog_type):
    """The items of the style preview catalog of a catalog type; none for a
    type without preview pages."""
    for types, make in ((BUSINESS, business), (NETWORK, network), (HOTELS, hotels), (RESTAURANTS, restaurants)):
        if catalog_type in types:
            return make(catalog_type)
    return []
