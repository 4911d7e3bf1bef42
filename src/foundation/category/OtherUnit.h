#pragma once

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <optional>

// The App Store's answer about this application (OtherUnit::getAppVersionFromAppStore).
struct AppStoreVersion {
    // major * 10,000 + minor * 100 + patch of the store's version; 10,000 when the store
    // knows no such application; 0 when the lookup failed or the version has not three parts.
    // Not on the scale of OtherUnit::getLocAppVersionInt(): convert one before comparing.
    std::uint64_t number = 0;
    // The store's version text; empty when the lookup failed or found nothing.
    QString version;
    // The store's "results", when the version had three parts.
    std::optional<QVariantList> results;
};

// Application-wide utilities: the version, display texts of profile codes, the App Store, URL
// schemes, and the current time as texts and numbers. Stateless; any thread unless a method
// says otherwise.
class OtherUnit {
public:
    // The application's short version string ("2.1.0").
    static QString getLocAppVersion();

    // The version as a number: the parts between the dots, each read as an integer from its
    // start (0 when it has none), joined two digits each (n = n * 100 + part), then widened by
    // 100 until the number reaches 1,000,000: "2.1.0" and "2.1" give 2,010,000, "2.1.0.5"
    // gives 2,010,005. A version of zeros only, or none, gives 0; one too long for the
    // integer gives its largest value.
    static std::int64_t getLocAppVersionInt();
    static std::int64_t versionNumber(const QString& version);

    // "a.b.c.d" of the four bytes, the most significant first.
    static QString ipFromInt(std::uint32_t address);

    // Sex: 0 "保密" (not localised), 1 male, 2 female, anything else "unknown" (localised).
    // Back from a text: 1 or 2 for their localised texts, 0 for every other text.
    static QString sexFromIntToStr(std::int64_t sex);
    static std::int64_t sexFromStrToInt(const QString& text);
    // Blood group: 1 "A", 2 "B", 3 "AB", 4 "O"; the empty text for other codes and 0 for other
    // texts (case matters).
    static QString bloodFromIntToStr(std::int64_t blood);
    static std::int64_t bloodFromStrToInt(const QString& text);
    // Duty: 1 teacher, 2 student, 3 parent, anything else staff or other (localised).
    static QString roleFromIntToStr(std::int64_t role);

    // "MM-dd" of a "yyyy-MM-dd" text (the parts read as integers, two digits each); a text
    // without two hyphens comes back unchanged.
    static QString modifyBirthdayDisplay(const QString& date);
    // The file extension of an application's icon: always "png".
    static QString getAppIconFileExt(std::uint64_t appId, const QString& code);

    // The application's page in the App Store: "<store>/cn/app/id<App Store id>?mt=8".
    static QString getDownloadUrlForSelfNormalDevice();
    // Asks the App Store's lookup service for this application's version. Blocks the calling
    // thread until the answer (or the request's time-out); never fails: a network error or an
    // unreadable answer gives number 0 and an empty version.
    static AppStoreVersion getAppVersionFromAppStore();
    // The App Store's address: the setting "AppStoreURL" beside the configuration file (the
    // stand-in backend gives its own), else the public store.
    static QString appStoreURL();

    // Whether the system can open "<scheme>://", that is, has a program for the scheme.
    static bool isInstalledApplication(const QString& scheme);
    // The first scheme of the first "CFBundleURLTypes" entry of the application's information;
    // the empty text when there is none.
    static QString getSelfUrlSchemes();

    // A new UUID: 36 characters, upper-case hexadecimal, with hyphens.
    static QString createGUIDStr();
    // Now (the shared clock) as "yyyyMMddHHmmss" in the device's time zone.
    static QString getCurrentTimeString();
    // Today as year * 10,000 + month * 100 + day.
    static std::int64_t getCurrentDateString();
    // Whether the whole text is one decimal integer with an optional sign; blanks and line
    // ends around it are allowed.
    static bool isPureInt(const QString& text);
};
