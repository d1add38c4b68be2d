"""The names and texts of the first pages a new catalog is given, in the
languages of the visitors' texts (data/catalogsxml/source/
visitor_languages.py).

A first page keeps its English name and text under "XXX", which every
language falls back to, and holds them in each of those languages beside
it: a catalog whose language is one of them (chosen in the initial
settings, or added later) publishes its first pages in that language. The
home page is named with the word the templates use for the home page in the
first link of the breadcrumb trail, so that a page says "home" one way.
"""

# English: DE, FR, ES, IT, NL, PT, SV, DA, FI, PL, CS, RU.
PAGE_NAMES = {
    "Home": ("Startseite", "Accueil", "Inicio", "Home", "Home", "Início", "Startsida", "Forside", "Etusivu",
             "Strona główna", "Úvod", "Главная"),
    "Products": ("Produkte", "Produits", "Productos", "Prodotti", "Producten", "Produtos", "Produkter",
                 "Produkter", "Tuotteet", "Produkty", "Produkty", "Продукция"),
    "About Us": ("Über uns", "À propos", "Quiénes somos", "Chi siamo", "Over ons", "Sobre nós", "Om oss", "Om os",
                 "Meistä", "O nas", "O nás", "О нас"),
    "Contact Us": ("Kontakt", "Contact", "Contacto", "Contatti", "Contact", "Contacto", "Kontakt", "Kontakt",
                   "Yhteystiedot", "Kontakt", "Kontakt", "Контакты"),
    "Rooms & Rates": ("Zimmer & Preise", "Chambres et tarifs", "Habitaciones y tarifas", "Camere e tariffe",
                      "Kamers en prijzen", "Quartos e preços", "Rum och priser", "Værelser og priser",
                      "Huoneet ja hinnat", "Pokoje i ceny", "Pokoje a ceny", "Номера и цены"),
    "Location": ("Lage", "Situation", "Ubicación", "Posizione", "Ligging", "Localização", "Läge", "Beliggenhed",
                 "Sijainti", "Lokalizacja", "Poloha", "Расположение"),
    "Product Categories": ("Produktkategorien", "Catégories de produits", "Categorías de productos",
                           "Categorie di prodotti", "Productcategorieën", "Categorias de produtos",
                           "Produktkategorier", "Produktkategorier", "Tuoteryhmät", "Kategorie produktów",
                           "Kategorie produktů", "Категории продукции"),
    "Company Profile": ("Unternehmensprofil", "Profil de l'entreprise", "Perfil de la empresa", "Profilo aziendale",
                        "Bedrijfsprofiel", "Perfil da empresa", "Företagsprofil", "Virksomhedsprofil",
                        "Yritysprofiili", "Profil firmy", "Profil společnosti", "Профиль компании"),
}

# The home page's welcome, by what the site holds ("Welcome to our web site.
# Here you find <what>.").
WELCOMES = {
    "our products and services": (
        "Willkommen auf unserer Website. Hier finden Sie unsere Produkte und Dienstleistungen.",
        "Bienvenue sur notre site. Vous y trouverez nos produits et nos services.",
        "Bienvenido a nuestro sitio web. Aquí encontrará nuestros productos y servicios.",
        "Benvenuti nel nostro sito. Qui trovate i nostri prodotti e servizi.",
        "Welkom op onze website. Hier vindt u onze producten en diensten.",
        "Bem-vindo ao nosso site. Aqui encontra os nossos produtos e serviços.",
        "Välkommen till vår webbplats. Här hittar du våra produkter och tjänster.",
        "Velkommen til vores hjemmeside. Her finder du vores produkter og tjenester.",
        "Tervetuloa verkkosivuillemme. Täältä löydät tuotteemme ja palvelumme.",
        "Witamy na naszej stronie. Znajdą tu Państwo nasze produkty i usługi.",
        "Vítejte na našich webových stránkách. Najdete zde naše produkty a služby.",
        "Добро пожаловать на наш сайт. Здесь вы найдёте наши товары и услуги."),
    "the catalogs of our members": (
        "Willkommen auf unserer Website. Hier finden Sie die Kataloge unserer Mitglieder.",
        "Bienvenue sur notre site. Vous y trouverez les catalogues de nos membres.",
        "Bienvenido a nuestro sitio web. Aquí encontrará los catálogos de nuestros miembros.",
        "Benvenuti nel nostro sito. Qui trovate i cataloghi dei nostri membri.",
        "Welkom op onze website. Hier vindt u de catalogi van onze leden.",
        "Bem-vindo ao nosso site. Aqui encontra os catálogos dos nossos membros.",
        "Välkommen till vår webbplats. Här hittar du våra medlemmars kataloger.",
        "Velkommen til vores hjemmeside. Her finder du vores medlemmers kataloger.",
        "Tervetuloa verkkosivuillemme. Täältä löydät jäsentemme luettelot.",
        "Witamy na naszej stronie. Znajdą tu Państwo katalogi naszych członków.",
        "Vítejte na našich webových stránkách. Najdete zde katalogy našich členů.",
        "Добро пожаловать на наш сайт. Здесь вы найдёте каталоги наших участников."),
    "our hotel, its rooms and rates": (
        "Willkommen auf unserer Website. Hier finden Sie unser Hotel, seine Zimmer und Preise.",
        "Bienvenue sur notre site. Vous y trouverez notre hôtel, ses chambres et ses tarifs.",
        "Bienvenido a nuestro sitio web. Aquí encontrará nuestro hotel, sus habitaciones y sus tarifas.",
        "Benvenuti nel nostro sito. Qui trovate il nostro hotel, le sue camere e le tariffe.",
        "Welkom op onze website. Hier vindt u ons hotel, de kamers en de prijzen.",
        "Bem-vindo ao nosso site. Aqui encontra o nosso hotel, os seus quartos e preços.",
        "Välkommen till vår webbplats. Här hittar du vårt hotell, dess rum och priser.",
        "Velkommen til vores hjemmeside. Her finder du vores hotel, dets værelser og priser.",
        "Tervetuloa verkkosivuillemme. Täältä löydät hotellimme, sen huoneet ja hinnat.",
        "Witamy na naszej stronie. Znajdą tu Państwo nasz hotel, jego pokoje i ceny.",
        "Vítejte na našich webových stránkách. Najdete zde náš hotel, jeho pokoje a ceny.",
        "Добро пожаловать на наш сайт. Здесь вы найдёте наш отель, его номера и цены."),
    "our restaurants": (
        "Willkommen auf unserer Website. Hier finden Sie unsere Restaurants.",
        "Bienvenue sur notre site. Vous y trouverez nos restaurants.",
        "Bienvenido a nuestro sitio web. Aquí encontrará nuestros restaurantes.",
        "Benvenuti nel nostro sito. Qui trovate i nostri ristoranti.",
        "Welkom op onze website. Hier vindt u onze restaurants.",
        "Bem-vindo ao nosso site. Aqui encontra os nossos restaurantes.",
        "Välkommen till vår webbplats. Här hittar du våra restauranger.",
        "Velkommen til vores hjemmeside. Her finder du vores restauranter.",
        "Tervetuloa verkkosivuillemme. Täältä löydät ravintolamme.",
        "Witamy na naszej stronie. Znajdą tu Państwo nasze restauracje.",
        "Vítejte na našich webových stránkách. Najdete zde naše restaurace.",
        "Добро пожаловать на наш сайт. Здесь вы найдёте наши рестораны."),
    "our company and its products": (
        "Willkommen auf unserer Website. Hier finden Sie unser Unternehmen und seine Produkte.",
        "Bienvenue sur notre site. Vous y trouverez notre entreprise et ses produits.",
        "Bienvenido a nuestro sitio web. Aquí encontrará nuestra empresa y sus productos.",
        "Benvenuti nel nostro sito. Qui trovate la nostra azienda e i suoi prodotti.",
        "Welkom op onze website. Hier vindt u ons bedrijf en onze producten.",
        "Bem-vindo ao nosso site. Aqui encontra a nossa empresa e os seus produtos.",
        "Välkommen till vår webbplats. Här hittar du vårt företag och dess produkter.",
        "Velkommen til vores hjemmeside. Her finder du vores virksomhed og dens produkter.",
        "Tervetuloa verkkosivuillemme. Täältä löydät yrityksemme ja sen tuotteet.",
        "Witamy na naszej stronie. Znajdą tu Państwo naszą firmę i jej produkty.",
        "Vítejte na našich webových stránkách. Najdete zde naši firmu a její produkty.",
        "Добро пожаловать на наш сайт. Здесь вы найдёте нашу компанию и её продукцию."),
}
