#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace platform {

// An automation date: days since 30 December 1899 with the time of day as the fraction,
// and a status that says whether the value means a date at all.
class OleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    OleDateTime() = default;  // valid, 30 December 1899 00:00
    explicit OleDateTime(double dt) : m_dt(dt), m_status(valid) {}
    // Invalid parts (month 0, day 0, hour 24, …) give an invalid date with value 0.
    OleDateTime(int year, int month, int day, int hour, int minute, int second);
    // An MS-DOS date and time: year since 1980, month, day / hours, minutes, seconds / 2.
    OleDateTime(std::uint16_t dosDate, std::uint16_t dosTime);

    static OleDateTime GetCurrentTime();
    // Tests fix "now" through this seam; an empty function restores the system clock.
    static void SetClockForTesting(std::function<OleDateTime()> clock);

    bool SetDateTime(int year, int month, int day, int hour, int minute, int second);
    // Reads a date typed or stored as text: "YYYY-MM-DD", "YYYY/MM/DD", "YYYY年M月D日",
    // each optionally followed by a time "HH:MM" or "HH:MM:SS"; or a time alone.
    bool ParseDateTime(const QString& text);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 Sunday … 7 Saturday

    // strftime-like: %Y %m %d %H %M %S %y %%; an invalid date formats as the empty text.
    QString Format(const QString& format) const;

    bool operator==(const OleDateTime& other) const {
        return m_status == other.m_status && m_dt == other.m_dt;
    }
    bool operator<(const OleDateTime& other) const { return m_dt < other.m_dt; }

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;

private:
    struct Parts {
        int year, month, day, hour, minute, second, dayOfWeek;
    };
    bool parts(Parts& out) const;
};

}  // namespace platform
