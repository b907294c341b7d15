/*
 * Checks that WriteListing turns models into MPDListing.csv in the test folder. It checks the file
 * byte for byte against a golden copy, writes only the header for no models, doubles quotes inside
 * values, and keeps the old file when a write fails. The fixture's Write runs WriteListing with
 * the SiteTest folder, files and host, then reads the written page back, so every test sees
 * exactly what landed on disk.
 */
#include <gtest/gtest.h>

#include "listing/Listing.h"
#include "tests/site/SiteTestSupport.h"

namespace kestrum {
namespace {

using test::MakeModel;

// Every listing starts with this header row, and its lines end in CRLF; with no models it is the
// whole file.
const std::string kHeader =
    "\"modelno\",\"modelname\",\"author\",\"Peeron\",\"date\",\"filename\",\"filesize\",\"set-year\"\r\n";

class Listing : public test::SiteTest {
protected:
    std::string Write(const Models& models) {
        WriteListing(models, dir.Path(), files, host);
        return Page("MPDListing.csv");
    }
};

TEST_F(Listing, MatchesTheGoldenListingByteForByte) {
    EXPECT_EQ(Write(test::SampleCollection()),
              test::ReadFile(KESTRUM_SOURCE_DIR "/tests/listing/golden/MPDListing.csv"));
    EXPECT_EQ(test::FileNamesIn(dir.Path()), std::vector<std::string>{"MPDListing.csv"});
    // One progress value and one event pump per model: 25, 50, 75, 100 are four steps on the
    // listing bar, matching the four pumps.
    EXPECT_EQ(host.values[ProgressBar::Listing], (std::vector<int>{25, 50, 75, 100}));
    EXPECT_EQ(host.eventPumps, 4);
}

TEST_F(Listing, WithoutModelsOnlyTheHeaderIsWritten) {
    EXPECT_EQ(Write({}), kHeader);
    // With nothing to list, no progress value is reported on any bar.
    EXPECT_TRUE(host.values.empty());
}

// Quotes inside values are doubled, so every line reads as eight fields in any
// CSV reader; nothing else is escaped or trimmed, and text stays UTF-8.
TEST_F(Listing, QuotesInsideValuesAreDoubledAndNothingElseChanges) {
    const Models models = {MakeModel("a,b", "say \"hi\", twice", "\"", "x\"\"y", "1", "d"),
                           MakeModel("c",
                                     " \xC5\x81\xC3\xB3"
                                     "d\xC5\xBA & <i> ",
                                     "", "", "2", "")};
    // MakeModel's fifth argument lands under filesize and its sixth under date; filename is the
    // model number plus .mpd, and set-year stays empty.
    EXPECT_EQ(Write(models),
              kHeader +
                  "\"a,b\",\"say \"\"hi\"\", twice\",\"\"\"\",\"x\"\"\"\"y\",\"d\",\"a,b.mpd\",\"1\",\"\"\r\n"
                  "\"c\",\" \xC5\x81\xC3\xB3"
                  "d\xC5\xBA & <i> \",\"\",\"\",\"\",\"c.mpd\",\"2\",\"\"\r\n");
}

TEST_F(Listing, AFailedWriteNamesTheFileAndKeepsTheOldOne) {
    test::ExpectFailedWriteKeepsOldFile(dir, "MPDListing.csv",
                                        [&] { WriteListing({MakeModel("a")}, dir.Path(), files, host); });
}

}  // namespace
}  // namespace kestrum
