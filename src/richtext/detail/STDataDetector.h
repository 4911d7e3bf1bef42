#pragma once

#include "uikit/UIGeometry.h"

#include <QList>
#include <QString>

namespace richtext::detail {

// A link or phone number found in a text.
struct DetectedLink {
    enum class Type { WebLink, PhoneNumber };
    Type type = Type::WebLink;
    NSRange range;
    // A web link's absolute URL text ("www.a.cn" -> "http://www.a.cn"), or the phone number's
    // text as it stands.
    QString value;
};

// The web links and phone numbers of a text, in text order and not overlapping.
QList<DetectedLink> detectLinksAndPhoneNumbers(const QString& text);

// Every run of five decimal digits (any script's digits, as the regular expression "\d{5}"
// reads them), left to right and not overlapping; a run may lie inside a longer one.
QList<NSRange> findFiveDigitRuns(const QString& text);

} // namespace richtext::detail
