#pragma once

#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>

namespace platform {
class Bundle;
}

// Facts of the application's bundle and hand-over to the system's telephone, message and mail
// handlers. Stateless except the kept bundle identifier; any thread.
class ZEBSystemInfo {
public:
    static ZEBSystemInfo& singleton();
    ZEBSystemInfo(const ZEBSystemInfo&) = delete;
    ZEBSystemInfo& operator=(const ZEBSystemInfo&) = delete;

    static QString appVersion();
    static QString appShortVersion();
    // Read once, then kept for the process.
    static QString appIdentifier();
    // The main bundle's URL scheme: the first "CFBundleURLTypes" entry named `name` (any entry
    // for no name) whose first scheme is not empty; nothing when there is none.
    static std::optional<QString> appSchema(const QString& name = {});
    static bool requiresPhoneOS();

    // "<system name> <system version>".
    static QString OSVersion();
    static QString deviceModel();
    // The model names a phone ("iPhone", "iPod", "iTouch") or a pad ("iPad"), in any case.
    static bool isDevicePhone();
    static bool isDevicePad();

    // The main screen's pixel size is width x height in either orientation.
    static bool isScreenSize(double width, double height);
    static bool isPhone35();
    static bool isPhoneRetina35();
    static bool isPhoneRetina4();
    static bool isPad();
    static bool isPadRetina();
    static bool isPhone();

private:
    ZEBSystemInfo() = default;
};

// The screen classes of a screen of `pixels` on a device that is a pad or not, for an
// application that requires the phone system or not: what ZEBSystemInfo answers for the main
// screen, kept apart so each screen can be judged.
struct ZEBScreenClasses {
    bool isPhone35 = false;
    bool isPhoneRetina35 = false;
    bool isPhoneRetina4 = false;
    bool isPad = false;
    bool isPadRetina = false;
    bool isPhone() const { return isPhone35 || isPhoneRetina35 || isPhoneRetina4; }
};
ZEBScreenClasses zeb_screenClasses(const QSizeF& pixels, bool isDevicePad, bool requiresPhoneOS);

// The bundle's "CFBundleShortVersionString" and "CFBundleVersion".
QString zeb_shortVersionString(const platform::Bundle& bundle);
QString zeb_versionString(const platform::Bundle& bundle);
// The main bundle's "CFBundleDisplayName" of the table "InfoPlist"; the bundle's own when the
// table has none.
QString zeb_displayNameString(const platform::Bundle& bundle);
// The short version as a number, two digits a part, widened to at least seven digits
// (1.2.3 -> 1020300); 0 without a version, or for one of zeros only.
std::int64_t zeb_applicationVersionInt(const platform::Bundle& bundle);

// Device identifiers, 32 lower-case hexadecimal digits: the MD5 of the vendor identifier (the
// setting kVendorIdentifierKey of the standard user defaults; no hardware address is read)
// for the maker's applications, of it followed by the bundle identifier for this one. Nothing
// without a vendor identifier. Derived again on every call.
inline const QString kVendorIdentifierKey = QStringLiteral("ZEBVendorIdentifier");
std::optional<QString> zeb_uniqueGlobalDeviceIdentifier();
std::optional<QString> zeb_uniqueDeviceIdentifier();

// The device's permissions and audio route, as the foundation's device operations answer them
// (main thread): recording refused only once the permission request answered no; a route to
// headphones; the camera refused only when the platform says so.
bool zeb_canRecord();
bool zeb_isHeadsetPluggedIn();
bool zeb_canAccessCamera();

// Hand-over through the foundation's device operations (main thread): a text already starting
// with "tel://", "sms://" or "mailto://" is used as it is, any other is percent-escaped behind
// that prefix. A link under 7 characters, or one the system does not open, gives false. The
// system is handed the link's opaque form ("tel:10086").
bool zeb_dialPhone(const QString& number);
bool zeb_sendSMS(const QString& number);
bool zeb_sendEMail(const QString& address);
