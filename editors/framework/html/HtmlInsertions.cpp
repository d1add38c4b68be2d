/*
 * Builds the HTML the editor inserts from dialog answers: pictures, pop-up picture links,
 * downloadable or embedded objects, tables and links. Answer text placed in content or attribute
 * values goes through XML escaping, and file names through address encoding; the typed cell
 * attributes are the exception. Tables and links take two steps: the FromAnswers functions read
 * the pairs into a THtmlTable or THtmlLink, and Table and Link render those structs. An empty item
 * id, or a table without rows or columns, yields an empty string.
 */
#include "editors/framework/html/HtmlInsertions.h"

#include "common/AsciiText.h"
#include "common/BlankText.h"

#include "common/CommonFunctions.h"
#include "common/CommonImages.h"
#include "common/ParamList.h"
#include "common/Translation.h"


namespace {

std::string Escaped(const std::string& text) { return TCommonFunctions::EncodeXmlText(text); }

std::string UrlEncoded(const std::string& text) { return TParamList::UrlEncode(text, true); }

// The extension of a file name with its dot, lower-cased; empty without one.
std::string ExtensionOf(const std::string& fileName)
{
    // Searching for the separators too means a dot in a folder name is not taken. "a.b/file" finds
    // '/' and gives an empty string, while "Photo.JPG" gives ".jpg".
    const std::size_t dot = fileName.find_last_of("./\\");
    return dot == std::string::npos || fileName[dot] != '.' ? std::string() : ascii_text::LowerCase(fileName.substr(dot));
}

// ' NAME="number"' when the number is above 0, else empty.
std::string PositiveAttribute(const char* name, long long value)
{
    // ("HSPACE", 5) gives ' HSPACE="5"', with the leading space that separates it from the
    // previous attribute; 0 or below gives nothing.
    return value > 0 ? std::string(" ") + name + "=\"" + std::to_string(value) + "\"" : std::string();
}

constexpr const char* kFlashCabinet =
    "\"https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=4,0,2,0\"";
constexpr const char* kFlashPlayerPage = "https://www.adobe.com/products/flashplayer/";

}  // namespace

std::string THtmlInsertions::PictureFileName(const std::string& altFileName, const std::string& itemId,
                                             const std::string& mimeType)
{
    // The name publishing writes the file under; the name part is letters,
    // digits, "-" and "_" or an id, which the address encoding leaves alone.
    return UrlEncoded(TCommonImages::PublishedFileName(itemId, altFileName, mimeType));
}

std::string THtmlInsertions::ObjectFileName(const std::string& altFileName, const std::string& itemId,
                                            const std::string& mimeType, const std::string& fileName)
{
    // Without an alternative name, the item id becomes the base name. The extension comes from the
    // MIME type, with the original file name also passed to GetExtensionByMimeType.
    return (altFileName.empty() ? itemId : altFileName) + "." +
           TCommonFunctions::GetExtensionByMimeType(mimeType, fileName);
}

std::string THtmlInsertions::Translated(const std::string& tmpl, long long bytes, const std::string& file) const
{
    const TTranslation& translation = TTranslation::OrEnglish(translation_);
    // Up to 2048 the size is shown in bytes; above that it is shown in whole kilobytes by integer
    // division, so 3000 shows as 2. Callers pick the "bytes" or "Kb" template with the same 2048
    // threshold.
    const long long shown = bytes <= 2048 ? bytes : bytes / 1024;
    // With a file name, $1 is the file and $2 the size. Without one, the size is $1.
    return file.empty() ? translation.Format(tmpl, {shown}) : translation.Format(tmpl, {file, shown});
}

std::string THtmlInsertions::Picture(const TDialogParams& answers) const
{
    const std::string itemId = answers.Value("ImageItemId");
    if (itemId.empty())
        return {};
    const std::string file =
        PictureFileName(answers.Value("AltFileName"), itemId, answers.Value("ImageMimeType"));
    std::string alt = Escaped(answers.Value("Alt"));
    const std::string caption = Escaped(answers.Value("Caption"));
    const std::string alignment = Escaped(answers.Value("Alignment"));

    std::string prefix;
    std::string suffix;
    // A large pop-up copy wraps the picture in a link that opens the large file in a new window.
    if (answers.IsYes("PopupLarge")) {
        const std::string large = PictureFileName(answers.Value("LargeAltFileName"),
                                                  answers.Value("LargeImageItemId"),
                                                  answers.Value("LargeImageMimeType"));
        prefix = "<A HREF=\"../images/" + large + "\" TARGET=\"_blank\">";
        suffix = "</A>";
    }
    const std::string description = answers.Value("Description");
    // A non-blank description puts the picture, with any link, in a borderless table that has the
    // description in a second row. Alignment then also goes on a DIV around the table. The prefix
    // grows outward and the suffix inward, so tags nest DIV, TABLE, A, IMG, /A, /TABLE, /DIV.
    if (!IsBlankText(description)) {
        prefix = "<TABLE BORDER=\"0\"><TR><TD>" + prefix;
        suffix += "</TD></TR><TR><TD CLASS=\"textColor smallFontBold\">" + Escaped(description) +
                  "</TD></TR></TABLE>";
        if (!alignment.empty()) {
            prefix = "<DIV ALIGN=\"" + alignment + "\">" + prefix;
            suffix += "</DIV>";
        }
    }

    std::string sizes;
    // WIDTH has no leading space because the IMG template puts one before the sizes; every
    // following attribute brings its own.
    if (const long long width = answers.Number("ImageWidth"); width > 0)
        sizes = "WIDTH=\"" + std::to_string(width) + "\"";
    sizes += PositiveAttribute("HEIGHT", answers.Number("ImageHeight"));
    if (!alignment.empty())
        sizes += " ALIGN=\"" + alignment + "\"";
    sizes += PositiveAttribute("HSPACE", answers.Number("HorizontalSpacing"));
    sizes += PositiveAttribute("VSPACE", answers.Number("VerticalSpacing"));

    // Alt falls back to the caption, and then to a size text. 5000 bytes with no alt or caption
    // gives the "Image size $1 Kb" template with 4.
    if (alt.empty())
        alt = caption;
    if (const long long bytes = answers.Number("ImageBytes"); alt.empty() && bytes > 0)
        alt = Escaped(Translated(bytes <= 2048 ? "Image size $1 bytes" : "Image size $1 Kb", bytes));

    // "BorderThinkness" is the name the picture dialog writes.
    const long long border = answers.Number("BorderThinkness");
    const std::string borderColor = Escaped(answers.Value("BorderColor"));
    // The border colour goes into the style only when a border is drawn; otherwise STYLE is
    // written empty. BORDER is always written, with the number read.
    const std::string style = border > 0 && !borderColor.empty() ? " border-color: " + borderColor + ";" : "";
    return prefix + "<IMG SRC=\"../images/" + file + "\" ALT=\"" + alt + "\" BORDER=\"" + std::to_string(border) +
           "\" STYLE=\"" + style + "\" " + sizes + "/>" + suffix;
}

std::string THtmlInsertions::PopupImageAddress(const TDialogParams& answers)
{
    const std::string itemId = answers.Value("ImageItemId");
    if (itemId.empty())
        return {};
    // Pop-up pictures always use the item id's published name, without an alternative name.
    return "../images/" + PictureFileName("", itemId, answers.Value("ImageMimeType"));
}

std::string THtmlInsertions::PopupImageLink(const std::string& address, const std::string& text)
{
    return "<A HREF=\"" + Escaped(address) + "\" target=\"_top\">" + Escaped(text) + "</A>";
}

std::string THtmlInsertions::Object(const TDialogParams& answers) const
{
    const std::string itemId = answers.Value("ObjectItemId");
    if (itemId.empty())
        return {};
    const std::string title = Escaped(answers.Value("Caption"));
    const std::string fileName = answers.Value("FileName");
    const std::string file =
        Escaped(ObjectFileName(answers.Value("AltFileName"), itemId, answers.Value("ObjectMimeType"), fileName));
    // Without a caption, the link text is the translated "File" line. It uses the address-encoded
    // original file name, not the published one.
    std::string text = title;
    if (text.empty()) {
        const long long bytes = answers.Number("ObjectBytes");
        text = Escaped(Translated(bytes <= 2048 ? "File: $1 ($2 bytes)" : "File: $1 ($2 Kb)", bytes,
                                  UrlEncoded(fileName)));
    }
    if (!answers.IsYes("InsertAsObject")) {
        // A caption serves as both the TITLE and the text. The surrounding spaces keep the link
        // apart from neighbouring text.
        if (!title.empty())
            return " <A HREF=\"../bin/" + file + "\" TITLE=\"" + title + "\">" + title + "</A> ";
        return " <A HREF=\"../bin/" + file + "\">" + text + "</A> ";
    }
    const std::string width = Escaped(answers.Value("ObjectWidth"));
    const std::string height = Escaped(answers.Value("ObjectHeight"));
    // The embedding is chosen by the original file name's extension: ".swf" gets an OBJECT with an
    // embed inside, and ".jar" or ".class" gets an applet. Any other extension inserts nothing.
    const std::string extension = ExtensionOf(fileName);
    if (extension == ".swf")
        return std::string("<OBJECT codeBase=") + kFlashCabinet + " height=\"" + height + "\" width=\"" + width +
               "\" classid=clsid:D27CDB6E-AE6D-11cf-96B8-444553540000>" + "<PARAM NAME=\"movie\" VALUE=\"../bin/" +
               file + "\">" + "<PARAM NAME=\"quality\" VALUE=\"high\">" + "<embed src=\"../bin/" + file +
               "\" quality=\"high\" pluginspage=\"" + kFlashPlayerPage +
               "\" type=\"application/x-shockwave-flash\" width=\"" + width + "\" height=\"" + height + "\">" +
               "</OBJECT>";
    if (extension == ".jar" || extension == ".class")
        return "<applet codebase=\".\" code=\"../bin/" + file + "\" width=\"" + width + "\" height=\"" + height +
               "\" alt=\"Your browser understands the &lt;APPLET&gt; tag but isn't running the applet, for some "
               "reason.\">Your browser is completely ignoring the &lt;APPLET&gt; tag!</applet>";
    return {};
}

THtmlTable THtmlInsertions::TableFromAnswers(const TDialogParams& answers)
{
    THtmlTable table;
    const long long rows = answers.Number("NumberRows");
    const long long columns = answers.Number("NumberColumns");
    // Counts outside 1 to 10000 leave Rows and Columns at 0, which Table renders as empty; the cap
    // also keeps the int casts in range.
    if (rows <= 0 || columns <= 0 || rows > 10000 || columns > 10000)
        return table;
    table.Rows = static_cast<int>(rows);
    table.Columns = static_cast<int>(columns);
    table.Caption = answers.Value("TableCaption");
    if (const std::string border = answers.Value("BorderThickness"); !border.empty())
        table.TableAttributes = " border=\"" + Escaped(border) + "\" ";
    if (const std::string width = answers.Value("Width"); !width.empty())
        table.TableAttributes += " width=\"" + Escaped(width) + "\"";
    // The class is added whether or not a border or width was given.
    table.TableAttributes += " class=\"mainBody font sizeContent\"";
    // Cell attributes are markup the user typed on purpose.
    if (const std::string attributes = answers.Value("Attributes"); !attributes.empty())
        table.CellAttributes = " " + attributes;
    // 4 columns give each cell width="25%". The division is integer, so 3 columns give 33%.
    if (answers.IsYes("FixedWidthColumns"))
        table.CellAttributes += " width=\"" + std::to_string(100 / table.Columns) + "%\"";
    return table;
}

std::string THtmlInsertions::Table(const THtmlTable& table)
{
    if (table.Rows <= 0 || table.Columns <= 0)
        return {};
    std::string html = "<TABLE" + table.TableAttributes + ">";
    if (!table.Caption.empty())
        html += "<CAPTION>" + Escaped(table.Caption) + "</CAPTION>";
    // One row's markup is built once and repeated Rows times. Each cell holds a non-breaking space
    // so that it is not empty.
    std::string row = "<TR>";
    for (int column = 0; column < table.Columns; ++column)
        row += "<TD" + table.CellAttributes + ">&nbsp;</TD>";
    row += "</TR>";
    for (int r = 0; r < table.Rows; ++r)
        html += row;
    return html + "</TABLE>";
}

THtmlLink THtmlInsertions::HyperlinkFromAnswers(const TDialogParams& answers)
{
    THtmlLink link;
    link.Address = answers.Value("URL");
    link.Caption = answers.Value("Caption");
    link.Title = answers.Value("ATitle");
    link.AddSpace = answers.IsYes("AddSpaceAtTheEnd");
    link.NewWindow = answers.IsYes("NewWindow");
    return link;
}

THtmlLink THtmlInsertions::PageLinkFromAnswers(const TDialogParams& answers, const std::string& pageAddress)
{
    THtmlLink link = HyperlinkFromAnswers(answers);
    // A page link only gets an address when a page was chosen; an empty address makes Link return
    // nothing.
    link.Address = answers.Number("PageId") != 0 ? pageAddress : std::string();
    return link;
}

THtmlLink THtmlInsertions::Anchor(const std::string& name, const std::string& selectedText)
{
    THtmlLink link;
    // An anchor writes the name attribute where other links write HREF, giving <A name="...">.
    link.Attribute = "name";
    link.Address = name;
    link.Caption = selectedText;
    return link;
}

std::string THtmlInsertions::Link(const THtmlLink& link)
{
    // An anchor renders even with an empty name, while any other link without an address gives
    // nothing.
    const bool anchor = link.Attribute == "name";
    if (link.Address.empty() && !anchor)
        return {};
    // The caption falls back to the address, so a link to "page.html" with no caption reads
    // "page.html".
    const std::string caption = Escaped(link.Caption.empty() ? link.Address : link.Caption);
    const std::string title = Escaped(link.Title);
    const std::string target = link.NewWindow ? "TARGET=\"_blank\" " : "";
    std::string html = "<A " + target + link.Attribute + "=\"" + Escaped(link.Address) + "\"";
    if (!title.empty())
        html += " TITLE=\"" + title + "\"";
    // AddSpace puts a single space after the closing tag.
    return html + ">" + caption + "</A>" + (link.AddSpace ? " " : "");
}
