/*
 * Markup helpers shared by the list, history and model pages. Each helper appends whole CR LF
 * lines to a PageText, so a page is built by calling them in document order: head, heading and
 * count, table start and header, rows, table close, links, footer, then WritePageFile. Values from
 * records or the site pass through HtmlText, HtmlFileName or UrlText, while fixed markup goes in
 * unchanged.
 */
#include "site/PagePieces.h"

#include "catalogue/SitePictures.h"
#include "platform/FileSystem.h"
#include "site/HtmlText.h"
#include "site/SiteAddresses.h"

namespace kestrum {

void PageHead(PageText& page, const SiteContext& site) {
    page.Line({"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"});
    page.Line({"<html><head><meta content=\"text/html; charset=ISO-8859-1\" http-equiv=\"content-type\">"});
    // The owner is the only variable part of the head and is escaped, so an "&" in it becomes
    // "&amp;".
    page.Line({"<title>OMR by ", HtmlText(site.owner), "</title>"});
    page.Line({"</head><body>"});
}

void SetListHeading(PageText& page) {
    page.Line({"<font face=\"Arial\" size=\"3\"><b> Official Sets from TLC.</b><br>"});
}

std::string SpecCredit() {
    // The ampersands of the query are written as "&amp;" because the address sits inside an HTML
    // attribute.
    return std::string("Mostly according to OMR specification from <a href=\"") + std::string(LDrawSiteAddress) +
           "modules.php?op=modload&amp;name=News&amp;file=article&amp;sid=48\" target=\"blank\">" +
           std::string(LDrawSiteLinkText) + "</a></br><p>";
}

void SetCountLine(PageText& page, long setCount) {
    // The credit and the count share one line: SpecCredit ends by opening a paragraph, and this
    // line closes it with "</p>".
    page.Line({SpecCredit(), "No. of Sets: ", std::to_string(setCount), "</p>"});
}

void LastChangesLink(PageText& page) { page.Line({"<p><a href=\"history.htm\"> Last changes</a></p>"}); }

void TableOpen(PageText& page) {
    page.Line({"<table style=\"width\": 100%; text-align: left;\"border=\"1\" cellpadding=\"2\" cellspacing=\"2\">"});
}

void SetTableHeader(PageText& page) {
    page.Line(
        {"<tbody><tr><td style=\"vertical-align: top;\"><font face=\"Arial\" size=\"2\">Set no.</font><br></td>"});
    page.Line(
        {"<td style=\"vertical-align: top;\"><font face=\"Arial\" size=\"2\">Preview Image</font><br></td></tr>"});
}

void ListTableHeader(PageText& page, std::string_view first, std::string_view second) {
    page.Line(
        {"<tbody><tr><td style=\"vertical-align: top;\"><font face=\"Arial\" size=\"3\">", first, "</font><br></td>"});
    page.Line({"<td style=\"vertical-align: top;\"><font face=\"Arial\" size=\"3\">", second, "</font><br></td></tr>"});
}

void SetRow(PageText& page, const cls_LDrawModel& model) {
    const std::string nameInUrl = UrlText(model.strMPDFileName);
    // The link uses ModelPageLink, which also encodes ':', while the thumbnail is given UrlText's
    // form. A name "a:b" links to "a%3Ab.htm" but passes "a:b" to ThumbnailAddress.
    page.Line({"<tr><td style=\"vertical-align: middle;\"><a href=\"", ModelPageLink(model.strMPDFileName), "\">"});
    page.Line({"<font face=\"Arial\" size=\"2\">"});
    page.Line({HtmlText(model.strModelName)});
    page.Line({"</font></a></td><td style=\"vertical-align: top;\">"});
    // alt shows the decoded display name, escaped for an attribute.
    page.Line({"<img alt=\"", HtmlFileName(model.strMPDFileName), "\""});
    page.Line({"src=\"", ThumbnailAddress(nameInUrl), "\" style=\"width: 80px; height: 60px;\"><br></td></tr>"});
}

void SetTableClose(PageText& page) { page.Line({"</tbody></table></font><br><br>"}); }

void ListTableClose(PageText& page) { page.Line({"</tbody></table></font></br></br>"}); }

void BackLink(PageText& page) { page.Line({"<a href=\"javascript:history.back()\">Back</a>"}); }

void YearHomeLink(PageText& page) { page.Line({"<a href=\"yearindex.htm\">Year Home</a></br>"}); }

void HomeLink(PageText& page) { page.Line({"<a href=\"index.htm\">Home</a></br>"}); }

// Kestrum has no web site of its own, so the product is named without a link.
std::string WritePageFooter(const SiteContext& site) {
    // The footer is built as one string so that PageFooter can add it as a single line; the date
    // is fetched afresh at each call.
    std::string footer = "<p><font face=\"Arial\" size=\"1\">All pages of this site are copyright by ";
    footer += HtmlText(site.owner);
    footer += ".</br>Build: ";
    footer += HtmlText(site.longDate.Today());
    footer += " by \xA9Kestrum ";
    footer += HtmlText(site.versionText);
    footer += "</font></p></body></html>";
    return footer;
}

// The footer is a single line, so every page ends with "</html>" followed by CR LF.
void PageFooter(PageText& page, const SiteContext& site) { page.Line({WritePageFooter(site)}); }

void WritePageFile(const SiteContext& site, const std::string& fileName, const PageText& page) {
    // The path is the site's folder joined with the bare file name, and the whole buffer goes to
    // OutputFiles in one Write call.
    site.files.Write(JoinPath(site.htmlPath, fileName), page.Bytes());
}

}  // namespace kestrum
