#pragma once

#include <QString>
#include <QVariant>

// Input checks and identifiers used by the screens. Stateless; any thread.
class PubFunction {
public:
    // A new UUID in its standard form: 36 characters, upper-case hexadecimal, with hyphens.
    static QString createUUID();
    // True for none, anything that is not a text, and a text that is empty after trimming
    // blanks and line ends.
    static bool stringIsNullOrEmpty(const QVariant& object);
    // True for none (a null text), the text "(null)", an empty text and a text of blanks and
    // line ends.
    static bool stringIsEmpty(const QString& text);
    // An 11-digit mainland mobile number beginning 13, 15 (not 154) or 18.
    static bool isValidateMobile(const QString& text);
    // 15 or 18 characters: digits, the last one a digit, x or X.
    static bool isValidateIdentityCard(const QString& text);
};
