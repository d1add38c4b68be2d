"""The languages of the texts the shipped data gives visitors.

Besides English (the texts under "XXX" or "EN"), the shipped data holds
what the published pages show of its own in the languages below: the
captions of the value lists the templates show (list_captions.py) and the
first pages and texts of a new catalog (data/catalogtypes/source/
first_texts.py). They are the languages whose month names the references
hold (list 12), so that a page that names a month in a language names its
rooms, payment forms and first pages in it too.

A translation is a tuple of texts in the order of LANGUAGES.
"""

LANGUAGES = ("DE", "FR", "ES", "IT", "NL", "PT", "SV", "DA", "FI", "PL", "CS", "RU")


def by_language(translations, where):
    """The texts of a translation tuple by language code; refuses a tuple
    that lacks a language or holds an empty text."""
    if len(translations) != len(LANGUAGES) or not all(t.strip() for t in translations):
        raise ValueError(f"{where}: one text for each of {', '.join(LANGUAGES)} is needed")
    return dict(zip(LANGUAGES, translations))
