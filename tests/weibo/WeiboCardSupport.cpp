#include "WeiboCardSupport.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>
#include <QDateTime>

using namespace Qt::StringLiterals;

WeiboCardStage::WeiboCardStage()
{
    platform::Clock::setShared(clock);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    initialUIScreenParam();
    CurUserInfo::instance().setQwUid(weibo_cards::kMyUid);
    window = std::make_unique<UIWindow>();
    window->setBackgroundColor(Qt::white);
    window->makeKeyAndVisible();
    QCoreApplication::processEvents();
}

WeiboCardStage::~WeiboCardStage()
{
    window.reset();
    CurUserInfo::instance().setQwUid(0);
    UIImage::setSearchPaths({});
    platform::Bundle::setMainResourcePath({});
    platform::Clock::setShared(nullptr);
}

QStringList WeiboCardStage::shownNoticeTexts() const
{
    QStringList texts;
    for (UIWindow* screenWindow : UIApplication::sharedApplication()->allWindows())
        for (NotifyHUD* notice : uikittest::subviewsOfType<NotifyHUD>(screenWindow))
            texts << notice->text();
    return texts;
}

namespace weibo_cards {

QVariantMap topicDictionary(const QVariantMap& fields)
{
    QVariantMap topic{{u"tid"_s, 11},
                      {u"type"_s, u"first"_s},
                      {u"category"_s, u"text"_s},
                      {u"content"_s, u"你好"_s},
                      {u"post_time"_s, platform::Clock::shared().now().toSecsSinceEpoch()},
                      {u"user"_s, QVariantMap{{u"uid"_s, kAuthorUid}, {u"nickname"_s, u"李娜"_s}, {u"sysavatar"_s, 0}}}};
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        topic.insert(field.key(), field.value());
    return topic;
}

YbQXEntpWeiboV2TopicPtr topic(const QVariantMap& fields)
{
    YbQXEntpWeiboV2TopicPtr made = YbQXEntpWeiboV2Topic::initWithDictionary(topicDictionary(fields));
    made->from_string = u"来自 网页"_s;
    return made;
}

QVariantList pictures(int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i) {
        list << QVariantMap{{u"id"_s, 500 + i},
                            {u"image_width"_s, 200},
                            {u"image_height"_s, 150},
                            {u"image_thumb"_s, u"http://127.0.0.1:9/thumb/%1.jpg"_s.arg(i)},
                            {u"image_original"_s, u"http://127.0.0.1:9/big/%1.jpg"_s.arg(i)},
                            {u"image_type"_s, 0}};
    }
    return list;
}

YbQXEntpWeiboV2TopicPtr forward(const std::optional<QVariantMap>& root, const QVariantMap& fields)
{
    QVariantMap forwarding{{u"tid"_s, 12},
                           {u"type"_s, u"forward"_s},
                           {u"content"_s, u"转发一下"_s},
                           {u"user"_s, QVariantMap{{u"uid"_s, 9}, {u"nickname"_s, u"王芳"_s}}}};
    forwarding.insert(u"root_topic"_s, root ? QVariantMap{{u"exists"_s, 1}, {u"topic"_s, topicDictionary(*root)}}
                                            : QVariantMap{{u"exists"_s, 0}});
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        forwarding.insert(field.key(), field.value());
    return topic(forwarding);
}

} // namespace weibo_cards
