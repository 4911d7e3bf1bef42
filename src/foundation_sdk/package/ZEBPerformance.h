#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <cstddef>

// One slow case: what took long and how long, in milliseconds.
struct ZEBPerformanceRecord {
    QString name;
    double time = 0;
};

// Measures the time between named marks and keeps the latest slow cases. Its lines go to the
// console log. Times read the shared clock. Takes no lock: one thread at a time.
class ZEBPerformance {
public:
    // Seconds since 1 January 2001, GMT.
    static double timestamp();

    // Stores the time under the tag, replacing an earlier one, and answers it.
    double markTag(const QString& tag);
    // The seconds between the two marks, whichever came first; both marks go. 0 when either
    // is missing, and then nothing is removed.
    double betweenTag(const QString& tag, const QString& otherTag);
    double betweenTag(const QString& tag, const QString& otherTag, bool shouldRemove);

    // Logs the time (seconds) and records it when it reaches the valve, keeping the latest 50.
    void recordName(const QString& name, double time);
    // Drops the oldest records until at most `count` remain.
    const QList<ZEBPerformanceRecord>& keepTail(std::size_t count);

    const QMap<QString, double>& tags() const { return m_tags; }
    const QList<ZEBPerformanceRecord>& records() const { return m_records; }
    double valve() const { return m_valve; }
    void setValve(double milliseconds) { m_valve = milliseconds; }

private:
    QMap<QString, double> m_tags;
    QList<ZEBPerformanceRecord> m_records;
    double m_valve = 300; // milliseconds
};
