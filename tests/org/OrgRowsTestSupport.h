#pragma once

// What the organisation rows need beside a window: the built resources as bundle and image
// folders, and a user service whose answers come from a table, or wait until answer() when
// held (a slow server).
#include "uikittest/UIKitTestSupport.h"

#include "user/core/UserInterface.h"

#include "shell/core/InterfaceFactory.h"
#include "platform/Bundle.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "testsupport/Wait.h"

#include "uikit/UIImage.h"

#include <QHash>

#include <functional>

namespace orgrows {

class TableUsers : public UserInterface {
public:
    void userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete) override
    {
        const DetailUserInfoPtr answer = m_users.value(uid);
        if (m_holding) {
            m_waiting.append([answer, complete] { complete(answer, UserInfoCacheType::Server, std::nullopt); });
            return;
        }
        complete(answer, UserInfoCacheType::Memory, std::nullopt);
    }
    void add(std::uint64_t uid, const QString& nickname, const QString& signature = {})
    {
        auto user = std::make_shared<DetailUserInfo>();
        user->qwUid = uid;
        user->strNickName = nickname;
        user->strSignature = signature;
        m_users.insert(uid, user);
    }
    void hold() { m_holding = true; }
    // Gives the held answers, oldest first.
    void answer()
    {
        m_holding = false;
        const auto waiting = std::exchange(m_waiting, {});
        for (const auto& give : waiting)
            give();
    }

private:
    QHash<std::uint64_t, DetailUserInfoPtr> m_users;
    bool m_holding = false;
    QList<std::function<void()>> m_waiting;
};

class OrgRowsTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [users = users] { return users; });
    }
    void TearDown() override
    {
        users->answer();
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }
    static bool shows(const UIImage& image, const QString& name)
    {
        const UIImage expected = UIImage::imageNamed(name);
        return !expected.image().isNull() && image.isSameImage(expected);
    }

    std::shared_ptr<TableUsers> users = std::make_shared<TableUsers>();
};

} // namespace orgrows
