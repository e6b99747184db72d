#include "platform/variant/OleDateTime.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <cmath>
#include <mutex>

namespace platform {
namespace {

// Day 0 of the scale; dates count whole days from it in both directions.
const QDate kEpoch(1899, 12, 30);
// The automation date covers years 100 to 9999.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.99999;

std::mutex g_clockMutex;
std::function<OleDateTime()> g_clock;

// Time fields are range-checked here; month and day are left to QDate, so 31 February and month 0
// fail too.
bool toDouble(int year, int month, int day, int hour, int minute, int second, double& out) {
    if (year < 100 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return false;
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    const double days = double(kEpoch.daysTo(date));
    // 12:30:00 gives 45000 / 86400, about 0.520833.
    const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before the epoch the time of day still counts forward from midnight: -1.25 is
    // 29 December 1899 06:00.
    out = days >= 0 ? days + time : days - time;
    return true;
}

}  // namespace

OleDateTime::OleDateTime(int year, int month, int day, int hour, int minute, int second) {
    SetDateTime(year, month, day, hour, minute, second);
}

OleDateTime::OleDateTime(std::uint16_t dosDate, std::uint16_t dosTime) {
    // Day sits in bits 0–4, month in 5–8, and the year offset in 9–15. In the time word,
    // two-second units sit in bits 0–4, minutes in 5–10 and hours in 11–15. A dosTime of 0x6000 is
    // 12:00:00, and an all-zero date has month 0, so it is invalid.
    const int day = dosDate & 0x1f;
    const int month = (dosDate >> 5) & 0x0f;
    const int year = 1980 + (dosDate >> 9);
    const int second = (dosTime & 0x1f) * 2;
    const int minute = (dosTime >> 5) & 0x3f;
    const int hour = dosTime >> 11;
    SetDateTime(year, month, day, hour, minute, second);
}

OleDateTime OleDateTime::GetCurrentTime() {
    {
        // The lock is held while the test function runs and is released before the system clock is
        // read.
        std::lock_guard lock(g_clockMutex);
        if (g_clock)
            return g_clock();
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // Milliseconds are dropped, not rounded.
    return OleDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

void OleDateTime::SetClockForTesting(std::function<OleDateTime()> clock) {
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
}

bool OleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    double value = 0;
    if (toDouble(year, month, day, hour, minute, second, value)) {
        m_dt = value;
        m_status = valid;
        return true;
    }
    m_dt = 0;
    m_status = invalid;
    return false;
}

bool OleDateTime::ParseDateTime(const QString& input) {
    // Date parts are separated by "-", "/", "." or by 年 and 月, with an optional 日, then an
    // optional time after whitespace. An absent capture reads as 0, so no time means midnight and
    // "HH:MM" means zero seconds.
    static const QRegularExpression dateTime(
        QStringLiteral(R"(^\s*(\d{1,4})\s*(?:[-/.]|年)\s*(\d{1,2})\s*(?:[-/.]|月)\s*(\d{1,2})\s*日?)"
                       R"((?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    static const QRegularExpression timeOnly(
        QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)"));
    auto fail = [this] {
        m_dt = 0;
        m_status = invalid;
        return false;
    };
    if (const auto m = dateTime.match(input); m.hasMatch()) {
        int year = m.captured(1).toInt();
        // Years of one or two digits pivot at 30: "24" is 2024 and "85" is 1985. A three- or
        // four-digit year keeps its value, so "099" fails the year-100 bound.
        if (m.captured(1).size() <= 2)
            year += year < 30 ? 2000 : 1900;
        if (!SetDateTime(year, m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                         m.captured(5).toInt(), m.captured(6).toInt()))
            return fail();
        return true;
    }
    if (const auto m = timeOnly.match(input); m.hasMatch()) {
        const int h = m.captured(1).toInt(), mi = m.captured(2).toInt(), s = m.captured(3).toInt();
        if (h > 23 || mi > 59 || s > 59)
            return fail();
        // A time alone becomes a fraction of day 0, that is, 30 December 1899.
        m_dt = (h * 3600 + mi * 60 + s) / 86400.0;
        m_status = valid;
        return true;
    }
    return fail();
}

bool OleDateTime::parts(Parts& out) const {
    // Invalid or null status, a value outside the year range, or NaN (which fails both
    // comparisons) gives false.
    if (m_status != valid || !(m_dt >= kMinDate && m_dt <= kMaxDate))
        return false;
    double whole = std::trunc(m_dt);
    // Rounded to the nearest second: a stored time a hair below a full second shows that second.
    long long seconds = std::llround(std::fabs(m_dt - whole) * 86400.0);
    // Rounding can reach a full day: 0.9999999999 rounds to 86400 seconds, which becomes 00:00 of
    // 31 December 1899.
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += m_dt >= 0 ? 1 : -1;
    }
    const QDate date = kEpoch.addDays(static_cast<qint64>(whole));
    out.year = date.year();
    out.month = date.month();
    out.day = date.day();
    out.hour = int(seconds / 3600);
    out.minute = int(seconds / 60 % 60);
    out.second = int(seconds % 60);
    // QDate counts Monday 1 to Sunday 7; the shift gives Sunday 1, Monday 2 and Saturday 7.
    out.dayOfWeek = date.dayOfWeek() % 7 + 1;
    return true;
}

// Each getter gives -1 when parts() fails.
int OleDateTime::GetYear() const { Parts p; return parts(p) ? p.year : -1; }
int OleDateTime::GetMonth() const { Parts p; return parts(p) ? p.month : -1; }
int OleDateTime::GetDay() const { Parts p; return parts(p) ? p.day : -1; }
int OleDateTime::GetHour() const { Parts p; return parts(p) ? p.hour : -1; }
int OleDateTime::GetMinute() const { Parts p; return parts(p) ? p.minute : -1; }
int OleDateTime::GetSecond() const { Parts p; return parts(p) ? p.second : -1; }
int OleDateTime::GetDayOfWeek() const { Parts p; return parts(p) ? p.dayOfWeek : -1; }

QString OleDateTime::Format(const QString& format) const {
    Parts p;
    if (!parts(p))
        return {};
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A lone "%" at the end of the format is copied as it is.
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QChar f = format[++i];
        switch (f.unicode()) {
        case 'Y': out += QString::asprintf("%04d", p.year); break;
        // 1985 gives "85" and 2005 gives "05".
        case 'y': out += QString::asprintf("%02d", p.year % 100); break;
        case 'm': out += QString::asprintf("%02d", p.month); break;
        case 'd': out += QString::asprintf("%02d", p.day); break;
        case 'H': out += QString::asprintf("%02d", p.hour); break;
        case 'M': out += QString::asprintf("%02d", p.minute); break;
        case 'S': out += QString::asprintf("%02d", p.second); break;
        case '%': out += u'%'; break;
        // An unknown directive is kept whole, so "%q" stays "%q".
        default: out += u'%'; out += f; break;
        }
    }
    return out;
}

}  // namespace platform
