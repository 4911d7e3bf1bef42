#pragma once

#include "weibo/model/YbQXEntpWeiboV2Topic.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "platform/VirtualClock.h"
#include "uikit/UIWindow.h"

#include <QStringList>
#include <QVariantMap>

#include <memory>

// What the card and list tests share: a key window on the virtual clock with the built images
// and texts, and topics built from reply dictionaries as the server sends them.
class WeiboCardStage {
public:
    WeiboCardStage();
    ~WeiboCardStage();

    // The texts of the icon notices (error, hint, success) on screen.
    QStringList shownNoticeTexts() const;

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::unique_ptr<UIWindow> window;
};

namespace weibo_cards {

inline constexpr quint64 kMyUid = 1001;
inline constexpr quint64 kAuthorUid = 7;

// A topic's dictionary: tid 11 by 7 "李娜", a first post "你好" posted now; `fields` replace
// or add keys.
QVariantMap topicDictionary(const QVariantMap& fields = {});
// The topic of the dictionary, with its document, "来自 网页" as its source.
YbQXEntpWeiboV2TopicPtr topic(const QVariantMap& fields = {});
// `count` picture records of 200 × 150 points.
QVariantList pictures(int count);
// A forward (tid 12, by 9 "王芳") of `root` (absent: a forward whose root is gone).
YbQXEntpWeiboV2TopicPtr forward(const std::optional<QVariantMap>& root, const QVariantMap& fields = {});

// A card made the way its handler makes it, at the default width.
template<typename Cell>
std::unique_ptr<Cell> makeCell(const QString& reuseIdentifier)
{
    return std::unique_ptr<Cell>(ZqBaseTableViewCell::create<Cell>(UITableViewCellStyle::Default, reuseIdentifier));
}

} // namespace weibo_cards
