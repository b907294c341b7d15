#pragma once

#include <string>

#include "catalogue/LDrawModel.h"
#include "platform/LongDate.h"
#include "site/PageText.h"
#include "site/SiteContext.h"

namespace kestrum {

// The markup that the pages share, written exactly as the site has always had
// it: the stray quote after "width" in the table start, the "</br>" elements
// and the two ways of closing a table are part of the site's look.

// The head of the pages but the model page, titled "OMR by " and the site's owner.
void PageHead(PageText& page, const SiteContext& site);
void SetListHeading(PageText& page);
// The start of the credit line that links to the OMR article; the caller ends the line.
std::string SpecCredit();
void SetCountLine(PageText& page, long setCount);
void LastChangesLink(PageText& page);
void TableOpen(PageText& page);
void SetTableHeader(PageText& page);
// The header row of the year index and history tables, with its two captions.
void ListTableHeader(PageText& page, std::string_view first, std::string_view second);
// Six lines: the model's name linked to its page, then its thumbnail.
void SetRow(PageText& page, const cls_LDrawModel& model);
void SetTableClose(PageText& page);
void ListTableClose(PageText& page);
void BackLink(PageText& page);
void YearHomeLink(PageText& page);
void HomeLink(PageText& page);
// The footer that ends every page, as page bytes (ISO-8859-1, the "©" is the
// byte 0xA9): the credit sentence naming the site's owner, the build date read
// from the site's long date now, and the product name and version. Despite its
// name, WritePageFooter writes nothing: it returns the footer's text, and
// PageFooter adds that text to a page as its last line.
std::string WritePageFooter(const SiteContext& site);
void PageFooter(PageText& page, const SiteContext& site);

// Writes the finished page to the site's folder in one step; throws FileError.
void WritePageFile(const SiteContext& site, const std::string& fileName, const PageText& page);

}  // namespace kestrum
