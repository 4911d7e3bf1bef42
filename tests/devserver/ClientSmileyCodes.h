#pragma once

#include "platform/PropertyList.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

// The "[name]" smiley codes in the texts of a reply, and which of them the client's smiley
// table lacks (the client would show those as text).
struct ClientSmileyCodes {
    QStringList codes;
    QStringList unknown;

    static ClientSmileyCodes of(const QJsonValue& reply)
    {
        QStringList names;
        const auto table = platform::PropertyList::readFile(QStringLiteral(TOVANE_SMILEY_TABLE));
        if (table.ok()) {
            for (const QVariant& name : table.value().toMap())
                names << name.toString();
        }
        ClientSmileyCodes found;
        std::function<void(const QJsonValue&)> collect = [&](const QJsonValue& value) {
            if (value.isString()) {
                static const QRegularExpression smiley(QStringLiteral("\\[(\\p{Han}+)\\]"));
                for (const QRegularExpressionMatch& match : smiley.globalMatch(value.toString())) {
                    found.codes << match.captured(1);
                    if (!names.contains(match.captured(1)))
                        found.unknown << match.captured(1);
                }
            }
            for (const QJsonValue& item : value.toArray())
                collect(item);
            for (const QJsonValue& item : value.toObject())
                collect(item);
        };
        collect(reply);
        return found;
    }
};
