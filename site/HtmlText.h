#pragma once

#include <string>
#include <string_view>

namespace kestrum {

// Pages are ISO-8859-1 bytes, while the program keeps its text as UTF-8. These
// turn a value from a model record into bytes that are safe where it lands.

// Text for element content or a quoted attribute value: "&", "<", ">" and '"'
// become entities, characters of Latin-1 become their single byte, any other
// character a numeric character reference ("&#321;"). Bytes that are not UTF-8
// and control characters but tab show as U+FFFD ("&#65533;"): a reference to a
// control character would still be one in the page.
std::string HtmlText(std::string_view utf8);

// A model's file name (strMPDFileName) as a page shows it: its own bytes,
// which may be in either encoding of model files, decoded like their text.
std::string HtmlFileName(std::string_view name);

// A value inside a URL: every byte that is not an ASCII letter, digit or one
// of -._~!$'()*+,;=:@/ is percent-encoded. A file name keeps its own bytes, so
// the link finds the file whatever its encoding. The result is plain ASCII
// without "&", "<", ">" or '"', so it needs no further escaping.
std::string UrlText(std::string_view bytes);

// The relative link to a model's own page, name + ".htm". A colon is
// percent-encoded too: at the start of a relative link it would read as a
// scheme ("a:b.htm").
std::string ModelPageLink(std::string_view modelFileName);

}  // namespace kestrum
