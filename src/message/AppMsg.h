#pragma once

#include <QString>

#include <memory>

// The parsed body of an application message (a ChatMsg of type 100 with a JSON body or 101 with
// an XML body). A value that lives while the message is decoded or shown; never stored.
class AppMsg {
public:
    // The JSON body; nothing when it is empty, no object, or names no application.
    static std::shared_ptr<AppMsg> parseAppMsgFromChatMsg(const QString& json);
    // The XML body's first <body> element; nothing when it is empty, has none, or names no
    // application.
    static std::shared_ptr<AppMsg> parseAppMsgFromChatXMLMsg(const QString& xml);

    const QString& dispString() const { return sMsgBody; }
    bool isAppMsgWithAppId(quint32 appId, const QString& appCode) const
    {
        return appId == dwAppId && appCode == sAppCode;
    }

    quint32 dwAppId = 0;
    // "permcode".
    QString sAppCode;
    // "bussid".
    QString sBussId;
    QString sMsgBody;
    // Whole seconds since 1970.
    quint32 dwTime = 0;
    // The XML body's "type" and "fmt".
    quint64 msgType = 0;
    quint64 fmt = 0;
};

using AppMsgPtr = std::shared_ptr<AppMsg>;
