#include "DoorContents.h"

#include "WalkSteps.h"

#include "app_center/msgcell/AppMsgViewController.h"
#include "personal_home/controller/EditInfoViewController.h"
#include "secondary/controller/DealEditViewController.h"
#include "news/controller/NewsDetailViewController.h"
#include "news/controller/NewsViewController.h"
#include "org/core/OrgInterface.h"
#include "photowall/YbPWCommonFunc.h"
#include "sns/controller/SubgroupManagerViewController.h"
#include "sns/core/FriendGroupInfo.h"
#include "weibo/controller/BaseWeiboViewController.h"
#include "weibo/controller/PersonWeiboViewController.h"
#include "weibo/controller/ReportViewController.h"
#include "weibo/controller/editor/WeiboEditorViewController.h"
#include "weibo/model/YbQXEntpWeiboV2Topic.h"

#include "UIKitTestSupport.h"

#include "uikit/UICollectionView.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <future>

using namespace Qt::StringLiterals;

namespace doorwalk {

namespace {

constexpr quint64 kZhangLei = 100001;

// A microblog list on the screen in front (a home page's, the plaza's) that holds an entry the
// test passes.
Shows microblog(const QString& what, std::function<bool(const YbQXEntpWeiboV2Topic&)> wanted)
{
    return onScreen<BaseWeiboViewController>(what, [wanted = std::move(wanted)](BaseWeiboViewController* list) {
        const QList<QVariant> entries = list->weiboTopicEntries();
        return std::any_of(entries.begin(), entries.end(), [&](const QVariant& entry) {
            const YbQXEntpWeiboV2TopicPtr topic = entry.value<YbQXEntpWeiboV2TopicPtr>();
            return topic && wanted(*topic);
        });
    });
}

// 张磊's own microblogs in his home page's list, and only his.
Shows ownMicroblogs()
{
    return onScreen<PersonWeiboViewController>(u"张磊's microblogs, his alone"_s, [](PersonWeiboViewController* list) {
        const QList<QVariant> entries = list->weiboTopicEntries();
        return list->userId() == kZhangLei && !entries.isEmpty()
               && std::all_of(entries.begin(), entries.end(), [](const QVariant& entry) {
                      const YbQXEntpWeiboV2TopicPtr topic = entry.value<YbQXEntpWeiboV2TopicPtr>();
                      return topic && topic->user && topic->user->uid == kZhangLei;
                  });
    });
}

// A new microblog's editor holding that many pictures: the show-off card's shares its picture.
Shows attachedPictures(qsizetype count)
{
    return onScreen<WeiboEditorViewController>(u"%1 pictures attached"_s.arg(count), [count](WeiboEditorViewController* editor) {
        return editor->selectedPhotos().size() == count;
    });
}

// A chat with a person whose header names them, showing the backend's notice of their new signature.
Shows signatureNoticeOfThePartner()
{
    return Shows{u"the notice of the titled person's new signature"_s, [](UIViewController* front) {
                     const QString partner = headerTitle(front);
                     return front && front->isViewLoaded() && !partner.isEmpty() && drawnText(front->view(), partner + u"更新了个性签名"_s);
                 }};
}

// The send-flower task's wall, which lists the stored schoolmates in the store's order: its
// first card is the first of them.
Shows firstSchoolmatesCard()
{
    return Shows{u"the card of the first stored schoolmate"_s, [](UIViewController* front) {
                     const QString first = firstStoredSchoolmate();
                     return !first.isEmpty() && front && front->isViewLoaded() && drawnText(front->view(), first);
                 }};
}

} // namespace

QString firstStoredSchoolmate()
{
    // The stores are read on a background thread, as they ask; the answer is awaited here.
    return std::async(std::launch::async, [] {
               const std::shared_ptr<OrgInterface> org = OrgInterface::singleton();
               if (!org)
                   return QString();
               QList<std::uint64_t> uids;
               for (const qint64 uid : org->schoolmateUids(QString()))
                   uids.append(std::uint64_t(uid));
               const QList<YbQXPeopleAvatarPtr> stored = YbPWCommonFunc::genArrPeoplePhotoForArrKivUid(uids, true);
               return stored.isEmpty() ? QString() : stored.first()->name;
           })
        .get();
}

Shows text(const QString& shown)
{
    return Shows{u"the text \""_s + shown + u'"', [shown](UIViewController* front) {
                     return front && front->isViewLoaded() && drawnText(front->view(), shown);
                 }};
}

Shows row(const QString& shown)
{
    return Shows{u"a row showing \""_s + shown + u'"', [shown](UIViewController* front) {
                     if (!front || !front->isViewLoaded())
                         return false;
                     const QList<UITableViewCell*> rows = uikittest::subviewsOfType<UITableViewCell>(front->view());
                     const QList<UICollectionViewCell*> items = uikittest::subviewsOfType<UICollectionViewCell>(front->view());
                     return std::any_of(rows.begin(), rows.end(), [&](UITableViewCell* cell) { return drawnText(cell, shown); })
                            || std::any_of(items.begin(), items.end(), [&](UICollectionViewCell* cell) { return drawnText(cell, shown); });
                 }};
}

Shows allOf(Shows first, Shows second)
{
    return Shows{first.what + u" and "_s + second.what,
                 [first = first.holds, second = second.holds](UIViewController* front) { return first(front) && second(front); }};
}

const std::map<std::string, Contents>& doorContents()
{
    // 王刚 (100002), whose only givers are 张磊 and 沈若汐 (100047), who gives 张磊 none.
    static const QString kWangGangsGiver = u"沈若汐"_s;
    // What 王刚 wrote to 张磊, kept on the server as an application message of his.
    static const QString kWangGangsMessage = u"老师好\n我交了作业"_s;
    static const QString kClassGroup = u"计科2101班级群"_s;
    // What 王刚 posts into his class group before the walk (othersAct).
    static const QString kClassGroupsMessage = u"明天的班会改到下午三点"_s;
    static const std::map<std::string, Contents> contents{
        // The me tab.
        {"singnInViewController", {u"每日签到"_s, text(u"2026年12月"_s)}},
        {"createMineViewController", {u"我"_s, text(u"小磊"_s)}},
        {"createYbQXVwCtrlPeopleHome", {u"个人主页"_s, allOf(text(u"小磊"_s), text(u"今天也要加油！"_s))}},
        {"EditInfoViewController (个性签名)", {u"个性签名"_s, onScreen<EditInfoViewController>(u"his signature to edit"_s, [](EditInfoViewController* e) {
                                                  return e->currentText() == u"今天也要加油！"_s;
                                              })}},
        {"moreScoreViewControllerWithAvatarImage", {u"我的积分"_s, text(u"参与校园投票"_s)}},
        {"createFlowersManageViewController", {u"鲜花管理"_s, row(u"林一鸣"_s)}},
        {"createFlowersManageViewControllerForSelecteOtherTab", {u"鲜花管理"_s, text(u"收到你的花啦，谢谢[笑脸]"_s)}},
        {"createWeiBoEditorInPersonalHome", {u"发微博"_s, allOf(text(u"分享新鲜事..."_s), attachedPictures(0))}},
        {"createWeiBoThemeSelectController", {u"话题"_s, row(u"#食堂美食#"_s)}},
        {"createBackPackViewController", {QString(), row(u"小熊玩偶"_s)}},
        {"followListViewControllerWithUserID", {u"我的关注"_s, row(u"汪月杰"_s)}},
        {"fansListViewControllerWithUserID", {u"我的粉丝"_s, row(u"马诗涵"_s)}},
        {"blackListViewControllerWithUserID", {u"我的黑名单"_s, row(u"曹涛兰"_s)}},
        {"secretLoveManagerViewController", {u"暗恋管理"_s, text(u"有4个人暗恋你"_s)}},
        {"createPeopleAlbum", {u"个人相册"_s, text(u"小磊"_s)}},
        {"createLotteryViewController", {QString(), text(u"三等奖 电影票"_s)}},
        {"createLotteryHistoryViewController", {u"中奖记录"_s, row(u"笔记本"_s)}},
        {"createFlowerReceiveRankViewControllerWithUid", {u"王刚的鲜花贡献榜"_s, row(kWangGangsGiver)}},
        {"createWeiboListOfUser", {u"个人主页"_s, ownMicroblogs()}},
        {"personalWeiboViewControllerWithFrame", {u"个人主页"_s, ownMicroblogs()}},
        {"createSettingsViewController", {u"设置"_s, text(u"张磊"_s)}},
        {"GeneralSettingViewController", {u"通用设置"_s, row(u"新消息声音"_s)}},
        {"YbQXAboutViewController", {u"关于"_s, text(u"版本：0.1.0（构建 1）"_s)}},
        {"YbQXVersionHistoryViewController", {u"版本历史"_s, text(u"0.1.0 版本更新"_s)}},
        // The page keeps its questions on the device: the backend holds none of this user's yet.
        {"viewControllerForCommonFeedbackWithWemUID", {u"意见反馈"_s, text(u"140"_s)}},
        {"createAppListController", {u"应用中心"_s, text(u"照片达人"_s)}},
        {"createSecondaryViewController", {u"二手市场"_s, row(u"宿舍小台灯"_s)}},
        {"photoWallViewControllerWithStyleType", {u"照片墙"_s, text(u"王刚"_s)}},
        {"createRankingListHomeWithRankType", {u"排行榜"_s, row(u"林一鸣"_s)}},
        {"createTaskViewController", {QString(), text(u"已有 148 位同学完成"_s)}},
        {"getScoreViewController", {u"赚积分"_s, text(u"每日签到:10经验"_s)}},
        {"createBirthdayWishesViewController", {u"生日祝福"_s, text(u"近几天有 5 位校友过生日，送上你的祝福吧"_s)}},
        {"createSendFlowerTaskViewController", {u"送花给同学"_s, firstSchoolmatesCard()}},
        {"createWeiBoEditorWithShareImage", {u"发微博"_s, attachedPictures(1)}},
        {"createReceivedWishesViewController", {u"生日祝福"_s, text(u"2026年的生日，他们为你送上了祝福："_s)}},
        {"createSelectSubGroupViewControllerWithUid", {u"分组管理"_s, row(u"同学"_s)}},
        // The avatar screen shows only its own words.
        {"YbQXVwPeopleSetAvatarBaseController", {QString(), text(u"上传一张真实的头像，让同学更快认出你"_s)}},
        {"createAllPrizeViewController", {u"抽奖列表"_s, text(u"平板电脑"_s)}},
        {"createSinglePrizeViewController", {u"三等奖"_s, text(u"护眼台灯"_s)}},
        {"topicPage", {u"校园生活"_s, row(u"李明"_s)}},
        // A new deal's editor holds nothing of the backend's yet.
        {"DealEditViewController", {u"发布宝贝"_s, text(u"元"_s)}},
        {"DealEditViewController (修改宝贝)", {u"修改宝贝"_s, onScreen<DealEditViewController>(u"his deal's title to edit"_s, [](DealEditViewController* e) {
                                                  return !e->titleField()->text().isEmpty();
                                              })}},
        // The teacher's unit chooser, in his login: its units load below its title.
        {"createOrgTreeViewControllerWithTreeNodeKey", {u"选择部门"_s, text(u"选择部门"_s)}},

        // The friend circle.
        {"createWeiBoFriendCircle", {QString(), microblog(u"another's microblog"_s, [](const YbQXEntpWeiboV2Topic& topic) {
                                         return topic.user && topic.user->uid != kZhangLei;
                                     })}},
        {"createWeiboReportWithUserName", {u"举报"_s, onScreen<ReportViewController>(u"another's microblog reported"_s, [](ReportViewController* report) {
                                               return report->topic() && report->topic()->user && report->topic()->user->uid != kZhangLei
                                                      && report->titleHTML().contains(report->topic()->user->nickname.toHtmlEscaped());
                                           })}},

        {"detailPage", {u"微博正文"_s, text(u"黄欣怡"_s)}},
        {"editor (评论)", {u"评论"_s, onScreen<WeiboEditorViewController>(u"the editor of a comment"_s, [](WeiboEditorViewController* e) {
                              return e->currentControllerState() == WeiboEditorViewController::Comment;
                          })}},
        {"messageBox", {QString(), text(u"周子轩"_s)}},
        // The show-off card's share left as a draft (the editor's row above).
        {"draftsList", {u"草稿"_s, row(u"分享图片"_s)}},

        // The chat tab.
        {"MessageContainerViewController", {QString(), row(u"王刚：明天的班会改到下午三点"_s)}},
        {"makeRecentViewController", {QString(), row(u"张子涵：寒假放假通知"_s)}},
        {"createAddFriendMainViewController", {u"添加好友"_s, row(u"按条件查找好友"_s)}},
        {"createAddGroupViewController", {u"查找群"_s, text(u"按群号查找"_s)}},
        {"createCreateGroupViewController", {u"创建群组"_s, text(u"加入权限"_s)}},
        {"createGroupListCompleteViewController", {u"群组"_s, row(kClassGroup)}},
        {"createGroupChatController", {kClassGroup, text(kClassGroupsMessage)}},
        {"createGroupManageViewController", {u"群设置"_s, text(kClassGroup)}},
        {"createGroupHistoryController", {u"聊天记录"_s, text(kClassGroupsMessage)}},
        {"createCreateDiscussionVCWithSelectedUserCollention", {u"发起讨论组"_s, text(u"同学"_s)}},
        {"createPublicMessageController", {u"教务处"_s, text(u"课表、考试与成绩通知。"_s)}},
        {"createChatController", {u"王刚"_s, text(kWangGangsMessage)}},
        {"createPersonChatManageViewController", {u"聊天设置"_s, text(u"王刚"_s)}},
        {"createChatHistoryController", {u"聊天记录"_s, text(kWangGangsMessage)}},
        {"createGiftBoxViewControllerForIM", {u"礼物"_s, row(u"小熊玩偶"_s)}},
        {"createAppMsgControllerWithAppId", {u"教务通知"_s, onScreen<AppMsgViewController>(u"the school's notice of tomorrow's power cut"_s, [](AppMsgViewController* list) {
                                   const QList<AppMsgViewController::Row>& rows = list->arrChatMsg();
                                   return std::any_of(rows.begin(), rows.end(), [](const AppMsgViewController::Row& row) {
                                       const ChatMsgPtr* message = std::get_if<ChatMsgPtr>(&row);
                                       return message && *message && (*message)->text.contains(u"全校通知：明天停电"_s);
                                   });
                               })}},
        {"createFriendRecommendViewController", {u"好友推荐"_s, row(u"吴建国"_s)}},
        {"createFlowerThanksChatController", {u"王刚"_s, text(kWangGangsMessage)}},
        {"createSystemMessageController", {u"系统消息"_s, row(u"何杰宇(100117) 申请加入群“课程设计讨论”，附言：无"_s)}},
        // The teacher who posted the announcement (othersAct).
        {"createSystemAnnouncementController", {u"单位公告"_s, text(u"张子涵"_s)}},
        {"createGroupManagerViewController", {u"分组管理"_s, onScreen<SubgroupManagerViewController>(u"the friend group 同学 among its rows"_s, [](SubgroupManagerViewController* manager) {
                                                  QList<FriendGroupInfoPtr>& groups = manager->subgroupArray();
                                                  return manager->subgroupTable()->numberOfRowsInSection(0) == groups.size() + 1
                                                         && std::any_of(groups.begin(), groups.end(), [](const FriendGroupInfoPtr& group) {
                                                                return group && group->sName == u"同学"_s;
                                                            });
                                              })}},
        {"createGroupListViewControllerWithFrame", {u"选择联系人"_s, row(kClassGroup)}},
        {"photoWallViewControllerWithStyleType (chat tab)", {u"照片墙"_s, text(u"王刚"_s)}},
        // Without a camera 扫一扫 answers with an alert and leaves the menu in front.
        {"createAddFriendMainViewController (扫一扫)", {u"添加好友"_s, row(u"按条件查找好友"_s)}},
        {"makeJuniorRequestsScreen", {u"新生请求"_s, row(u"彭博文"_s)}},
        // The friend groups' headers.
        {"createAddrBookTransmitViewController", {u"选择联系人"_s, text(u"同学"_s)}},
        // 王刚's newest message, forwarded.
        {"createChatControllerForwarding", {u"黄涛"_s, text(kWangGangsMessage)}},
        {"createGroupChatControllerForwarding", {kClassGroup, text(kWangGangsMessage)}},
        {"personChatScreen", {std::nullopt, signatureNoticeOfThePartner()}},
        {"personHomeScreen", {u"个人主页"_s, allOf(text(u"小英"_s), text(u"喜欢跑步和音乐"_s))}},
        {"orgPersonScreen", {std::nullopt, signatureNoticeOfThePartner()}},
        {"orgPersonChatScreen", {u"刘娜"_s, text(u"后天是她生日，送她一朵花吧"_s)}},
        {"orgPersonHomeScreen", {u"个人主页"_s, allOf(text(u"刘娜"_s), text(u"在图书馆等你"_s))}},
        // 王刚's login: his friend list is empty.
        {"YbQXVwCtrlAdvisedFollow", {QString(), row(u"黄涛"_s)}},

        // The square.
        {"createLifeSquareContainerViewController", {QString(), text(u"热门帖子"_s)}},
        {"createLifeSquareViewController", {QString(), row(u"热门帖子"_s)}},
        {"createPostDetailViewControllerWithPostInfo", {u"主题帖"_s, text(u"林一鸣赞过"_s)}},
        {"createPostPraiseViewController", {u"赞过的人"_s, row(u"林一鸣"_s)}},
        {"createPostReplyViewController", {u"1楼"_s, text(u"陈秀英"_s)}},
        {"CreateTeamSideMenuViewControllerTeamID", {u"足球社"_s, text(u"足球社的交流小组，欢迎加入"_s)}},
        {"CreateJumpToCommunityHomeViewControllerWithCommunityID", {u"篮球圈"_s, text(u"聊聊篮球圈"_s)}},
        {"CreateCommunityHomeViewControllerWithCommunityID", {u"篮球圈"_s, text(u"聊聊篮球圈"_s)}},
        {"CreateApplyToJionCommunityViewControllerWithCommunityInfo", {u"申请加入"_s, text(u"篮球圈"_s)}},
        {"CreateCommunityHomeMoreContentListViewControllerWithCommunityDetailInfo", {u"篮球圈"_s, row(u"余佳萱"_s)}},
        {"CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo", {u"团体资料"_s, text(u"7人"_s)}},
        {"createPostEditorViewController", {u"发表帖子"_s, text(u"说点什么吧..."_s)}},
        {"CreateTeamDetailInfoViewControllerWithTeamDetailInfo", {u"小组资料"_s, text(u"8人"_s)}},
        {"setCreateTeamViewController", {u"创建小组"_s, text(u"学术科研"_s)}},
        {"setCreateCommunityViewController", {u"创建团体"_s, text(u"学术科技"_s)}},
        {"createHotPostViewController", {QString(), row(u"郑雨桐"_s)}},
        {"createHotTeamViewController", {QString(), row(u"R&D/机器人协会"_s)}},
        {"createHotCommunityViewController", {QString(), row(u"摄影圈"_s)}},
        {"createLifeSquareSubscriptionController", {QString(), row(u"足球社"_s)}},
        {"createMyTeamAndCommunityViewController", {u"我的群体"_s, row(u"围棋圈"_s)}},
        {"createSideViewControllerWithCommunityID", {u"围棋圈"_s, text(u"聊聊围棋圈"_s)}},
        {"createMyMessageBoxViewControllerWithMessageBoxService", {u"我的消息"_s, row(u"周洁强"_s)}},
        {"createWelcomeNewJumpViewControllerWithCompleteBlock", {u"我的学弟学妹"_s, row(u"赵宇航"_s)}},
        {"makeSeniorSignUpScreen", {u"报名信息"_s, text(u"福建省厦门市"_s)}},
        // 林小雨's login: a junior of this year's intake.
        {"makeFindMySeniorScreen", {u"发现学长学姐"_s, row(u"张磊"_s)}},

        // The news.
        // The rows before it leave the list scrolled where their article lay.
        {"createNewsViewController", {u"新闻"_s, onScreen<NewsViewController>(u"the school's news in the list"_s, [](NewsViewController* news) {
                                          const NewsInfoArrayPtr& list = news->newsArray();
                                          for (int row = 0; list && row < list->count(); ++row)
                                              if (list->objectAtIndex(row)->title == u"学校新闻第5期"_s)
                                                  return true;
                                          return false;
                                      })}},
        {"createAtlasViewControllerWithNewsId", {QString(), text(u"2026.12.9  来自：摄影社"_s)}},
        {"createSpecialTopicNewsViewControllerWithTopicId", {u"专题"_s, row(u"学校新闻第5期"_s)}},
        {"createNewsDetailViewControllerWithNewsInfoArray",
         {u"新闻详情"_s, onScreen<NewsDetailViewController>(u"the topic's first article"_s, [](NewsDetailViewController* page) {
              const NewsInfoArrayPtr& articles = page->newsArray();
              const NewsInfoPtr shown = articles && page->indexNumber() < articles->count() ? articles->objectAtIndex(int(page->indexNumber())) : nullptr;
              return shown && shown->title == u"学校新闻第1期"_s;
          })}},
    };
    return contents;
}

bool shows(UIViewController* front, const Contents& contents)
{
    return (!contents.title || headerTitle(front) == *contents.title) && contents.shows.holds(front);
}

} // namespace doorwalk
