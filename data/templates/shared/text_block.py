"""The one way the generators of data/templates/shared write their texts: a
block of <element id="...">text</element> lines between a begin and an end
comment, replaced whole in a template or a language resource."""

import re
import sys
from xml.sax.saxutils import escape


def replace_block(path, begin, end, element, texts, who, indent="  "):
    """Writes Texts ((id, text) pairs) as the block between Begin and End of
    the file at Path; stops the generator Who when the file has no block."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lines = [indent + begin]
    lines += ['%s<%s id="%s">%s</%s>' % (indent, element, key, escape(value), element) for key, value in texts]
    lines.append(indent + end)
    block = "\n".join(lines)
    pattern = re.compile(r"[ \t]*" + re.escape(begin) + r".*?" + re.escape(end), re.S)
    if not pattern.search(text):
        sys.exit("%s: no block in %s" % (who, path))
    text = pattern.sub(lambda m: block, text)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
