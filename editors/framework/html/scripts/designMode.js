// Design mode, every edit (with the page after it) and selection change reported, and the keys the page has handled
// counted (a key's text lands with its keypress, other edits with keydown).
// Runs inside the page channel, which gives it "sink".
document.designMode = "on";
// Each edit sends the page as it is now, so that a lost page process loses nothing of it.
document.addEventListener("input", function () {
    window.tolvexEdited = true;
    sink.Post("input", "", tolvexDesign.snapshot());
}, true);
document.addEventListener("selectionchange", function () { sink.Post("selection", "", tolvexDesign.snapshot()); });
window.tolvexKeys = { down: 0, press: 0 };
window.addEventListener("keydown", function () { window.tolvexKeys.down++; }, true);
window.addEventListener("keypress", function () { window.tolvexKeys.press++; }, true);
// Tab in a table cell moves to the next cell (Shift+Tab to the one before) and
// selects its content, as in a word processor; elsewhere the key keeps its way.
window.addEventListener("keydown", function (event) {
    if (event.key !== "Tab" || event.ctrlKey || event.altKey || event.metaKey)
        return;
    var selection = window.getSelection();
    var node = selection && selection.rangeCount ? selection.anchorNode : null;
    var element = node && (node.nodeType === 1 ? node : node.parentElement);
    var cell = element && element.closest("td, th");
    if (!cell)
        return;
    event.preventDefault();
    var table = cell.closest("table");
    var cells = Array.prototype.filter.call(table.querySelectorAll("td, th"),
                                            function (c) { return c.closest("table") === table; });
    var next = cells[cells.indexOf(cell) + (event.shiftKey ? -1 : 1)];
    if (!next)
        return;
    var range = document.createRange();
    range.selectNodeContents(next);
    selection.removeAllRanges();
    selection.addRange(range);
}, true);
