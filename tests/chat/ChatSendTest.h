#pragma once

// A chat screen whose sends reach the stand-in backend's file server for their uploads, and a
// recording IM sender in place of the IM link: the sender answers each message sent or keeps it
// waiting, as the test says.
#include "ChatScreenTest.h"

#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/ChatMessageStrategy.h"

#include "im/module/GroupMsgNet.h"
#include "im/module/IMInterfaceInstance.h"
#include "im/module/MsgNet.h"

#include "message/ChatMsgSender.h"
#include "message/GroupMsgSender.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"
#include "testsupport/TempDir.h"

#include <QJsonObject>

#include <mutex>

namespace chattest {

// What messages reach the IM link, in order; each is answered sent at once unless `answer` is off.
class RecordingChatSender final : public ChatMsgSender {
public:
    void asyncSendMessage(const ChatMsgPtr& message) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_sent.append(message);
        }
        if (answer)
            message->setSendStatus(MsgBase::Sent);
    }
    void setCacheMessage(const ChatMsgPtr& message, quint64 key) override
    {
        std::lock_guard lock(m_mutex);
        m_cache.insert(key, message);
    }
    void removeCacheMessage(quint64 key) override
    {
        std::lock_guard lock(m_mutex);
        m_cache.remove(key);
    }
    ChatMsgPtr getCacheMessage(quint64 key) const override
    {
        std::lock_guard lock(m_mutex);
        return m_cache.value(key);
    }
    QList<ChatMsgPtr> sent() const
    {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }

    std::atomic<bool> answer{true};

private:
    mutable std::mutex m_mutex;
    QList<ChatMsgPtr> m_sent;
    QHash<quint64, ChatMsgPtr> m_cache;
};

class ChatSendTest : public ChatScreenTest {
protected:
    static inline const QString kUploadPath = QStringLiteral("/ops/upload_rest.php");

    void SetUp() override
    {
        ChatScreenTest::SetUp();
        server = testsupport::startStandInBackend(configDir);
        ASSERT_NE(server, nullptr);
        ASSERT_FALSE(testsupport::signInSeededTeacher(*server).isEmpty());
        // The session stays the teacher's; the sender is the user of the fixture's database.
        CurUserInfo::instance().setQwUid(kMe);
        ZqBaseFileConfigManager::shareManager().setShareFileServerURL(server->baseUrl().toString());
        im = std::make_shared<IMInterfaceInstance>();
        im->handleNotifyDidLogin();
        // The message nets install themselves as the senders when first made: replace them.
        im::MsgNet::instance();
        im::GroupMsgNet::instance();
        ChatMsgSender::install(sender);
    }
    void TearDown() override
    {
        ChatScreenTest::TearDown();
        ChatMsgSender::install(nullptr);
        im.reset();
        server.reset();
    }

    // The next `times` replies of the backend's path; held back by `stall` on the shared clock.
    void script(const QString& path, int status, const QJsonValue& body, int times = 1,
                std::chrono::milliseconds stall = {})
    {
        testsupport::BackendControl(server->controlUrl())
            .post(QStringLiteral("/control/script"), QJsonObject{{QStringLiteral("path"), path},
                                                                 {QStringLiteral("status"), status},
                                                                 {QStringLiteral("body"), body},
                                                                 {QStringLiteral("times"), times},
                                                                 {QStringLiteral("stallMs"), qint64(stall.count())}});
    }
    int count(const QString& path) const { return testsupport::BackendControl(server->controlUrl()).count(path); }

    // A picture of the colour and size.
    static QImage picture(const QColor& color, int width = 80, int height = 60)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }

    testsupport::TempDir configDir;
    std::shared_ptr<devserver::DevServer> server;
    std::shared_ptr<IMInterfaceInstance> im;
    std::shared_ptr<RecordingChatSender> sender = std::make_shared<RecordingChatSender>();
};

} // namespace chattest
