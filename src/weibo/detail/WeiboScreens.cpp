#include "weibo/detail/WeiboScreens.h"

#include "platform/Log.h"

#include <type_traits>

namespace {

// The maker's screen, or none (logged) while the screen's module has installed none.
template<typename Maker, typename... Args>
auto make(const Maker& maker, const char* screen, Args&&... args) -> std::invoke_result_t<const Maker&, Args...>
{
    if (!maker) {
        LOG_WARN(u"microblog: no maker of the %@ screen is installed", QString::fromLatin1(screen));
        return nullptr;
    }
    return maker(std::forward<Args>(args)...);
}

} // namespace

WeiboScreens& WeiboScreens::shared()
{
    static WeiboScreens screens;
    return screens;
}

UIViewController* WeiboScreens::detailPage(const YbQXEntpWeiboV2TopicPtr& topic, bool rollToComments) const
{
    return make(m_detailPage, "detail", topic, rollToComments);
}

UIViewController* WeiboScreens::editor(qint64 state, const YbQXEntpWeiboV2TopicPtr& rootTopic,
                                       const YbQXEntpWeiboV2ReplyPtr& reply, const DraftObjectPtr& draft) const
{
    return make(m_editor, "editor", state, rootTopic, reply, draft);
}

UIViewController* WeiboScreens::sharedPictureEditor(const UIImage& thumbnail, const UIImage& full) const
{
    return make(m_sharedPictureEditor, "shared-picture editor", thumbnail, full);
}

UIViewController* WeiboScreens::draftsList() const
{
    return make(m_draftsList, "drafts");
}

UIViewController* WeiboScreens::tagManager() const
{
    return make(m_tagManager, "tag manager");
}

UIViewController* WeiboScreens::messageBox() const
{
    return make(m_messageBox, "message box");
}

UIViewController* WeiboScreens::topicPage(const QString& topicName, bool maySave) const
{
    return make(m_topicPage, "topic page", topicName, maySave);
}

PersonWeiboList* WeiboScreens::personList(const QRectF& frame, quint64 uid, UIViewController* parent) const
{
    return make(m_personList, "personal list", frame, uid, parent);
}
