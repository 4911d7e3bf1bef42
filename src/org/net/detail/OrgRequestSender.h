#pragma once

#include "foundation/category/ReplyLists.h"

#include "platform/Error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class OrgRequestOperatioManager;

// What the organisation and class requests share: one synchronous GET through the update
// manager's request manager with the session cookie, the errors of the three request families,
// and paged lists.
namespace org_net {

using ErrorOut = std::optional<platform::Error>*;

// The errors of one request family: its domain and the code of a transport failure.
struct Family {
    QString domain;
    qint64 transportCode;
};
const Family& oldOrgFamily();
const Family& deptFamily();
const Family& classFamily();

enum Code : qint64 { ParseFailed = 1, BadStatus = 2, OutOfHorizon = 4 };

// Fills the caller's error, when it asked for one.
void fillError(ErrorOut error, const QString& domain, qint64 code, const QString& description,
               const QString& failureReason = {});
// The three standard failures of the family.
void transportFailed(ErrorOut error, const Family& family);
void badStatus(ErrorOut error, const Family& family, const QString& message = {});
void parseFailed(ErrorOut error, const Family& family);

// Where a request's path goes: after the "main" host's secure base (text appended), resolved
// against the manager's secure base, or against its plain base.
enum class Base { OldOrgMain, SecurePortal, PlainPortal };

// The reply of status 200, else nothing with the error filled: a transport failure, a status
// that is not 200 (415 as code 4 when `horizonAware`), or no request manager at all (then
// nothing reached the network and the status reads as not 200).
std::optional<QVariant> get(Base base, const QString& path, const QVariantMap& query, const Family& family,
                            ErrorOut error, bool horizonAware = false,
                            const std::function<QString(const QVariant& body)>& statusMessage = {});

// The same GET with its reply's JSON parsed on the calling thread and kept as JSON, for long
// lists read straight into records: the network thread only carries the bytes, and no variant
// map is made per record. A body that does not parse is a null document. No 415 handling and no
// reply text for a failed status.
std::optional<QJsonDocument> getDocument(Base base, const QString& path, const QVariantMap& query,
                                         const Family& family, ErrorOut error);

// What a reply without its list (or with a null one) stands for.
enum class MissingList {
    IsEmpty, // the records asked for by id: none came
    Fails,   // a list that replaces stored rows: an empty one would delete them all
};

// The reply's list of records under the key; nothing with code 1 when the reply is no object, or
// the value is no list or holds anything but `record`s, which a store replaced by it would lose
// its rows to.
std::optional<QVariantList> listIn(const QVariant& reply, const QString& key, const reply_lists::RecordRule& record,
                                   const Family& family, ErrorOut error, MissingList missing = MissingList::IsEmpty);

// The JSON reply's array under the key, as listIn reads a list (a missing one is empty).
std::optional<QJsonArray> arrayIn(const QJsonDocument& reply, const QString& key, const reply_lists::RecordRule& record,
                                  const Family& family, ErrorOut error);

// A list read page by page while fewer items than the reply's "total" came: the position
// parameter advances by the page size. Any failed page fails the whole list, and so does an
// empty page before "total" is reached (code 2), so a truncated list never stands for a whole one.
// Each page is read by listIn.
std::optional<QVariantList> pagedList(Base base, const QString& path, QVariantMap query, const QString& positionKey,
                                      int pageSize, const QString& itemsKey, const reply_lists::RecordRule& record,
                                      const Family& family, ErrorOut error,
                                      bool horizonAware = false, MissingList missing = MissingList::IsEmpty);

// The "main" host with an "https://" scheme, read once from the configuration.
QString oldOrgSecureBaseURL();

} // namespace org_net
