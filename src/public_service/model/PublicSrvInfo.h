#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>

// One public-service account as the server describes it, plus the user's local settings for
// it (receive switch, cached menu). A plain value; whoever holds one owns it.
//
// Equality and hashing follow what sets of accounts have always relied on: the low 32 bits of
// the account id and the type. Code that must tell accounts apart by their whole id compares
// `pspid` itself.
struct PublicSrvInfo {
    QString desc;
    QString name;
    QString pspid; // unsigned decimal text of the 64-bit account id
    std::int64_t status = 0; // 1: followed by the current user
    std::int64_t accountStatus = 0; // the account's own state; 4: deregistered
    QDateTime sub_time;
    QDateTime unsub_time;
    std::int64_t subcount = 0;
    std::int64_t subway = 0; // 2: compulsory, the user cannot unsubscribe
    std::int64_t type = 0;
    QString qrurl;
    std::int64_t mode = 0;
    QString logo;
    std::int64_t auth = 0; // 1: authenticated
    std::int64_t star = 0;
    std::uint64_t regtype = 0; // 6 campus services, 7 club activities, else colourful life
    std::int64_t psp_status = 0;
    QString appmark;
    QString url; // avatar address, session placeholders already filled
    bool needReceiveMsg = true; // local only
    double menuUpdateTime = 0; // seconds since 1970; local only
    QString menuJsonStr; // local only

    // A record from a server reply or a stored record. Missing and null values leave the
    // defaults; the account id may come as a number or as digits.
    static PublicSrvInfo initWithDictionary(const QVariantMap& dictionary);
    // The account id as unsigned digits: a number or a digit text give the same text (a negative
    // number is the same 64 bits read unsigned), anything else (missing included) "0".
    static QString accountIdOf(const QVariant& value);
    // The record keyed by field name ("description" for `desc`); numbers and the switch are
    // always present, texts and dates only when set. What the info store keeps.
    QVariantMap convertToDictionary() const;

    // The address of the account's logo picture of that size (the screens use 100 and 40) on
    // the public platform.
    QString getPublicSrvAvatarWithSize(unsigned size) const;
    // Hands the account's avatar address to `completion` on the main queue: `url` when it is
    // set; else, from a background queue, the platform's answer for size 100 with the session
    // placeholders filled, which is also stored under "url" for the account. Without an answer
    // the completion is never called. The record itself is a value and stays as it is.
    void getPubliceSrvImageUrl(std::function<void(const QString& url)> completion) const;

    // The account id as a number; 0 when it is not digits.
    std::uint64_t pspidNumber() const;

    bool operator==(const PublicSrvInfo& other) const;
};

// Hash consistent with equality: the low 32 bits of the account id.
std::size_t qHash(const PublicSrvInfo& info, std::size_t seed = 0) noexcept;

template<>
struct std::hash<PublicSrvInfo> {
    std::size_t operator()(const PublicSrvInfo& info) const noexcept { return qHash(info); }
};
