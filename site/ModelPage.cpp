/*
 * Writes one model's own page: its title, author, outside set links, picture, a link to the copied
 * model file and its size in kilobytes, then the shared back link and footer. Each record value
 * passes through HtmlText, HtmlFileName or UrlText, depending on where it lands.
 */
#include "site/ModelPage.h"

#include <charconv>

#include "catalogue/SitePictures.h"
#include "platform/FileSystem.h"
#include "platform/Rounding.h"
#include "site/HtmlText.h"
#include "site/PagePieces.h"
#include "site/SiteAddresses.h"

namespace kestrum {

namespace {

long FileSizeInBytes(const cls_LDrawModel& model) {
    const std::string& text = model.strMPDFileSize;
    long bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    // Three cases are rejected: a parse error, trailing characters such as "12 KB", and an empty
    // string. from_chars accepts no leading '+' or whitespace, so " 12" fails too.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw ValueError(model.strMPDFilePath, "its size \"" + text + "\" is not a whole number of bytes");
    return bytes;
}

// The two lines of one outside link: the anchor start, then the link text. The
// links to one set have no blank before "target"; the search links have one.
void OutsideLink(PageText& page, const std::string& peeron, std::string_view setAddress,
                 std::string_view searchAddress) {
    // With an empty strPeeron, the anchor leads to the outside site's search page instead of a set
    // page, and its text is "search".
    if (peeron.empty()) {
        page.Line({"<a href=\"", searchAddress, "\" target=\"blank\">"});
        page.Line({"search"});
    } else {
        // The same value is percent-encoded in the address but entity-escaped in the link text,
        // because the two land in different contexts.
        page.Line({"<a href=\"", setAddress, UrlText(peeron), "\"target=\"blank\">"});
        page.Line({HtmlText(peeron)});
    }
}

void SetLinks(PageText& page, const std::string& peeron) {
    const std::string peeronSearch = std::string(PeeronSiteRoot) + "cgi-bin/invcgis/setsearch";
    page.Line({"</p><p><b>Peeron Inventory:</b>"});
    OutsideLink(page, peeron, std::string(PeeronSiteRoot) + "inv/sets/", peeronSearch);
    page.Line({"</a>&nbsp; <b>Scan:</b>"});
    OutsideLink(page, peeron, std::string(PeeronSiteRoot) + "scans/", peeronSearch);
    page.Line({"</a></p>"});
    page.Line({"<p><b>Brickset:</b>"});
    OutsideLink(page, peeron,
                std::string(BricksetSiteRoot) + "search.aspx?Set=", std::string(BricksetSiteRoot) + "browse.aspx");
}

}  // namespace

void WriteModelPage(const cls_LDrawModel& model, const SiteContext& site) {
    // The size is worked out first, so a ValueError comes before any page text is built.
    const std::string kilobytes = std::to_string(BytesToKilobytes(FileSizeInBytes(model)));
    const std::string title = HtmlText(model.strModelName);
    const std::string nameText = HtmlFileName(model.strMPDFileName);
    const std::string nameInUrl = UrlText(model.strMPDFileName);

    PageText page(4096);
    page.Line({"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html><head><title>"});
    page.Line({title});
    page.Line({"</title></head><body><font face=\"Arial\" size=\"2\"><p><b>Set No:</b>"});
    page.Line({title});
    page.Line({"</p><p><b>Author:</b>"});
    page.Line({HtmlText(model.strAuthor)});
    SetLinks(page, model.strPeeron);
    // The picture address takes the URL form of the name, while alt takes the display form escaped
    // as text.
    page.Line({"</a></p><p><img alt=\"", nameText, "\" src=\"", PictureAddress(nameInUrl),
               "\" style=\"border: 0px solid ; width: 320px; height: 240px;\"></p>"});
    page.Line({"<p><b>MPD-File:</b>"});
    page.Line({"<a href=\"mpd/", nameInUrl, ".mpd\" target=\"blank\">", nameText, ".mpd</a>"});
    page.Line({"&nbsp &nbsp<b>Filesize:</b> <i>", kilobytes, " KB</i></p>"});
    page.Line({"<p>"});
    BackLink(page);
    page.Line({"<a href=\"yearindex.htm\">YEAR HOME</a>&nbsp; "});
    page.Line({"</p></font>"});
    page.Line({"<a href=\"index.htm\">HOME</a></br>"});
    PageFooter(page, site);
    // The file name is the bare key plus ".htm". This is the path ModelPageRule checks and the
    // file that ModelPageLink's percent-encoded link resolves to.
    WritePageFile(site, model.strMPDFileName + ".htm", page);
}

// The division is done in double before rounding: 2560 gives 2.5, which rounds to 2, and 3584
// gives 3.5, which rounds to 4.
long BytesToKilobytes(long bytes) { return RoundHalfEven(static_cast<double>(bytes) / 1024.0); }

}  // namespace kestrum
