#pragma once

#include <string>
#include <string_view>

namespace kestrum {

// Pages are ISO-8859-1 bytes, while the program keeps its text as UTF-8. These
// turn a value from a model record into bytes that are safe where it lands.

// Text for element content or a quoted attribute value: "&", "<", ">" and '"'
// become entities, characters of Latin-1 become their single byte, any other
// character a numeric character reference ("&#321;").
std::string HtmlText(std::string_view utf8);

// A value inside a URL: every byte of its UTF-8 form that is not an ASCII
// letter, digit or one of -._~!$'()*+,;=:@/ is percent-encoded. The result is
// plain ASCII without "&", "<", ">" or '"', so it needs no further escaping.
std::string UrlText(std::string_view utf8);

// The relative link to a model's own page, name + ".htm". A colon is
// percent-encoded too: at the start of a relative link it would read as a
// scheme ("a:b.htm").
std::string ModelPageLink(std::string_view modelFileName);

}  // namespace kestrum
