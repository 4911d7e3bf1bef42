#pragma once

// A fixture for the public-service account chat: the chat screens' window, clock, resources and
// user databases (pspmsg included), with builders of stored account messages and of a chat
// pushed inside a navigation controller.
#include "ChatScreenTest.h"
#include "UserStoreEnvironment.h"

#include "chat/controller/PublicSrvMsgDecorator.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/manager/PublicSrvManager.h"
#include "public_service/model/PublicSrvMsg.h"
#include "public_service/model/PublicSrvMsgProcess.h"

#include "foundation/ProgressHUDExt.h"

#include <QCoreApplication>
#include <QStringList>

#include <mutex>

namespace pstest {

using namespace Qt::StringLiterals;

inline const QString kAccount = u"7001"_s;
inline const QString kOtherAccount = u"7002"_s;

// One article of an article message.
struct Article {
    QString title;
    QString href;
    QString summary;
    QString picture;
};

// Keeps the texts of the toasts asked for (any thread).
class ToastRecorder : public ProgressHUDExt {
public:
    QStringList texts()
    {
        std::lock_guard lock(m_mutex);
        return m_texts;
    }

protected:
    void presentTextToast(bool, const QString& text) override
    {
        std::lock_guard lock(m_mutex);
        m_texts << text;
    }

private:
    std::mutex m_mutex;
    QStringList m_texts;
};

class PublicSrvChatTest : public chattest::ChatScreenTest {
protected:
    void TearDown() override
    {
        PublicSrvManager::instance()->removeAllPublicCache();
        ChatScreenTest::TearDown();
    }

    // A message the account sent, as the IM link stores it (a server id, not acknowledged).
    static PublicSrvMsgPtr received(const QString& pspid, const QString& payload, quint32 time, quint64 msgid,
                                    quint32 subType = 1)
    {
        auto message = std::make_shared<PublicSrvMsg>();
        message->pspid = pspid;
        message->setChatMsg(payload, PublicSrvMsg::accountUid(pspid));
        message->setTime(time);
        message->msgid = msgid;
        message->subType = subType;
        message->msgdata = PublicSrvMsgProcess::decodePSPContentsMsg(message->text);
        PublicSrvMsgProcess::decodePublicMessageContent(message);
        return message;
    }
    static QString textDocument(const QString& text)
    {
        return u"<msg><type>1</type><body><span>%1</span></body></msg>"_s.arg(text);
    }
    static QString articleDocument(const QList<Article>& articles)
    {
        QString items;
        for (const Article& article : articles) {
            items += u"<item href=\"%1\"><title>%2</title>"_s.arg(article.href, article.title);
            if (!article.summary.isEmpty())
                items += u"<summary>%1</summary>"_s.arg(article.summary);
            if (!article.picture.isEmpty())
                items += u"<picurl>%1</picurl>"_s.arg(article.picture);
            items += u"</item>"_s;
        }
        return u"<msg><type>5</type><body><contents>%1</contents></body></msg>"_s.arg(items);
    }
    static PublicSrvMsgPtr articleMessage(const QString& pspid, const QList<Article>& articles, quint32 time = 0,
                                          quint64 msgid = 0)
    {
        return received(pspid, articleDocument(articles), time, msgid, 8);
    }

    // Stores `count` texts "m<n>" of the account one minute apart; answers them in order.
    QList<PublicSrvMsgPtr> storeTexts(const QString& pspid, int count, quint64 firstMsgid = 100)
    {
        QList<PublicSrvMsgPtr> stored;
        for (int i = 0; i < count; ++i) {
            PublicSrvMsgPtr message = received(pspid, textDocument(u"m%1"_s.arg(i)), at(8) + quint32(60 * i),
                                               firstMsgid + quint64(i));
            EXPECT_TRUE(PublicSrvDao::instance().addPSPMsg(message));
            stored.append(message);
        }
        return stored;
    }

    // Opens the account's chat made by the factory, with fixed-height rows unless `realRows`,
    // as the root of a navigation controller under `below` (screens already in the stack).
    PublicSrvMsgDecorator* openAccount(const QString& pspid = kAccount, bool realRows = false,
                                       const QList<UIViewController*>& below = {})
    {
        chattest::HandlerMaker rows;
        if (!realRows)
            rows = [](MessageViewController* made) { return std::make_unique<chattest::FixedHeightHandler>(made); };
        auto* made = static_cast<MessageViewController*>(ChatScreens().createPublicMessageController(pspid.toULongLong()));
        if (below.isEmpty()) {
            screen = chattest::showChatScreen(*window, made, recording, rows, &navigation);
        } else {
            navigation = new UINavigationController(below.first());
            navigation->setNavigationBarHidden(true, false);
            window->setRootViewController(navigation);
            for (qsizetype i = 1; i < below.size(); ++i)
                navigation->pushViewController(below[i], false);
            auto recorder = std::make_shared<chattest::RecordingDecorator>();
            recording = recorder.get();
            MessageDecorator* last = made->imDecoratorController();
            while (last->previousDecorator())
                last = last->previousDecorator();
            last->setPreviousDecorator(recorder);
            if (rows)
                made->setCellHandler(rows(made));
            navigation->pushViewController(made, false);
            EXPECT_TRUE(testsupport::waitUntil([&] { return recording->ended > 0; }));
            screen = made;
        }
        return static_cast<PublicSrvMsgDecorator*>(screen->imDecoratorController());
    }

    // Runs what was posted to the main queue (events re-dispatched there), then lets the clock
    // run for animations.
    void processMain(std::chrono::milliseconds animations = std::chrono::milliseconds(400))
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        advance(animations);
        QCoreApplication::processEvents();
    }

    UINavigationController* navigation = nullptr; // owned by the window
};

} // namespace pstest
