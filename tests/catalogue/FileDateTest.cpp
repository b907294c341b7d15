#include "catalogue/FileDate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace kestrum {
namespace {

// Sets the process's time zone for one scope and puts the old one back after.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        Use(zone);
    }
    ~ScopedTimeZone() { Use(old_ ? old_->c_str() : nullptr); }

private:
    static void Use(const char* zone) {
        zone ? ::setenv("TZ", zone, 1) : ::unsetenv("TZ");
        ::tzset();
    }
    std::optional<std::string> old_;
};

constexpr std::int64_t kMarch5 = 1772716029;  // 2026-03-05 13:07:09 UTC

// The text is read back in another time zone than it was written in: the
// offset alone names the moment, so 02:30 of the repeated hour at the end of
// summer time converts back to the right one of its two moments.
TEST(FileDate, WritesLocalTimeWithItsOffsetAndReadsItBackAnywhere) {
    const struct {
        const char* zone;
        std::int64_t moment;
        const char* text;
    } rows[] = {
        {"Europe/Berlin", kMarch5, "2026-03-05 14:07:09 +01:00"},
        {"Europe/Berlin", 1774745999, "2026-03-29 01:59:59 +01:00"},  // summer time starts a second later
        {"Europe/Berlin", 1774746000, "2026-03-29 03:00:00 +02:00"},
        {"Europe/Berlin", 1792888200, "2026-10-25 02:30:00 +02:00"},  // the repeated hour, first pass
        {"Europe/Berlin", 1792891800, "2026-10-25 02:30:00 +01:00"},  // and second pass
        {"America/St_Johns", kMarch5, "2026-03-05 09:37:09 -03:30"},
        {"Asia/Kolkata", kMarch5, "2026-03-05 18:37:09 +05:30"},
        {"UTC", 0, "1970-01-01 00:00:00 +00:00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.zone) + " " + row.text);
        {
            ScopedTimeZone written(row.zone);
            EXPECT_EQ(FormatFileDate(row.moment), row.text);
        }
        ScopedTimeZone read("America/Los_Angeles");
        EXPECT_EQ(ParseFileDate(row.text), row.moment);
    }
}

TEST(FileDate, ConvertsBackToTheSameSecondAllYearRound) {
    for (const char* zone : {"Europe/Berlin", "America/St_Johns", "Asia/Kolkata", "UTC"}) {
        ScopedTimeZone scoped(zone);
        for (std::int64_t t = 1767225600; t < 1767225600 + 366 * 86400; t += 3599)
            ASSERT_EQ(ParseFileDate(FormatFileDate(t)), t) << zone << " " << FormatFileDate(t);
    }
}

TEST(FileDate, RejectsTextOfAnotherFormOrAMomentThatDoesNotExist) {
    for (const char* text : {"",
                             "x",
                             "2026-03-05 14:07:09",
                             "2026-03-05 14:07:09 +0100",
                             "2026-03-05T14:07:09 +01:00",
                             "2026-03-05 14:07:09 +01:00 ",
                             " 2026-03-05 14:07:09 +01:00",
                             "2026-3-05 14:07:09 +01:00",
                             "2026-03-05 14:07:09 *01:00",
                             "2026-+3-05 14:07:09 +01:00",
                             "05.03.2026 14:07:09 +01:00",
                             "2026-13-05 14:07:09 +01:00",
                             "2026-00-05 14:07:09 +01:00",
                             "2026-02-29 14:07:09 +01:00",
                             "2026-04-31 14:07:09 +01:00",
                             "2026-03-00 14:07:09 +01:00",
                             "2026-03-05 24:00:00 +01:00",
                             "2026-03-05 14:60:09 +01:00",
                             "2026-03-05 14:07:60 +01:00",
                             "2026-03-05 14:07:09 +01:60"})
        EXPECT_EQ(ParseFileDate(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(ParseFileDate("2024-02-29 12:00:00 +00:00"), 1709208000);
}

}  // namespace
}  // namespace kestrum
