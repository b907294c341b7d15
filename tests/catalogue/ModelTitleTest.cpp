/*
 * Checks IsPlaceholderTitle and ModelTitle. ModelTitle returns the file-name key when the title
 * read from a header is a placeholder or blank, and returns the title otherwise.
 */
#include <gtest/gtest.h>

#include "catalogue/ModelTitle.h"

namespace kestrum {
namespace {

TEST(ModelTitle, APlaceholderGivesWayToTheFileName) {
    const char* const placeholders[] = {
        "main",           "Main",     "MAIN MODEL", "Main model",     "mainmodel", "Main-Model", "main_model",
        "Model",          "Complete", "complete",   "Complete Model", "untitled",  "New Model",  "  Main Model  ",
        "Main model.ldr", "main.LDR", "Main.dat",   "complete.mpd",   "\tMain\t",  "Main .ldr",
    };
    // These cases show that the check ignores case, outer spaces and tabs, a space, dash or
    // underscore between words, and one trailing .ldr, .dat or .mpd, even after a space.
    for (const char* title : placeholders) {
        EXPECT_TRUE(IsPlaceholderTitle(title)) << title;
        EXPECT_EQ(ModelTitle(title, "10182 - Cafe Corner"), "10182 - Cafe Corner") << title;
    }
    EXPECT_EQ(ModelTitle("", "4489-1-AT-AT-Mini"), "4489-1-AT-AT-Mini");
    EXPECT_EQ(ModelTitle("   ", "4489-1-AT-AT-Mini"), "4489-1-AT-AT-Mini");
}

// Every other title stays byte for byte as read.
TEST(ModelTitle, ARealTitleIsKeptAsItIs) {
    const char* const titles[] = {
        "Main Street",  "Maintenance Station", "Model Team Truck", "The Complete Castle",
        "main.ldr.ldr", "Main Model 2",        " Harbour Crane",   "Main model.txt",
        ".ldr",         "main model.ldr x",
    };
    // "main.ldr.ldr" and ".ldr" show that only one extension is dropped and that a word must stay
    // in front of it.
    for (const char* title : titles) {
        EXPECT_FALSE(IsPlaceholderTitle(title)) << title;
        EXPECT_EQ(ModelTitle(title, "key"), title);
    }
}

}  // namespace
}  // namespace kestrum
