#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

// The older framework's box of stateless helpers: texts, files and paths, time formatting and
// the device. Every operation may run on any thread. Texts come back empty rather than null on
// bad input unless a comment says otherwise. "Any object" arguments are QVariants: a value that
// is not a text (or an invalid QVariant, standing for none) counts as "not a text".
class YbCommonFunc {
public:
    // --- Texts ---

    // True for none, for anything that is not a text, and for a text that is empty after
    // trimming white space and line breaks at both ends.
    static bool stringIsNullOrEmpty(const QVariant& object);
    static bool stringIsNullOrEmpty(const QString& text);
    // True when every character is 0 to 9 (also for the empty text).
    static bool stringIsDecimalUnsignedInteger(const QString& text);
    // The text without blanks and tabs (not line breaks) at both ends.
    static QString trimAroundNSString(const QString& text);
    // MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits; empty for an empty text and
    // null for a null text.
    static QString MD5FromString(const QString& text);
    // Every ' written twice (for an SQL literal in single quotes); "" when not a text.
    static QString doubleSingleQuotationMark(const QVariant& object);
    // Every " written twice; "" when not a text.
    static QString doubleDoubleQuotationMark(const QVariant& object);
    // An SQL LIKE literal that finds the text anywhere: '%text%' followed by one blank, quotes
    // doubled. With checkEscape, the LIKE wildcards % and _ and the escape character / itself
    // are escaped with / and the literal is followed by escape '/'. "" when not a text.
    // Prefer binding a pattern where the SQL is your own; this serves SQL built as text.
    static QString formatSqlLikeForSearchAnyPositionWithSingleQuotation(const QVariant& object, bool checkEscape);
    // The same with double quote marks.
    static QString formatSqlLikeForSearchAnyPositionWithDoubleQuotation(const QVariant& object, bool checkEscape);
    // The host part (with its port) of an http:// or https:// address, or of a bare host/path.
    static QString getHostNameFromHttp(const QString& text);
    // Two hexadecimal digits per byte, lower-case when asked; "" for empty data.
    static QString hexEncodingData(const QByteArray& data, bool lowercaseString);
    // The bytes written as pairs of hexadecimal digits (a non-digit counts as 0); empty data for
    // a blank text or one of odd length.
    static QByteArray hexDecodingString(const QString& text);
    // The value under the key in the application's information property list when it is a
    // text; "" otherwise.
    static QString stringFromProjInfoPlistWithKey(const QString& key);

    // --- Security-centre operations (the security-centre login prepares its packets with
    // these; the fixed digest values are settings, see YbSecurityCenterSettings) ---

    // MD5 (lower-case hexadecimal) of the text's UTF-8 bytes, the fixed 32-bit value (least
    // significant byte first) and the fixed 11-character text; "" for a blank text.
    static QString calcSecurityCenterObscureMD5ForString(const QString& text);
    // DES with buffer size 1024, upper-case hexadecimal.
    static QString securityCenterEncryptString(const QString& text, const QString& keyString);
    // The reverse of securityCenterEncryptString; null when the plain bytes are not UTF-8.
    static QString securityCenterDecryptString(const QString& hexText, const QString& keyString);
    // securityCenterEncryptString of calcSecurityCenterObscureMD5ForString of the password.
    static QString securityCenterEncryptPasswordString(const QString& password, const QString& keyString);

    // --- Files and paths ---

    // The sandbox's Documents folder, created when missing; "" when it cannot be had.
    static QString getDocumentsDir();

    // Whether a file or folder exists at the path.
    static bool checkFileExistInPath(const QString& path);
    // True when something exists at the path; otherwise, with create, makes the folder and its
    // missing parents and answers whether that worked.
    static bool checkDirExistWithCreate(bool create, const QString& dirPath);
    // The part after the last "/"; "" when there is no "/" or it is the last character.
    static QString getFileFullNameFromURL(const QString& url);
    // The part before the last "/"; "" when there is no "/" or it is the first character.
    static QString getFolderPathFromURL(const QString& url);
    // The full name without its extension.
    static QString getFileNameFromURL(const QString& url);
    // The part of a file name before its last "."; the name when it has none; "" when blank.
    static QString getFileNameFromFileFullName(const QString& fileFullName);
    // The extension of the full name; "" when blank, without "." or ending with it.
    static QString getFileExNameFromURL(const QString& url);

    // --- Time: "yyyy-MM-dd HH:mm:ss" in the device's time zone, fixed POSIX locale ---

    static QString commonFormatDate(const QDateTime& date);
    static QString commonFormatCurrentTimeWithSecondsOffset(std::int32_t seconds);
    static QString commonFormatCurrentTime();
    static QString commonFormatDateWithSecondsFrom1970(std::uint64_t seconds);

    // --- Device ---

    // A new random UUID, 36 characters, upper-case hexadecimal.
    static QString generateGUID();
    // The device utility's id, always "".
    static QString uniqueDeviceIdentifier();
};
