#pragma once

// Picture, GIF and sticker rows: the IM module's picture folders in the test's sandbox, a
// loopback file server for the downloads, and picture files of any size under a key.
#include "ChatScreenTest.h"

#include "im/module/IMInterfaceInstance.h"

#include "message/ChatMsgProcess.h"
#include "message/net/PicRequestNet.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "loopback_http/LoopbackHttpServer.h"

#include <QBuffer>
#include <QFile>

namespace chattest {

class PictureRowsTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        im->handleNotifyDidLogin();
        // The file server knows the keys in `served`; anything else is 404.
        server.route("GET", QStringLiteral("/ops/down.php"), [this](const loopback_http::HttpRequest& request) {
            const QByteArray bytes = served.value(request.query().queryItemValue(QStringLiteral("k")));
            if (bytes.isEmpty())
                return loopback_http::HttpResponse(404);
            return loopback_http::HttpResponse::bytes(bytes, "image/png");
        });
        ASSERT_TRUE(server.listen());
        ZqBaseFileConfigManager::shareManager().setShareFileServerURL(server.baseUrl().toString());
    }
    void TearDown() override
    {
        ChatScreenTest::TearDown();
        server.close();
    }

    static QByteArray pngBytes(const QSize& size, const QColor& color = QColor(0x3a, 0x8e, 0xd0))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return !path.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // The thumbnail of a key on the device.
    static void thumbnail(const QString& key, const QSize& size, const QColor& color = QColor(0x3a, 0x8e, 0xd0))
    {
        ASSERT_TRUE(writeFile(PicRequestNet::instance().pictureThumbFilePathByKey(key), pngBytes(size, color)));
    }

    // A one-to-one record whose text is the markup, decoded as the store decodes it.
    static ChatMsgPtr record(const QString& markup, bool fromMe = false, quint32 time = 0)
    {
        auto message = std::make_shared<ChatMsg>();
        message->fromUid = fromMe ? kMe : kPeer;
        message->toUid = fromMe ? kPeer : kMe;
        message->friendUid = kPeer;
        message->isSendByMe = fromMe;
        message->text = markup;
        message->setTime(time);
        ChatMsgProcess::decodeMessageContent(message);
        return message;
    }

    std::shared_ptr<IMInterfaceInstance> im = std::make_shared<IMInterfaceInstance>();
    loopback_http::LoopbackHttpServer server;
    QHash<QString, QByteArray> served;
};

} // namespace chattest
