/*
 * Reads texts out of a response. Header bytes become Java strings, one byte per unit. The status
 * line yields its code and reason phrase. Header values are read as strict whole numbers, or as
 * HTTP dates in any of three forms. Malformed numbers and dates give the caller's default instead
 * of throwing; the status code alone goes through the runtime's parseInt.
 */
#include "javax/microedition/io/HttpResponseText.h"

#include "java/lang/Integer.h"
#include "java/lang/NumberFormatException.h"
#include "java/lang/Throwable.h"
#include "java/util/Calendar.h"
#include <cstdint>
#include <optional>
#include <vector>

namespace javax::microedition::io {

using ::java::lang::Integer;
using ::java::lang::String;

JavaPtr<String, true> latin1String(std::string_view bytes)
{
    // Every unit is rewritten from the byte read as unsigned, so byte 0xE9 becomes U+00E9 rather
    // than a sign-extended value.
    std::vector<unsigned short> units(bytes.begin(), bytes.end());
    for (size_t i = 0; i < bytes.size(); ++i)
        units[i] = static_cast<unsigned char>(bytes[i]);
    return new String(units.data(), static_cast<int>(units.size()));
}

int statusCodeOf(const JavaPtr<String, true>& statusLine)
{
    int first = statusLine->indexOf(' ');
    if (first < 0)
        return Integer::parseInt(jstr(""));
    // A line without a reason phrase ("HTTP/1.1 200") ends the code at the end of the line.
    int next = statusLine->indexOf(' ', first + 1);
    return Integer::parseInt(statusLine->substring(first + 1, next < 0 ? statusLine->length() : next));
}

JavaPtr<String, true> reasonPhraseOf(const JavaPtr<String, true>& statusLine)
{
    int first = statusLine->indexOf(' ');
    // A line with no space at all is returned whole as its own phrase.
    if (first < 0)
        return statusLine;
    int next = statusLine->indexOf(' ', first + 1);
    // "HTTP/1.1 404 Not Found" gives "Not Found". "HTTP/1.1 200", with no second space, gives
    // "200", the text after the first space.
    return statusLine->substring((next < 0 ? first : next) + 1);
}

namespace {
    // A whole decimal number: an optional minus sign and at least one digit, nothing else, within int. The
    // runtime's parseInt stops quietly at the first non-digit, which would read "12a" as 12 and "" as 0.
    std::optional<int> wholeNumber(const JavaPtr<String, true>& s)
    {
        if (!s)
            return std::nullopt;
        int n = s->length();
        int i = n > 0 && s->charAt(0) == '-' ? 1 : 0;
        if (i == n)
            return std::nullopt;
        long long v = 0;
        for (; i < n; ++i) {
            unsigned short c = s->charAt(i);
            // Stopping once v passes 2^31 keeps v*10+9 well within long long, however long the
            // digit run. The range check below then decides: "-2147483648" reads as INT32_MIN,
            // while "2147483648" is refused.
            if (c < '0' || c > '9' || v > 0x80000000LL)
                return std::nullopt;
            v = v * 10 + (c - '0');
        }
        if (s->charAt(0) == '-')
            v = -v;
        if (v < INT32_MIN || v > INT32_MAX)
            return std::nullopt;
        return static_cast<int>(v);
    }

    int parseDateNumber(const JavaPtr<String, true>& s)
    {
        std::optional<int> v = wholeNumber(s);
        if (!v)
            throw ::java::lang::NumberFormatException();
        return *v;
    }
}

int headerValueInt(const JavaPtr<String, true>& value, int def)
{
    std::optional<int> v = wholeNumber(value);
    // A value of -1 is treated like a missing or malformed one and gives def.
    return !v || *v == -1 ? def : *v;
}

namespace {
    enum class DateForm { Rfc1123, Rfc850, Asctime };

    constexpr const char* monthNames[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

    int monthOf(const JavaPtr<String, true>& name)
    {
        for (int m = 0; m < 12; ++m) {
            // The match ignores case; -1 for an unknown name makes readDate return def.
            if (name->equalsIgnoreCase(jstr(monthNames[m])))
                return m;
        }
        return -1;
    }

    // A missing separator ends the read: every search below must find its character.
    struct Cursor {
        JavaPtr<String, true> text;
        int pos = 0;
        bool ok = true;

        JavaPtr<String, true> upTo(int separator)
        {
            // Once a search fails, every later upTo also fails and returns "", so callers check ok
            // once after several reads.
            int at = ok ? text->indexOf(separator, pos) : -1;
            if (at < 0) {
                ok = false;
                return jstr("");
            }
            JavaPtr<String, true> part = text->substring(pos, at);
            pos = at + 1;
            return part;
        }
        JavaPtr<String, true> rest() { return text->substring(pos); }
    };

    long long readDate(JavaPtr<String, true> v, long long def)
    {
        DateForm form = DateForm::Asctime;
        // " GMT" anywhere marks RFC 1123 when the first blank is at index 4, as after "Sun,", and
        // RFC 850 otherwise. Without it, asctime is assumed. The last four characters are then
        // cut, which removes " GMT" when it ends the value.
        if (v->indexOf(jstr(" GMT")) >= 0) {
            form = v->indexOf(' ') == 4 ? DateForm::Rfc1123 : DateForm::Rfc850;
            v = v->substring(0, v->length() - 4);
        }
        int weekdayEnd = v->indexOf(' ');
        if (weekdayEnd < 0)
            return def;
        // The weekday before the first blank is skipped without being checked.
        Cursor c { v->substring(weekdayEnd + 1) };

        int day = 0, year = 0;
        JavaPtr<String, true> month, time;
        switch (form) {
        case DateForm::Rfc1123: {
            JavaPtr<String, true> dayText = c.upTo(' ');
            month = c.upTo(' ');
            JavaPtr<String, true> yearText = c.upTo(' ');
            if (!c.ok)
                return def;
            day = parseDateNumber(dayText);
            year = parseDateNumber(yearText);
            time = c.rest();
            break;
        }
        case DateForm::Rfc850: {
            JavaPtr<String, true> dayText = c.upTo('-');
            month = c.upTo('-');
            JavaPtr<String, true> yearText = c.upTo(' ');
            if (!c.ok)
                return def;
            day = parseDateNumber(dayText);
            int shortYear = parseDateNumber(yearText);
            // Two-digit years below 70 count as 20xx and the rest as 19xx, so "94" gives 1994 and
            // "06" gives 2006.
            year = shortYear < 70 ? 2000 + shortYear : 1900 + shortYear;
            time = c.rest();
            break;
        }
        case DateForm::Asctime: {
            month = c.upTo(' ');
            // A one-digit day is padded with a blank ("Nov  6").
            while (c.ok && c.pos < c.text->length() && c.text->charAt(c.pos) == ' ')
                ++c.pos;
            JavaPtr<String, true> dayText = c.upTo(' ');
            // "Sun Nov  6 08:49:37 1994" reads as month "Nov", day "6", time "08:49:37" (between
            // the day and the last blank) and year 1994 (after the last blank).
            int lastBlank = c.text->lastIndexOf(' ');
            // Refused when no blank follows the day, so that no time can lie between the day and
            // the year.
            if (!c.ok || lastBlank < c.pos)
                return def;
            day = parseDateNumber(dayText);
            year = parseDateNumber(c.text->substring(lastBlank + 1));
            time = c.text->substring(c.pos, lastBlank);
            break;
        }
        }

        int monthNumber = monthOf(month);
        if (monthNumber < 0)
            return def;
        Cursor t { time };
        // The time must be h:m:s, with seconds being everything after the second colon: "08:49:37"
        // gives 8, 49 and 37. Any part that is not a whole number throws and ends in def.
        JavaPtr<String, true> hourText = t.upTo(':');
        JavaPtr<String, true> minuteText = t.upTo(':');
        if (!t.ok)
            return def;
        int hour = parseDateNumber(hourText);
        int minute = parseDateNumber(minuteText);
        int second = parseDateNumber(t.rest());

        JavaPtr<::java::util::Calendar> cal = ::java::util::Calendar::getInstance();
        cal->set(::java::util::Calendar::YEAR, year);
        // monthOf counts Jan as 0, which matches Calendar's zero-based MONTH.
        cal->set(::java::util::Calendar::MONTH, monthNumber);
        cal->set(::java::util::Calendar::DATE, day);
        cal->set(::java::util::Calendar::HOUR_OF_DAY, hour);
        cal->set(::java::util::Calendar::MINUTE, minute);
        cal->set(::java::util::Calendar::SECOND, second);
        return cal->getTimeInMillis();
    }
}

long long headerValueDate(const JavaPtr<String, true>& value, long long def)
{
    if (!value)
        return def;
    try {
        return readDate(value, def);
    } catch (::java::lang::Throwable&) {
        // A number that does not read is a malformed date like any other.
        return def;
    }
}

} // namespace javax::microedition::io
