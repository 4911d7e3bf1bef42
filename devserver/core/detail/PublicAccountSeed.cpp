#include "devserver/core/detail/PublicAccountSeed.h"

#include "devserver/core/detail/JsonReader.h"

#include <QFile>
#include <QJsonDocument>

namespace devserver::detail {

namespace {

constexpr int kMostButtons = 4;
constexpr int kMostEntries = 5;

platform::Error publicSeedError(const QString& problem)
{
    return platform::Error::make(PublicAccountSeed::kErrorDomain, 1, problem);
}

// One menu entry: a click with its key, a view with its URL, or (top level only) a button
// whose entries are under "sub_button".
QString checkEntry(const QJsonObject& entry, bool topLevel, QSet<QString>* keys)
{
    const QString name = entry.value(QStringLiteral("name")).toString();
    if (name.isEmpty())
        return QStringLiteral("a menu entry without a name");
    const QString type = entry.value(QStringLiteral("type")).toString();
    if (topLevel && type.isEmpty()) {
        const QJsonArray entries = entry.value(QStringLiteral("sub_button")).toArray();
        if (entries.isEmpty() || entries.size() > kMostEntries)
            return QStringLiteral("menu button \"%1\" must hold 1 to %2 entries").arg(name).arg(kMostEntries);
        for (const auto& sub : entries) {
            if (const QString problem = checkEntry(sub.toObject(), false, keys); !problem.isEmpty())
                return problem;
        }
        return {};
    }
    if (type == QLatin1String("click")) {
        const QString key = entry.value(QStringLiteral("key")).toString();
        if (key.isEmpty())
            return QStringLiteral("menu entry \"%1\" clicks without a key").arg(name);
        keys->insert(key);
        return {};
    }
    if (type == QLatin1String("view") && !entry.value(QStringLiteral("url")).toString().isEmpty())
        return {};
    return QStringLiteral("menu entry \"%1\" must be a click with a key or a view with a URL").arg(name);
}

// Reads one account; `problem` receives what is wrong with it, or stays empty.
PublicAccount readAccount(const QJsonObject& object, qsizetype index, QString* problem)
{
    JsonReader reader(object, QStringLiteral("public account %1").arg(index));
    PublicAccount account;
    account.pspid = reader.text(QStringLiteral("pspid"));
    account.name = reader.text(QStringLiteral("name"));
    account.description = reader.text(QStringLiteral("description"));
    account.type = reader.integer(QStringLiteral("type"));
    account.regtype = reader.unsignedNumber(QStringLiteral("regtype"));
    account.subway = reader.integer(QStringLiteral("subway"));
    account.status = reader.has(QStringLiteral("status")) ? reader.integer(QStringLiteral("status")) : PublicAccount::kInService;
    account.auth = reader.integer(QStringLiteral("auth"));
    account.star = reader.integer(QStringLiteral("star"));
    account.mode = reader.integer(QStringLiteral("mode"));
    account.appmark = reader.optionalText(QStringLiteral("appmark"));
    account.created = QDate::fromString(reader.text(QStringLiteral("created")), QStringLiteral("yyyyMMdd"));
    const QString history = reader.optionalText(QStringLiteral("history"), QStringLiteral("plain"));
    account.history = history == QLatin1String("showcase")  ? PublicAccount::History::Showcase
                    : history == QLatin1String("withdrawn") ? PublicAccount::History::Withdrawn
                                                            : PublicAccount::History::Plain;
    for (const auto& follower : reader.optionalArray(QStringLiteral("followers"))) {
        const auto uid = JsonReader::toUnsigned(follower);
        if (!uid)
            reader.fail(QStringLiteral("a follower that is no uid"));
        account.followers.insert(uid.value_or(0));
    }
    account.menu = reader.optionalArray(QStringLiteral("menu"));
    const QJsonObject answers = reader.has(QStringLiteral("answers")) ? reader.childObject(QStringLiteral("answers")) : QJsonObject();
    for (auto it = answers.begin(); it != answers.end(); ++it)
        account.answers.insert(it.key(), it.value().toString());

    if (!reader.ok()) {
        *problem = reader.problem();
        return account;
    }
    if (!JsonReader::toUnsigned(account.pspid))
        reader.fail(QStringLiteral("pspid \"%1\" is no decimal number").arg(account.pspid));
    else if (!account.created.isValid())
        reader.fail(QStringLiteral("\"created\" must be a date written yyyyMMdd"));
    else if (history != QLatin1String("plain") && account.history == PublicAccount::History::Plain)
        reader.fail(QStringLiteral("no history \"%1\"").arg(history));
    QSet<QString> keys;
    if (!account.menu.isEmpty()) {
        if (const QString menuProblem = PublicAccountSeed::checkMenu(account.menu, &keys); !menuProblem.isEmpty())
            reader.fail(menuProblem);
    }
    for (auto it = account.answers.cbegin(); it != account.answers.cend(); ++it) {
        if (!keys.contains(it.key()))
            reader.fail(QStringLiteral("an answer for \"%1\", which no menu entry clicks").arg(it.key()));
    }
    *problem = reader.problem();
    return account;
}

} // namespace

QString PublicAccountSeed::checkMenu(const QJsonArray& menu, QSet<QString>* keys)
{
    if (menu.isEmpty() || menu.size() > kMostButtons)
        return QStringLiteral("a menu must have 1 to %1 buttons").arg(kMostButtons);
    for (const auto& button : menu) {
        if (!button.isObject())
            return QStringLiteral("a menu button that is no object");
        if (const QString problem = checkEntry(button.toObject(), true, keys); !problem.isEmpty())
            return problem;
    }
    return {};
}

platform::Result<std::vector<PublicAccount>> PublicAccountSeed::read(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject())
        return publicSeedError(QStringLiteral("the public accounts are no JSON object: %1").arg(parseError.errorString()));
    JsonReader top(document.object(), QStringLiteral("public accounts"));
    const QJsonArray list = top.array(QStringLiteral("accounts"));
    if (!top.ok())
        return publicSeedError(top.problem());

    std::vector<PublicAccount> accounts;
    QSet<QString> ids;
    for (qsizetype i = 0; i < list.size(); ++i) {
        QString problem;
        PublicAccount account = readAccount(list.at(i).toObject(), i, &problem);
        if (!problem.isEmpty())
            return publicSeedError(problem);
        if (ids.contains(account.pspid))
            return publicSeedError(QStringLiteral("public account %1 twice").arg(account.pspid));
        ids.insert(account.pspid);
        accounts.push_back(std::move(account));
    }
    return accounts;
}

platform::Result<std::vector<PublicAccount>> PublicAccountSeed::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return publicSeedError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return read(file.readAll());
}

std::vector<PublicAccount> PublicAccountSeed::benchmarkAccounts(int count, const QSet<quint64>& followers)
{
    std::vector<PublicAccount> accounts;
    accounts.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        PublicAccount account;
        account.pspid = QString::number(kFirstBenchmarkPspid + quint64(i));
        account.name = QStringLiteral("服务号 %1").arg(i + 1);
        account.description = QStringLiteral("基准测试用服务号 %1").arg(i + 1);
        account.created = QDate(2024, 9, 1);
        account.followers = followers;
        accounts.push_back(std::move(account));
    }
    return accounts;
}

} // namespace devserver::detail
