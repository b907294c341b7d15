#pragma once

#include <string>

namespace kestrum::test {

// The bytes of a white PNG of `width` by `height`, 8-bit RGB.
std::string TinyPng(int width, int height);

// One chunk of a PNG: its length, type, data and CRC.
std::string PngChunk(const std::string& type, const std::string& data);

}  // namespace kestrum::test
