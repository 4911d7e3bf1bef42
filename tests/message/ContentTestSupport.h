#pragma once

#include "foundation/foundation_framework/RequestResult.h"
#include "group/core/GroupInterface.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "richtext/ImageManager.h"
#include "richtext/STDocument.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <atomic>

namespace content_test {

// "[name]" of a smiley id, as typed.
inline QString smileyToken(int id)
{
    return u'[' + ImageManager::instance().smileyNameForId(id) + u']';
}

// The elements of a list in one line: "T:text" for plain text, "P:text" for other plain
// elements, "F:id" smileys, "I:name" named pictures, joined by "|".
inline QString describe(const QList<STElementPtr>& elements)
{
    QStringList parts;
    for (const STElementPtr& element : elements) {
        switch (element->kind()) {
        case STElement::Kind::Text:
            parts.append(QStringLiteral("T:") + element->text());
            break;
        case STElement::Kind::Plain:
            parts.append(QStringLiteral("P:") + element->text());
            break;
        case STElement::Kind::Face:
            parts.append(QStringLiteral("F:") + std::static_pointer_cast<STFaceElement>(element)->key());
            break;
        case STElement::Kind::Image:
            parts.append(QStringLiteral("I:") + std::static_pointer_cast<STImageElement>(element)->imageName());
            break;
        default:
            parts.append(QStringLiteral("?"));
        }
    }
    return parts.join(u'|');
}

// The document's elements as describe() writes them; "<none>" for no document, "<no list>"
// for a document without a list.
inline QString describe(const STDocumentPtr& document)
{
    if (!document)
        return QStringLiteral("<none>");
    if (!document->hasChildElements())
        return QStringLiteral("<no list>");
    return describe(document->childElements());
}

// A fixture body of tests/message/data/app_messages, without its final line break.
inline QString appMessageFixture(const QString& name)
{
    QFile file(QStringLiteral(TOVANE_TEST_DATA_DIR "/app_messages/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

// Users 100001 "张三" and 100002 "李四"; everyone else is unknown. Counts the look-ups, which
// may come from any thread.
class ProfileDirectory : public UserInterface {
public:
    static constexpr quint64 kZhang = 100001;
    static constexpr quint64 kLi = 100002;

    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut) override
    {
        ++lookUps;
        if (uid != kZhang && uid != kLi)
            return nullptr;
        auto user = std::make_shared<DetailUserInfo>();
        user->qwUid = uid;
        user->strUserName = uid == kZhang ? QStringLiteral("张三") : QStringLiteral("李四");
        return user;
    }

    std::atomic<int> lookUps{0};
};

// Group 500002 "摄影社"; every other group is unknown. Counts the look-ups (any thread).
class CommunityGroups : public GroupInterface {
public:
    static constexpr quint64 kCommunityGroup = 500002;

    std::shared_ptr<RequestResult> getGroupInfo(quint64 gid) override
    {
        ++lookUps;
        if (gid != kCommunityGroup)
            return RequestResult::requestResultWithResponsCode(404, QVariant());
        auto group = std::make_shared<GroupInfo>();
        group->dwGid = static_cast<quint32>(gid);
        group->strName = QStringLiteral("摄影社");
        return RequestResult::requestResultWithResponsCode(200, QVariant::fromValue(group));
    }

    std::atomic<int> lookUps{0};
};

// The registry keeps the first interface it made for the process, so every test of a process
// registers the same fakes and counts look-ups from where it starts.
inline const std::shared_ptr<ProfileDirectory>& profileDirectory()
{
    static const auto users = std::make_shared<ProfileDirectory>();
    return users;
}

inline const std::shared_ptr<CommunityGroups>& communityGroups()
{
    static const auto groups = std::make_shared<CommunityGroups>();
    return groups;
}

} // namespace content_test

