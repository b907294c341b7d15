#pragma once

#include <string>

namespace kestrum::test {

// The bytes of a PNG of `width` by `height` as far as Kestrum looks at one:
// the signature, the IHDR chunk and the IEND chunk, with their checksums.
std::string TinyPng(int width, int height);

}  // namespace kestrum::test
