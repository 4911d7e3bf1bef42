#pragma once

#include <QString>

#include <cstdint>

// Application-wide utilities.
class OtherUnit {
public:
    // The application's short version string ("2.1.0").
    static QString getLocAppVersion();

    // The version as a number: the parts between the dots, each read as an integer from its
    // start (0 when it has none), joined two digits each (n = n * 100 + part), then widened by
    // 100 until the number reaches 1,000,000: "2.1.0" and "2.1" give 2,010,000, "2.1.0.5"
    // gives 2,010,005. A version of zeros only, or none, gives 0.
    static std::int64_t getLocAppVersionInt();
    static std::int64_t versionNumber(const QString& version);
};
