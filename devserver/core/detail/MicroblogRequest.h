#pragma once

#include "devserver/core/detail/ForumRequest.h"
#include "devserver/core/detail/MicroblogModel.h"

#include "loopback_http/HttpRequest.h"
#include "loopback_http/HttpResponse.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>
#include <variant>

namespace devserver::detail {

// Seconds since 1970 by the shared clock: the microblog's times.
qint64 microblogNow();
// 404 "tid指定的微博不存在": an unknown or deleted topic.
loopback_http::HttpResponse microblogTopicGone();

// A page of a microblog list: "page_size/N" (1 to 50; larger reads as 50) and, past the
// first page, "id_max/I": entries strictly older than I.
struct MicroblogPaging {
    static constexpr quint64 kLargestPage = 50;

    quint64 size = 20;
    std::optional<quint64> idMax;

    bool firstPage() const { return !idMax; }
    bool takes(quint64 id) const { return !idMax || id < *idMax; }
    // Reads the pair of names from the path; problems go to the path's refusal.
    static MicroblogPaging read(ForumPath& path);
};

// A page of the entries of one live topic: "tid/T/page_size/N[/id_max/I]" after the route.
struct MicroblogTopicPage {
    quint64 tid = 0;
    MicroblogPaging paging;

    // The page, or the refusal: 400 for a path that does not read, 404 for a topic that is gone.
    static std::variant<MicroblogTopicPage, loopback_http::HttpResponse> read(const loopback_http::HttpRequest& request,
                                                                             const QString& prefix, const MicroblogModel& model);
};

// Page `paging` of a list held oldest first, newest first: up to `paging.size` items whose
// `idOf` is below "id_max", each written by `toJson`.
template <typename List, typename IdOf, typename ToJson>
QJsonArray newestPage(const List& oldestFirst, const MicroblogPaging& paging, IdOf idOf, ToJson toJson)
{
    QJsonArray page;
    for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend() && quint64(page.size()) < paging.size; ++it) {
        if (paging.takes(idOf(*it)))
            page.append(toJson(*it));
    }
    return page;
}

// A text the user typed, as the client percent-encodes it, decoded once.
struct UserText {
    QString text;
    // Why it is no text to keep, naming the member: bytes that are no UTF-8, or a NUL character,
    // which no typed text holds. Empty when it is one.
    QString problem;
};
UserText decodedUserText(const QString& name, const QString& encoded);

// The JSON object body of a microblog request. Each read of a missing or mistyped member
// records the first problem and answers a neutral value; ok() then says whether the body
// held together, and refusal() is its 400 {"msg"}.
class MicroblogBody {
public:
    explicit MicroblogBody(const loopback_http::HttpRequest& request);

    // A text the user typed, percent-encoded by the client; decoded once.
    QString userText(const QString& name);
    // A plain text; absent reads as empty.
    QString optionalText(const QString& name);
    // An id as a number or a text of digits.
    quint64 id(const QString& name);
    // The number 0 or 1; absent reads as false.
    bool flag(const QString& name);

    bool ok() const { return m_problem.isEmpty(); }
    loopback_http::HttpResponse refusal() const;

private:
    void fail(const QString& problem);

    QJsonObject m_object;
    QString m_problem;
};

} // namespace devserver::detail
