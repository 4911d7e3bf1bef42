#pragma once

#include "devserver/core/detail/AppMessageBoard.h"
#include "devserver/im/ImServerPushes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace devserver::im {
class ImServer;
}

namespace devserver::detail {

// One application message as the platform sends it over IM: a server message (31) of type
// 101 with an XML body or 100 (200) with a JSON body, from sender 0 unless a user sent it
// through an application. A live one goes to the points logged in and is not kept.
struct AppMessage {
    static constexpr quint8 kJson = 100;
    static constexpr quint8 kXml = 101;
    static constexpr quint8 kJsonAlike = 200;

    quint8 type = kJson;
    quint64 sender = 0;
    QByteArray body;
    bool live = false;
};

// The bodies of the application messages, as the client parses them.
namespace AppMessageBody {
// {"appid", "permcode", "bussid", "msgbody"}; `msgbody` is a text (a JSON text for structured
// bodies).
QByteArray json(quint32 appid, const QString& permcode, const QString& bussid, const QString& msgbody);
// <body appid permcode bussid type fmt="xml"><app business="..."> the children </app></body>;
// each child is a name and a text; "result" takes its value as an attribute, "user" its
// uid, name and avatar as elements.
struct XmlChild {
    QString name;
    QString text;
    QList<std::pair<QString, QString>> attributes = {};
    QList<std::pair<QString, QString>> elements = {};
};
QByteArray xml(quint32 appid, const QString& permcode, const QString& bussid, const QString& type,
               const QString& business, const QList<XmlChild>& children);

// The application a body names ("appid" and "permcode"), read as the message's type says;
// nothing for a body that names none.
struct AppName {
    quint32 appid = 0;
    QString code;
};
std::optional<AppName> appOf(quint8 type, const QByteArray& body);
} // namespace AppMessageBody

// Pushes application messages to users through the IM server, each kept until acknowledged
// (unless live). Messages sent before the IM server is attached wait and go when it is.
//
// It owns the acknowledgement board: every kept message naming an application is tagged
// there, and the IM server tells the board as it keeps and acknowledges it, so the platform
// reads the counts without asking the IM server.
//
// Not thread-safe: it lives on the backend's state queue (the IM server takes pushes from any
// thread; the board is thread-safe).
class AppMessenger {
public:
    // The platform's account that sends application messages into groups (type 100 over
    // 65088); clients trust group application messages from it alone ("AppMsgPlatformSenders").
    static constexpr quint64 kPlatformSender = 10000;

    void attach(im::ImServer* im);
    void send(quint64 uid, const AppMessage& message);
    // A message into a group's history (type 100 from the platform's sender, as a rule).
    void post(im::ImGroupMessage message);
    // A copy of a message the user sent from another point (36868), to the user's other
    // points logged in now; dropped while no IM server is attached, as a live push is.
    void copyToOtherPoints(quint64 uid, im::ImOwnMessageCopy copy);
    // A group's private message (65348) to one member, kept until the member's group
    // acknowledgement (65093).
    void sendPrivate(quint64 uid, im::ImGroupPacket packet);

    const AppMessageBoard& board() const { return *m_board; }

private:
    void push(quint64 uid, const AppMessage& message);

    im::ImServer* m_im = nullptr;
    const std::shared_ptr<AppMessageBoard> m_board = std::make_shared<AppMessageBoard>();
    std::vector<std::pair<quint64, AppMessage>> m_waiting;
    std::vector<im::ImGroupMessage> m_waitingPosts;
    std::vector<std::pair<quint64, im::ImGroupPacket>> m_waitingPrivate;
};

} // namespace devserver::detail
