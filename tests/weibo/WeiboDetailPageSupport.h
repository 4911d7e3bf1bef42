#pragma once

#include "WeiboCardSupport.h"
#include "WeiboStoreServerTest.h"

#include "weibo/controller/detail/WeiboDetailViewController.h"

#include "testsupport/FakeReachability.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class UINavigationController;

// What the detail-page suites share: a recording server playing one topic (tid 11) with its
// comments, forwards and praisers, paged by 20 below the last id shown, and the page pushed over
// a plain screen in the window on the virtual clock.
class WeiboDetailPageTest : public WeiboStoreServerTest {
public:
    static constexpr qint64 kTid = 11;
    // The newest entry of each list has this id; older ones count down.
    static constexpr qint64 kNewestId = 1000;

    // What the server holds. Written before the page opens; the server's thread only reads it.
    struct Served {
        int comments = 0;
        int forwards = 0;
        int praisers = 0;
        // The first comment (id 1000) is the login user's.
        bool firstCommentIsMine = false;
        // The tallys' body.
        QJsonDocument tallys = QJsonDocument(QJsonArray{QJsonObject{{QStringLiteral("glances"), 42}}});
        // How long the comment pages take, on the shared clock.
        std::chrono::milliseconds commentDelay{0};
        // Each route's status: a failure answers {"msg": failureText}.
        int praiseStatus = 200;
        int detailStatus = 200;
        QString failureText;
    };

protected:
    WeiboDetailPageTest() : WeiboStoreServerTest(weibo_cards::kMyUid) {}
    void SetUp() override;
    void TearDown() override;

    // The topic as a timeline lists it, with the served counts; `fields` replace or add keys.
    YbQXEntpWeiboV2TopicPtr listedTopic(const QVariantMap& fields = {}) const;
    // Pushes the page of the topic and waits until its first comment page and its counts are in.
    void openPage(const YbQXEntpWeiboV2TopicPtr& topic, bool rollToComments = false);
    // Moves the virtual clock in steps of a frame.
    void advance(std::chrono::milliseconds duration);
    bool advanceUntil(const std::function<bool()>& condition);
    // The requests received for the path (without query) and, when given, of the method.
    int requestsTo(const QString& path, const QByteArray& method = {}) const;
    // The rows of the list section.
    int listRows() const;
    // Ends a drag that went `pastEnd` points beyond the end of the content.
    void dragPastEnd(double pastEnd);

    std::unique_ptr<WeiboCardStage> stage;
    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
    std::shared_ptr<Served> served = std::make_shared<Served>();
    UINavigationController* navigation = nullptr; // owned by the window
    QPointer<WeiboDetailViewController> page;     // owned by the navigation
    QPointer<UIViewController> below;             // the screen under the page
};
