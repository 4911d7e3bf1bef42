#pragma once

#include "weibo/db/DraftObject.h"
#include "weibo/detail/PersonWeiboList.h"
#include "weibo/model/YbQXEntpWeiboV2Reply.h"
#include "weibo/model/YbQXEntpWeiboV2Topic.h"

#include "uikit/UIImage.h"

#include <QRectF>
#include <QString>

#include <functional>

class UIViewController;

// The makers of the microblog screens that open one another: each screens module installs the
// makers of its screens when the module starts, and every opener asks here, so the screens
// need not link one another. A screen whose maker is not installed is not made: the call logs
// and answers none, and the opener pushes nothing. Each made screen belongs to the caller.
// Main thread.
class WeiboScreens {
public:
    using DetailPageMaker = std::function<UIViewController*(const YbQXEntpWeiboV2TopicPtr& topic, bool rollToComments)>;
    // A new microblog is state 0 with no root, reply or draft.
    using EditorMaker = std::function<UIViewController*(qint64 state, const YbQXEntpWeiboV2TopicPtr& rootTopic,
                                                        const YbQXEntpWeiboV2ReplyPtr& reply,
                                                        const DraftObjectPtr& draft)>;
    using SharedPictureEditorMaker = std::function<UIViewController*(const UIImage& thumbnail, const UIImage& full)>;
    using PlainMaker = std::function<UIViewController*()>;
    using TopicPageMaker = std::function<UIViewController*(const QString& topicName, bool maySave)>;
    // One user's list inside a home page, whose pushes go through `parent`.
    using PersonListMaker = std::function<PersonWeiboList*(const QRectF& frame, quint64 uid, UIViewController* parent)>;

    static WeiboScreens& shared();

    // Installing a maker replaces the one before; an empty maker removes it.
    void installDetailPage(DetailPageMaker maker) { m_detailPage = std::move(maker); }
    void installEditor(EditorMaker maker) { m_editor = std::move(maker); }
    void installSharedPictureEditor(SharedPictureEditorMaker maker) { m_sharedPictureEditor = std::move(maker); }
    void installDraftsList(PlainMaker maker) { m_draftsList = std::move(maker); }
    void installTagManager(PlainMaker maker) { m_tagManager = std::move(maker); }
    void installMessageBox(PlainMaker maker) { m_messageBox = std::move(maker); }
    void installTopicPage(TopicPageMaker maker) { m_topicPage = std::move(maker); }
    void installPersonList(PersonListMaker maker) { m_personList = std::move(maker); }
    // Removes every maker (tests).
    void uninstallAll() { *this = WeiboScreens(); }

    UIViewController* detailPage(const YbQXEntpWeiboV2TopicPtr& topic, bool rollToComments) const;
    UIViewController* editor(qint64 state, const YbQXEntpWeiboV2TopicPtr& rootTopic,
                             const YbQXEntpWeiboV2ReplyPtr& reply, const DraftObjectPtr& draft) const;
    UIViewController* sharedPictureEditor(const UIImage& thumbnail, const UIImage& full) const;
    UIViewController* draftsList() const;
    UIViewController* tagManager() const;
    UIViewController* messageBox() const;
    UIViewController* topicPage(const QString& topicName, bool maySave) const;
    PersonWeiboList* personList(const QRectF& frame, quint64 uid, UIViewController* parent) const;

private:
    DetailPageMaker m_detailPage;
    EditorMaker m_editor;
    SharedPictureEditorMaker m_sharedPictureEditor;
    PlainMaker m_draftsList;
    PlainMaker m_tagManager;
    PlainMaker m_messageBox;
    TopicPageMaker m_topicPage;
    PersonListMaker m_personList;
};
