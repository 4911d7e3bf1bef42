#pragma once

#include "foundation/common_framework/http/YbCommHttp.h"
#include "foundation/common_framework/http/YbCommHttpDelegate.h"

#include <QStringList>

#include <functional>
#include <mutex>

// A delegate that answers from its fields and records every call, noting whether each result
// arrived on the main thread.
class RecordingCommHttpDelegate : public YbCommHttpDelegate {
public:
    // Unset answers fall back to the delegate defaults.
    std::optional<QString> url;
    std::optional<QString> method;
    QMap<QString, QString> headerFields;
    QByteArray body;
    // Runs on the worker thread when the address is asked (to hold the request in phase 1).
    std::function<void()> onTargetURLAsked;

    QString targetURLOfCommHttp(YbCommHttp& http) override;
    QString methodOfCommHttp(YbCommHttp& http) override;
    QMap<QString, QString> allHTTPHeaderFieldsOfCommHttp(YbCommHttp& http) override;
    QByteArray transferDataOfCommHttp(YbCommHttp& http) override;
    void commHttpDidCommWithResponeHeader(YbCommHttp& http, const std::optional<YbHttpURLResponse>& response,
                                          const QByteArray& responseData) override;
    void commHttpDidFailToComm(YbCommHttp& http) override;
    void commHttpDidReceiveResponse(YbCommHttp& http, const YbHttpURLResponse& response) override;
    void commHttpDidReceiveData(YbCommHttp& http, const QByteArray& chunk, std::int64_t expectedContentLength,
                                const QByteArray& receivedData) override;

    // "questions:..." and "finish", "fail", "response", "data" in order.
    QStringList calls() const;
    int count(const QString& call) const { return calls().count(call); }
    bool resultsOnMainThread() const;
    std::optional<YbHttpURLResponse> finishedResponse() const;
    QByteArray finishedData() const;
    // The expected length and the received total passed with the last data chunk.
    std::pair<std::int64_t, qsizetype> lastProgress() const;

private:
    void record(const QString& call, bool isResult);

    mutable std::mutex m_mutex;
    QStringList m_calls;
    bool m_allOnMain = true;
    std::optional<YbHttpURLResponse> m_response;
    QByteArray m_data;
    std::pair<std::int64_t, qsizetype> m_lastProgress{0, 0};
};
