/*
 * Checks AccountNameFrom, which picks a display name from a full-name field and a login name. Also
 * checks ExpandTilde and ExpandedSettings, which replace a leading tilde with the home folder.
 */
#include <gtest/gtest.h>

#include "platform/UserAccount.h"

namespace kestrum {
namespace {

TEST(UserAccount, TheFullNameComesBeforeTheLoginName) {
    // Only the text before the first comma counts as the full name. When that is empty or the
    // field is null, the login name is used; with both null the result is empty.
    EXPECT_EQ(AccountNameFrom("Ann Builder,Room 4,555-1234,,", "ann"), "Ann Builder");
    EXPECT_EQ(AccountNameFrom("Ulrich R\xC3\xB6"
                              "der",
                              "ur"),
              "Ulrich R\xC3\xB6"
              "der");
    EXPECT_EQ(AccountNameFrom("", "www-data"), "www-data");
    EXPECT_EQ(AccountNameFrom(",,,", "nobody"), "nobody");
    EXPECT_EQ(AccountNameFrom(nullptr, "nobody"), "nobody");
    EXPECT_EQ(AccountNameFrom(nullptr, nullptr), "");
}

TEST(UserAccount, ATildeAtTheStartStandsForTheHomeFolder) {
    EXPECT_EQ(ExpandTilde("~", "/home/ann"), "/home/ann");
    EXPECT_EQ(ExpandTilde("~/models", "/home/ann"), "/home/ann/models");
    // Only a lone ~ or a leading ~/ is expanded; ~ann, a tilde later in the path, an empty path
    // and ~~ come back unchanged.
    for (const char* kept : {"~ann/models", "/srv/~/x", "models/~", "", "~~"})
        EXPECT_EQ(ExpandTilde(kept, "/home/ann"), kept) << kept;
    Settings typed;
    typed.MpdPath = "~/models";
    typed.SetsTable = "~/sets.csv.gz";
    const Settings expanded = ExpandedSettings(typed, "/h");
    EXPECT_EQ(expanded.MpdPath, "/h/models");
    EXPECT_EQ(expanded.SetsTable, "/h/sets.csv.gz");
}

}  // namespace
}  // namespace kestrum
