#pragma once

#include <QString>

#include <cstdint>

// Operations on the current device: camera and microphone permission, the audio route, the
// network state, and handing a number or an address to the system's dialler, messages or mail. The network reads may run on
// any thread; dialling, texting and mailing are called from the main thread.

// False only when the platform reports the camera permission as denied. This platform has no
// such query, so the answer is true.
bool canAccessCamera();

// Whether the user allows recording: false only when the audio session's permission request
// has already answered with a refusal by the time it returns (main thread).
bool canRecord();
// Whether the audio session's current route goes to headphones or a headset (main thread).
bool isHeadphone();

// The internet reachability at the moment of the call: by any route, by Wi-Fi, by the mobile
// network; and the monitor's status number (0 none, 1 mobile network, 2 Wi-Fi).
bool isNetWorkAble();
bool isNetWorkViaWifi();
bool isNetWorkViaWWAN();
std::int64_t currentNetworkStatus();

// False when the main screen is 568 points high (the 4-inch phone this application is laid out
// for), true for every other height. The screen is read once per process.
bool zq_isDeviceMoreThanIphone4S();
// The same judgement for a screen height in points; heights closer than the smallest step of
// a double count as equal.
bool isDeviceMoreThanIphone4S(double screenHeight);

// Hands "tel://<number>" ("sms://<number>", "mailto://<address>") to the system; a text that
// already starts with that prefix is used as it stands, any other is percent-encoded first.
// False for none and for a URL of 6 characters or fewer; otherwise the system's answer. The
// system is handed the opaque form of the URL ("tel:110").
bool dialPhone(const QString& number);
bool sendSMS(const QString& number);
bool sendEMail(const QString& address);
