#include "foundation/network/HTTPResponseSerializer.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Equal values of equal types all the way down: QVariant's own == takes 1 and 1.0 for equal.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType())
        return false;
    if (a.typeId() == QMetaType::QVariantList) {
        const QVariantList left = a.toList();
        const QVariantList right = b.toList();
        return left.size() == right.size() && std::equal(left.cbegin(), left.cend(), right.cbegin(), sameValue);
    }
    if (a.typeId() == QMetaType::QVariantMap) {
        const QVariantMap left = a.toMap();
        const QVariantMap right = b.toMap();
        return left.keys() == right.keys()
            && std::equal(left.cbegin(), left.cend(), right.cbegin(), sameValue);
    }
    return a == b;
}

HTTPResponse jsonReply()
{
    HTTPResponse response;
    response.url = QUrl(QStringLiteral("https://127.0.0.1/api/x"));
    response.statusCode = 200;
    response.headerFields.insert(QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=utf-8"));
    return response;
}

} // namespace

TEST(JsonResponseObject, RepliesBecomeTheValuesOfTheirJsonDocument)
{
    const char* const bodies[] = {
        R"({"uid": 9007199254740993, "score": 1.0, "rank": 2, "ratio": 0.25, "name": "李雷", "none": null,
            "yes": true, "no": false, "empty": {}, "list": []})",
        R"([1, "a", null, [2, [3.5]], {"b": {"c": [true]}}])",
        // Records that repeat their keys, keys that sort apart as UTF-16 and a key given twice.
        R"({"students": [{"uid": 1, "name": "a", "z": 1, "a": 2}, {"uid": 2, "name": "b", "中": 3, "Z": 4},
            {"uid": 3, "uid": 4, "name": "", "": 5}], "total": 3})",
        "[]",
        "{}",
    };
    const JSONResponseSerializer serializer;
    for (const char* body : bodies) {
        std::optional<platform::Error> error;
        const QVariant object = serializer.responseObjectForResponse(jsonReply(), QByteArray(body), error);
        EXPECT_FALSE(error) << body;
        EXPECT_TRUE(sameValue(object, QJsonDocument::fromJson(QByteArray(body)).toVariant())) << body;
    }
}
