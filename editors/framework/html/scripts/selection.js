// The selection as the link insertions need it: a control or text, its
// text, and the link that encloses it within two levels (which a text
// selection is then widened to, so that the new link replaces it), and
// whether the editor can make a link of it at all; "multiple" when it
// holds several controls alone.
(function () {
    var s = window.getSelection();
    if (!s || s.rangeCount === 0)
        return {control: false, text: "", address: "", href: "", name: "", title: ""};
    var r = s.getRangeAt(0);
    var picked = tolvexDesign.pickedNode(r);
    var control = !!(tolvexDesign.isControl(picked));
    // A link selected whole (as this script leaves it) is the link itself.
    var element = control || (picked && picked.tagName === "A") ? picked : r.commonAncestorContainer;
    if (element && element.nodeType === 3)
        element = element.parentNode;
    var link = null;
    for (var i = 0; i < 3 && element; ++i, element = element.parentElement)
        if (element.tagName === "A") { link = element; break; }
    var linkable = s.type === "None" || document.queryCommandEnabled("createLink");
    var result = {control: control, text: control ? "" : s.toString(), address: "", href: "", name: "", title: "",
                  linkable: linkable,
                  multiple: tolvexDesign.selectedControls(r).length > 1};
    if (link && linkable) {
        var attribute = link.hasAttribute("href") ? "href" : "name";
        result.address = link.getAttribute(attribute) || "";
        // A hyperlink starts from the link's address, an anchor from its name.
        result.href = link.getAttribute("href") || "";
        result.name = link.getAttribute("name") || "";
        result.title = link.getAttribute("title") || "";
        if (!control) {
            var around = document.createRange();
            around.selectNode(link);
            s.removeAllRanges();
            s.addRange(around);
            result.text = link.textContent;
        }
    }
    return result;
})()
