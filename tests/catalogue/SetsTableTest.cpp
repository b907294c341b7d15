/*
 * Checks the table that gives set numbers their release years. SetNumberFromName turns a model
 * file name into a set number, SetYearsFromBytes parses CSV text into a SetYears lookup, and
 * ReadSetsTable reads a plain or gzip file. ReadSetsTable reports any failure as a FileError
 * carrying the path and a reason. Gzipped builds compressed input in memory with zlib.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zlib.h>

#include "catalogue/SetsTable.h"
#include "platform/RunError.h"
#include "tests/support/TempDir.h"

namespace kestrum {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// A file whose first line differs, or an empty file, is reported as not a table of sets.
const std::string kHeader = "set_num,name,year,theme_id,num_parts,img_url\n";

TEST(SetNumberFromName, LeadingDigitsAndTheirVariant) {
    const std::pair<const char*, const char*> names[] = {
        {"10182 - Cafe Corner", "10182-1"},
        {"1682-1 - Space Shuttle", "1682-1"},
        {"4489-1-AT-AT-Mini", "4489-1"},
        {"4484+4485 - TIE Bomber", "4484-1"},
        {"6021-2", "6021-2"},
        {"6021-12x", "6021-12"},
        {"7140", "7140-1"},
        {"7140-", "7140-1"},
        {"7140-AT", "7140-1"},
        {"m6459", ""},
        {"- 6459", ""},
        {"", ""},
    };
    // The number is the leading digits, then '-' and the digits right after it, or "-1" when no
    // digits follow. So "6021-12x" gives 6021-12, "7140-AT" and "4484+4485" take variant 1, and a
    // name that does not start with a digit gives an empty string.
    for (const auto& [name, number] : names) EXPECT_EQ(SetNumberFromName(name), number) << name;
}

TEST(SetsTable, ReadsQuotedRowsAndKeepsYearsOfTheRange) {
    // The rows cover a doubled quote and a comma inside quotes, a quoted line break, a CR LF end,
    // years 1899 and 2100 outside the kept range, an empty year and a blank last line. Only the
    // first three sets are kept.
    const SetYears years = SetYearsFromBytes(kHeader +
                                                 "10182-1,Cafe Corner,2007,155,2056,https://x/10182-1.jpg\r\n"
                                                 "6080-1,\"King's Castle, \"\"Classic\"\"\",1984,186,674,\n"
                                                 "4489-1,\"AT-AT\nMini\",2003,158,81,\n"
                                                 "1-1,Too old,1899,1,1,\n"
                                                 "2-1,Too new,2100,1,1,\n"
                                                 "3-1,No year,,1,1,\n"
                                                 "\n",
                                             "sets.csv");
    EXPECT_EQ(years.YearOf("10182-1"), 2007);
    EXPECT_EQ(years.YearOf("6080-1"), 1984);
    EXPECT_EQ(years.YearOf("4489-1"), 2003);
    for (const char* absent : {"1-1", "2-1", "3-1", "9999-1", "10182"}) EXPECT_FALSE(years.YearOf(absent)) << absent;
    EXPECT_EQ(years.Size(), 3u);
}

std::string Gzipped(const std::string& text) {
    z_stream stream{};
    // 16 + MAX_WBITS makes zlib write a gzip header and trailer, and deflateBound sizes the buffer
    // so one Z_FINISH call completes the stream.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

TEST(SetsTable, ReadsAGzipCompressedTable) {
    test::TempDir dir;
    const std::string path = dir.Write("sets.csv.gz", Gzipped(kHeader + "7140-1,X-Wing Fighter,1999,158,263,\n"));
    EXPECT_EQ(ReadSetsTable(path).YearOf("7140-1"), 1999);

    // Cutting the stream to 12 bytes leaves it unfinished, so decompression fails.
    const std::string broken = dir.Write("broken.csv.gz", Gzipped(kHeader).substr(0, 12));
    EXPECT_THAT([&] { ReadSetsTable(broken); }, ThrowsMessage<FileError>(HasSubstr("broken gzip compression")));
}

// A table that cannot be used is named with the reason; the run goes on without it.
TEST(SetsTable, ATableThatCannotBeReadIsNamedWithTheReason) {
    test::TempDir dir;
    const std::string fifo = dir.Path("sets.fifo");
    ::mkfifo(fifo.c_str(), 0600);
    const std::pair<std::string, std::string> cases[] = {
        {dir.Path("missing.csv"), "No such file or directory"},
        {fifo, "not a regular file"},
        {dir.MakeDir("folder.csv"), "not a regular file"},
        {dir.Write("other.csv", "id,title\n1,x\n"), "not a table of sets"},
        {dir.Write("empty.csv", ""), "not a table of sets"},
        {dir.Write("short.csv", kHeader + "10182-1,Cafe Corner\n"), "line 2 is not a row of the table"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        try {
            ReadSetsTable(path);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), path);
            // HasSubstr is used because the reason may carry more text around the expected words.
            EXPECT_THAT(error.Reason(), HasSubstr(reason));
        }
    }
}

}  // namespace
}  // namespace kestrum
