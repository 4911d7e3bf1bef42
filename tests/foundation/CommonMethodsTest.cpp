#include "FoundationTestEnvironment.h"
#include "TestText.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"
#include "foundation/category/DeviceExt.h"

#include "user/core/CurUserInfo.h"

#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using platform::NetworkStatus;

namespace {

class ToastRecorder : public ProgressHUDExt {
public:
    QStringList shown;

protected:
    void presentTextToast(bool, const QString& text) override { shown << text; }
};

class CommonMethodsTest : public FoundationTestEnvironment {
protected:
    void SetUp() override
    {
        FoundationTestEnvironment::SetUp();
        writeResource(utf8("zh-Hans.lproj/Localizable.strings"),
                      "\"CommonMethods_alert_Title_DialUpFails\" = \"拨号失败\";\n"
                      "\"CommonMethods_alert_Msg_DialUpFails\" = \"无法拨打%@\";\n"
                      "\"CommonMethods_alert_Msg_SendMailFails\" = \"无法发送邮件到%@\";\n"
                      "\"Common_msg_Network_DisConnect\" = \"网络连接失败\";\n");
        ProgressHUDExt::registerInstance(toasts);
    }
    void TearDown() override
    {
        ProgressHUDExt::registerInstance(nullptr);
        FoundationTestEnvironment::TearDown();
    }

    QStringList opened() const
    {
        QStringList urls;
        for (const QUrl& url : services.urlOpener->opened)
            urls << QString::fromLatin1(url.toEncoded());
        return urls;
    }

    testsupport::FakeServices services;
    std::shared_ptr<ToastRecorder> toasts = std::make_shared<ToastRecorder>();
};

} // namespace

TEST_F(CommonMethodsTest, DiallingTextingAndMailingUrls)
{
    EXPECT_TRUE(dialPhone(utf8("110")));                 // "tel://110": 9 characters
    EXPECT_TRUE(sendSMS(utf8("sms://10086")));           // already a URL: used as it stands
    EXPECT_TRUE(sendEMail(QStringLiteral("")));           // "mailto://" alone is 9 characters
    EXPECT_FALSE(dialPhone(QStringLiteral("")));          // "tel://" alone is too short
    EXPECT_FALSE(dialPhone(QString()));
    EXPECT_TRUE(sendEMail(utf8("张三 <a@b.cn>")));
    // The system gets the opaque form of each URL.
    EXPECT_EQ(opened(), QStringList({utf8("tel:110"), utf8("sms:10086"), utf8("mailto:"),
                                     utf8("mailto:%E5%BC%A0%E4%B8%89%20%3Ca@b.cn%3E")}));
}

TEST_F(CommonMethodsTest, ARefusalIsToldWithTheNumber)
{
    services.urlOpener->opens = false;
    CommonMethods::dial(utf8("10086"));
    CommonMethods::sendEmail(utf8("a@b.cn"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return toasts->shown.size() == 2; }));
    EXPECT_EQ(toasts->shown, QStringList({utf8("无法拨打10086"), utf8("无法发送邮件到a@b.cn")}));

    services.urlOpener->opens = true;
    CommonMethods::sendMessage(utf8("10086"));
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(toasts->shown.size(), 2);
}

TEST_F(CommonMethodsTest, NetworkStateAndItsToast)
{
    EXPECT_TRUE(isNetWorkAble());
    EXPECT_TRUE(isNetWorkViaWifi());
    EXPECT_FALSE(isNetWorkViaWWAN());
    EXPECT_EQ(currentNetworkStatus(), 2);
    EXPECT_TRUE(CommonMethods::isNetworkAvaible(true));

    services.reachability->setStatus(NetworkStatus::NotReachable);
    EXPECT_EQ(currentNetworkStatus(), 0);
    EXPECT_FALSE(CommonMethods::isNetworkAvaible(false));
    EXPECT_FALSE(CommonMethods::isNetworkAvaible(true));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !toasts->shown.isEmpty(); }));
    EXPECT_EQ(toasts->shown, QStringList({utf8("网络连接失败")}));
    EXPECT_TRUE(canAccessCamera());
}

TEST_F(CommonMethodsTest, TheCurrentUserIsMySelf)
{
    EXPECT_FALSE(CommonMethods::isMySelf(200001)); // nobody logged in
    CurUserInfo::instance().setQwUid(200001);
    EXPECT_TRUE(CommonMethods::isMySelf(200001));
    EXPECT_FALSE(CommonMethods::isMySelf(200002));
    EXPECT_FALSE(CommonMethods::isMySelf(0));
    CurUserInfo::instance().setQwUid(0);
    EXPECT_FALSE(CommonMethods::isMySelf(200001));
}

TEST(DeviceExt, OnlyTheFourInchScreenIsNoMoreThanTheOldPhone)
{
    const std::pair<double, bool> heights[] = {
        {568, false}, {568 + 1e-17, false}, {568.0001, true}, {480, true}, {667, true}, {0, true},
    };
    for (const auto& [height, more] : heights)
        EXPECT_EQ(isDeviceMoreThanIphone4S(height), more) << height;
    EXPECT_FALSE(zq_isDeviceMoreThanIphone4S()); // the application's screen is 320 x 568 points
}
