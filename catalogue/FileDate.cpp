/*
 * Converts between seconds since the epoch and a fixed-width date text. Formatting breaks the
 * moment into local-time fields with localtime_r and writes the zone's UTC offset after them.
 * Parsing checks the text's shape and each field's range, reads the fields as UTC through timegm,
 * then subtracts the written offset. The result therefore does not depend on the zone of the
 * machine that parses it.
 */
#include "catalogue/FileDate.h"

#include <ctime>
#include <string_view>

namespace kestrum {

namespace {

// "YYYY-MM-DD HH:MM:SS +HH:MM": 25 characters, digits everywhere but at the
// separator positions below.
constexpr std::string_view kPattern = "0000-00-00 00:00:00 +00:00";

bool HasFileDateShape(const std::string& text) {
    if (text.size() != kPattern.size()) return false;
    // A '0' in the pattern needs a digit, '+' takes '+' or '-', and any other character must match
    // exactly.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char wanted = kPattern[i];
        const char c = text[i];
        if (wanted == '0') {
            if (c < '0' || c > '9') return false;
        } else if (wanted == '+') {
            if (c != '+' && c != '-') return false;
        } else if (c != wanted) {
            return false;
        }
    }
    return true;
}

// Writes the last `digits` decimal digits of `value` at `pos`, with leading zeros.
void PutDigits(std::string& text, std::size_t pos, std::size_t digits, long value) {
    // Fills from the right. For example, 2024 with four digits writes "2024", and 7 with two
    // digits writes "07". Higher digits than `digits` are dropped.
    for (std::size_t i = pos + digits; i > pos; value /= 10) text[--i] = static_cast<char>('0' + value % 10);
}

int Number(const std::string& text, std::size_t pos, std::size_t digits) {
    int value = 0;
    // Called only after HasFileDateShape, so each character here is a digit.
    for (std::size_t i = pos; i < pos + digits; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// 1900 is not a leap year, and 2000 is.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // `month` must be 1 to 12, which ParseFileDate checks before calling.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::string FormatFileDate(std::int64_t secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is seconds east of UTC. Its size becomes minutes here and the sign is written
    // separately: -18000 gives 300 minutes and "-05:00", while 19800 gives 330 minutes and
    // "+05:30".
    const long offsetMinutes = (local.tm_gmtoff < 0 ? -local.tm_gmtoff : local.tm_gmtoff) / 60;
    // Written digit by digit: the scan formats one date per model, and this is
    // several times faster than a formatted print.
    std::string text(kPattern);
    PutDigits(text, 0, 4, local.tm_year + 1900);
    PutDigits(text, 5, 2, local.tm_mon + 1);
    PutDigits(text, 8, 2, local.tm_mday);
    PutDigits(text, 11, 2, local.tm_hour);
    PutDigits(text, 14, 2, local.tm_min);
    PutDigits(text, 17, 2, local.tm_sec);
    text[20] = local.tm_gmtoff < 0 ? '-' : '+';
    PutDigits(text, 21, 2, offsetMinutes / 60);
    PutDigits(text, 24, 2, offsetMinutes % 60);
    return text;
}

std::optional<std::int64_t> ParseFileDate(const std::string& text) {
    if (!HasFileDateShape(text)) return std::nullopt;
    const int year = Number(text, 0, 4);
    const int month = Number(text, 5, 2);
    const int day = Number(text, 8, 2);
    const int hour = Number(text, 11, 2);
    const int minute = Number(text, 14, 2);
    const int second = Number(text, 17, 2);
    const int offsetHours = Number(text, 21, 2);
    const int offsetMinutes = Number(text, 24, 2);
    // A seconds field of 60 is rejected, as is 30 February or 29 February in a non-leap year.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59 || offsetMinutes > 59)
        return std::nullopt;

    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // For example, "2024-03-01 12:00:00 +02:00" reads as 12:00 UTC through timegm. Subtracting
    // 7200 gives the moment 10:00 UTC.
    const std::int64_t offset = (offsetHours * 3600 + offsetMinutes * 60) * (text[20] == '-' ? -1 : 1);
    return static_cast<std::int64_t>(timegm(&fields)) - offset;
}

}  // namespace kestrum
