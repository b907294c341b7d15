#include "catalogue/FileDate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace kestrum {
namespace {

// Sets the process's time zone for one test and puts the old one back after.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

constexpr std::int64_t kMarch5 = 1772716029;            // 2026-03-05 13:07:09 UTC
constexpr std::int64_t kSummerTimeStarts = 1774746000;  // 2026-03-29 01:00:00 UTC
constexpr std::int64_t kRepeatedHourFirst = 1792888200;  // 2026-10-25 00:30:00 UTC
constexpr std::int64_t kRepeatedHourSecond = 1792891800; // 2026-10-25 01:30:00 UTC

TEST(FileDate, WritesLocalTimeWithItsOffset) {
    ScopedTimeZone berlin("Europe/Berlin");
    EXPECT_EQ(FormatFileDate(kMarch5), "2026-03-05 14:07:09 +01:00");
    EXPECT_EQ(FormatFileDate(kSummerTimeStarts - 1), "2026-03-29 01:59:59 +01:00");
    EXPECT_EQ(FormatFileDate(kSummerTimeStarts), "2026-03-29 03:00:00 +02:00");
}

TEST(FileDate, WritesNegativeAndHalfHourOffsets) {
    {
        ScopedTimeZone stJohns("America/St_Johns");
        EXPECT_EQ(FormatFileDate(kMarch5), "2026-03-05 09:37:09 -03:30");
    }
    {
        ScopedTimeZone kolkata("Asia/Kolkata");
        EXPECT_EQ(FormatFileDate(kMarch5), "2026-03-05 18:37:09 +05:30");
    }
    ScopedTimeZone utc("UTC");
    EXPECT_EQ(FormatFileDate(0), "1970-01-01 00:00:00 +00:00");
}

// When summer time ends the clock shows 02:30 twice; the offset tells them apart.
TEST(FileDate, TellsTheTwoPassesOfTheRepeatedHourApart) {
    ScopedTimeZone berlin("Europe/Berlin");
    const std::string first = FormatFileDate(kRepeatedHourFirst);
    const std::string second = FormatFileDate(kRepeatedHourSecond);
    EXPECT_EQ(first, "2026-10-25 02:30:00 +02:00");
    EXPECT_EQ(second, "2026-10-25 02:30:00 +01:00");
    EXPECT_EQ(ParseFileDate(first), kRepeatedHourFirst);
    EXPECT_EQ(ParseFileDate(second), kRepeatedHourSecond);
}

TEST(FileDate, ConvertsBackToTheSameSecondAllYearRound) {
    for (const char* zone : {"Europe/Berlin", "America/St_Johns", "Asia/Kolkata", "UTC"}) {
        ScopedTimeZone scoped(zone);
        for (std::int64_t t = 1767225600; t < 1767225600 + 366 * 86400; t += 3599)
            ASSERT_EQ(ParseFileDate(FormatFileDate(t)), t) << zone << " " << FormatFileDate(t);
    }
}

TEST(FileDate, ReadsTheMomentWhateverTheCurrentTimeZone) {
    std::string written;
    {
        ScopedTimeZone berlin("Europe/Berlin");
        written = FormatFileDate(kRepeatedHourSecond);
    }
    ScopedTimeZone stJohns("America/St_Johns");
    EXPECT_EQ(ParseFileDate(written), kRepeatedHourSecond);
}

TEST(FileDate, RejectsTextOfAnotherForm) {
    for (const char* text : {"", "x", "2026-03-05 14:07:09", "2026-03-05 14:07:09 +0100", "2026-03-05T14:07:09 +01:00",
                             "2026-03-05 14:07:09 +01:00 ", " 2026-03-05 14:07:09 +01:00", "2026-3-05 14:07:09 +01:00",
                             "2026-03-05 14:07:09 *01:00", "2026-+3-05 14:07:09 +01:00", "05.03.2026 14:07:09 +01:00"})
        EXPECT_EQ(ParseFileDate(text), std::nullopt) << '"' << text << '"';
}

TEST(FileDate, RejectsDatesAndTimesThatDoNotExist) {
    for (const char* text : {"2026-13-05 14:07:09 +01:00", "2026-00-05 14:07:09 +01:00", "2026-02-29 14:07:09 +01:00",
                             "2026-04-31 14:07:09 +01:00", "2026-03-00 14:07:09 +01:00", "2026-03-05 24:00:00 +01:00",
                             "2026-03-05 14:60:09 +01:00", "2026-03-05 14:07:60 +01:00", "2026-03-05 14:07:09 +01:60"})
        EXPECT_EQ(ParseFileDate(text), std::nullopt) << text;
    EXPECT_NE(ParseFileDate("2024-02-29 12:00:00 +00:00"), std::nullopt);
}

}  // namespace
}  // namespace kestrum
