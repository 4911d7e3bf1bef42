#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

// The object the page reaches over the web channel. Its slots run on the main thread when the
// page sends; its signals carry answers and calls to the page.
class ZqBridgeChannelObject : public QObject {
    Q_OBJECT
public:
    // (handler name or empty for a plain message, data, callback id or 0)
    using Receiver = std::function<void(const QString& handlerName, const QVariant& data, int callbackId)>;

    explicit ZqBridgeChannelObject(Receiver receiver, QObject* parent = nullptr)
        : QObject(parent), m_receiver(std::move(receiver)) {}

public slots:
    void send(const QVariant& data, int callbackId) { m_receiver(QString(), data, callbackId); }
    void callHandler(const QString& name, const QVariant& data, int callbackId)
    {
        if (!name.isEmpty())
            m_receiver(name, data, callbackId);
    }

signals:
    void respond(int callbackId, const QVariant& data);
    void pageHandlerCalled(const QString& name, const QVariant& data);

private:
    Receiver m_receiver;
};
