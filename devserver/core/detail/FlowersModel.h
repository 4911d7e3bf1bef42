#pragma once

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace devserver::detail {

// Flowers given from one user to another at one time (microseconds since 1970).
struct FlowerSend {
    quint64 giver = 0;
    quint64 receiver = 0;
    qint64 count = 0;
    qint64 time = 0;
};

// A user's flower message: text, or a voice kept by the item service.
struct FlowerMessage {
    QString text;
    QString voiceKey;
};

// Who gave whom flowers, and the users' flower messages. The flowers themselves are items
// (type 20000) in the item service's backpacks.
//
// Not thread-safe: it lives on the backend's state queue.
class FlowersModel {
public:
    // The two messages: the one left for givers, and the thank-you sent back to them. On the
    // wire ("mtype") they are 1 and 2.
    enum MessageKind { ForGivers = 1, ThankYou = 2 };

    // One row of a list: the other user, the flowers between them and when they last went.
    struct Row {
        quint64 uid = 0;
        qint64 count = 0;
        qint64 latest = 0;
    };

    void addSend(FlowerSend send) { m_sends.push_back(send); }

    qint64 receivedTotal(quint64 uid) const;
    // Flowers the user gave on that day (the server's local day).
    qint64 sentOn(quint64 giver, QDate day) const;
    bool gaveOn(quint64 giver, quint64 receiver, QDate day) const;
    // Per giver of the user's flowers, or per receiver of the flowers the user gave: newest
    // first, or by count (then newest).
    std::vector<Row> received(quint64 receiver, bool byCount) const;
    std::vector<Row> sent(quint64 giver, bool byCount) const;
    // Per receiver, the flowers received in [from, to).
    std::map<quint64, qint64> receivedBetween(qint64 from, qint64 to) const;

    void setMessage(quint64 uid, MessageKind kind, FlowerMessage message);
    const FlowerMessage* message(quint64 uid, MessageKind kind) const;
    void removeMessage(quint64 uid, MessageKind kind) { m_messages.erase({uid, int(kind)}); }

    static QDate dayOf(qint64 micros);

private:
    std::vector<Row> rows(bool byCount, quint64 FlowerSend::*mine, quint64 FlowerSend::*other, quint64 uid) const;

    std::vector<FlowerSend> m_sends;
    std::map<std::pair<quint64, int>, FlowerMessage> m_messages;
};

} // namespace devserver::detail
