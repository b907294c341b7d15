/*
 * Builds the linked form of the footer as one string. The date and version are escaped like record
 * text, while the credit and home page constants go in as they stand.
 */
#include "site/PageFooter.h"

#include "site/HtmlText.h"
#include "site/SiteAddresses.h"

namespace kestrum {

std::string WritePageFooter(const std::string& versionText, LongDate& longDate) {
    std::string footer = "<p><font face=\"Arial\" size=\"1\">";
    footer += FooterCredit;
    footer += "</br>Build: ";
    footer += HtmlText(longDate.Today());
    footer += " by <a href=\"";
    footer += MakerHomePage;
    footer += "\">\xA9Kestrum ";
    footer += HtmlText(versionText);
    footer += "</a></font></p></body></html>";
    return footer;
}

}  // namespace kestrum
