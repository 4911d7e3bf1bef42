#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QString>

#include <vector>

namespace devserver::detail {

// A public-service account of the public platform, as seeded (devserver/seed/public-accounts.json).
struct PublicAccount {
    // The account's own state: 1 in service, 4 deregistered.
    static constexpr qint64 kInService = 1;
    static constexpr qint64 kDeregistered = 4;
    // How its users follow it: 1 by choice, 2 compulsory (everyone, and no one may leave).
    static constexpr qint64 kCompulsory = 2;

    // Which history it starts with: a welcome and an article; every message type; or a welcome
    // and the notice that it was withdrawn.
    enum class History { Plain, Showcase, Withdrawn };

    QString pspid; // decimal digits of a 64-bit number
    QString name;
    QString description;
    qint64 type = 1;        // 1 service account, 2 subscription account
    quint64 regtype = 0;    // 6 campus services, 7 club activities, else colourful life
    qint64 subway = 1;
    qint64 status = kInService;
    qint64 auth = 0;        // 1 authenticated
    qint64 star = 0;
    qint64 mode = 0;
    qint64 pspStatus = 1;
    QString appmark;
    QDate created;          // the compulsory list's subscription date
    History history = History::Plain;
    QSet<quint64> followers;
    // The buttons, as the menu request answers them; view URLs may hold {base} (this server),
    // {sid}, {uid} and {cid}.
    QJsonArray menu;
    QHash<QString, QString> answers; // click key -> the text it is answered with
    int logoVersion = 1;

    bool isCompulsory() const { return subway == kCompulsory; }
    bool isDeregistered() const { return status == kDeregistered; }
};

// Reads the public-service accounts and checks them: ids of decimal digits, each once; menus of
// one to four buttons with at most five entries under each, a click entry with its key, a view
// entry with its URL; answers only for keys the menu has.
class PublicAccountSeed {
public:
    static inline const QString kErrorDomain = QStringLiteral("tovane.devserver.publicseed");
    static inline const QString kBuiltIn = QStringLiteral(":/devserver/seed/public-accounts.json");

    static platform::Result<std::vector<PublicAccount>> read(const QByteArray& json);
    static platform::Result<std::vector<PublicAccount>> readFile(const QString& path);
    // `count` plain service accounts with ids from kFirstBenchmarkPspid on, each followed by
    // `followers`: the followed lists and offline bursts of the benchmarks.
    static constexpr quint64 kFirstBenchmarkPspid = 5000001;
    static std::vector<PublicAccount> benchmarkAccounts(int count, const QSet<quint64>& followers);
    // Checks a menu as the seed's menus are checked; answers the problem, or an empty text.
    // `keys` receives the click keys.
    static QString checkMenu(const QJsonArray& menu, QSet<QString>* keys);
};

} // namespace devserver::detail
