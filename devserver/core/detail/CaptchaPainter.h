#pragma once

#include <QByteArray>
#include <QString>

namespace devserver::detail {

// Draws a captcha of digits as a PNG, each digit in seven segments, so a person can read it
// and no font is needed (the server runs without a GUI application). Thread-safe.
class CaptchaPainter {
public:
    // Characters other than the digits 0 to 9 are left blank.
    static QByteArray png(const QString& digits);
};

} // namespace devserver::detail
