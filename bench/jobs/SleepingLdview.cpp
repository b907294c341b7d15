// An LDView for the picture benchmark that takes a quarter of a second for
// each image, as a real one takes its time, and then writes a PNG of the size
// asked for at the -SaveSnapshot path.

#include <unistd.h>

#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/TinyPng.h"

namespace {

std::string OptionValue(int argc, char** argv, std::string_view option) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with(option)) return argv[i] + option.size();
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    ::usleep(250'000);
    const std::string width = OptionValue(argc, argv, "-SaveWidth="), height = OptionValue(argc, argv, "-SaveHeight=");
    std::ofstream(OptionValue(argc, argv, "-SaveSnapshot="), std::ios::binary)
        << kestrum::test::TinyPng(std::stoi(width), std::stoi(height));
    return 0;
}
