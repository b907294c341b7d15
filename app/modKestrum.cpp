/*
 * Formats major and minor as text, minor zero-padded: 2, 0 gives "2.00".
 */
#include "app/modKestrum.h"

#include <cstdio>

namespace kestrum {

std::string MakeVersionText(int major, int minor) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", major, minor);
    return text;
}

}  // namespace kestrum
