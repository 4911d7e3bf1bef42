#include "devserver/core/detail/SquareSeed.h"

#include "devserver/core/detail/PictureMaker.h"


namespace devserver::detail::SquareSeed {

using namespace forum;

namespace {

const QStringList kCategoryNames{QStringLiteral("学术科技"), QStringLiteral("文化艺术"), QStringLiteral("体育运动"),
                                 QStringLiteral("公益志愿"), QStringLiteral("兴趣爱好"), QStringLiteral("生活服务")};

const QStringList kTagNames{
    QStringLiteral("新生友好"), QStringLiteral("每周活动"), QStringLiteral("线上"),   QStringLiteral("线下"),
    QStringLiteral("比赛"),     QStringLiteral("讲座"),     QStringLiteral("户外"),   QStringLiteral("室内"),
    QStringLiteral("技术"),     QStringLiteral("艺术"),     QStringLiteral("语言"),   QStringLiteral("运动"),
    QStringLiteral("公益"),     QStringLiteral("求职"),     QStringLiteral("考研"),   QStringLiteral("交友"),
    QStringLiteral("摄影"),     QStringLiteral("音乐"),     QStringLiteral("阅读"),   QStringLiteral("美食"),
    QStringLiteral("旅行"),     QStringLiteral("游戏"),     QStringLiteral("手工"),   QStringLiteral("心理"),
    QStringLiteral("创业")};

const QStringList kHotWords{QStringLiteral("篮球"), QStringLiteral("考研"), QStringLiteral("编程"), QStringLiteral("摄影"),
                            QStringLiteral("跑步"), QStringLiteral("志愿者"), QStringLiteral("读书"), QStringLiteral("电影"),
                            QStringLiteral("美食"), QStringLiteral("街舞"), QStringLiteral("辩论"), QStringLiteral("英语角"),
                            QStringLiteral("机器人"), QStringLiteral("登山"), QStringLiteral("桌游"), QStringLiteral("二手"),
                            QStringLiteral("实习"), QStringLiteral("心理"), QStringLiteral("诗社"), QStringLiteral("天文")};

} // namespace

void seed(SquareModel& model, CommunityLifeService& life)
{
    ForumModel& forum = model.forum();
    for (int i = 0; i < kCategoryNames.size(); ++i)
        model.categories()[quint64(i + 1)] =
            SquareCategory{quint64(i + 1), kCategoryNames.at(i), kCategoryNames.at(i) + QStringLiteral("类的校内团体"), QString()};
    for (int i = 0; i < kTagNames.size(); ++i)
        model.tags()[quint64(i + 1)] = SquareTag{quint64(i + 1), kTagNames.at(i)};
    for (int i = 0; i < kHotWords.size(); ++i)
        model.hotWords().push_back(SquareHotWord{kHotWords.at(i), i == 0 ? 1280 : quint64(900 - i * 40)});
    model.claimFlowBag(kFlowBagClaimer);

    // Names the client must keep as they are, in the last three communities.
    const std::map<quint64, QString> oddNames{{143, QStringLiteral("Tom's 失物招领圈")},
                                              {144, QStringLiteral("宿舍_生活圈")},
                                              {145, QStringLiteral("100%实习就业圈")}};
    int n = 0;
    const bool demo = forum.community(kJoinCommunity) != nullptr;
    for (auto& [id, community] : forum.communities()) {
        if (const auto odd = oddNames.find(id); odd != oddNames.end() && demo)
            community.name = odd->second;
        if (n == 7)
            community.intro = QStringLiteral("欢迎加入%1！").arg(community.name)
                              + QStringLiteral("我们每周组织一次活动，内容包括经验分享、实践练习和户外拓展。").repeated(12);
        CommunityExtras& extras = model.extrasOf(id);
        extras.categories = {quint64(n % kCategoryNames.size() + 1)};
        if (n % 5 == 0)
            extras.categories.append(quint64((n + 2) % kCategoryNames.size() + 1));
        extras.tags = {quint64(n % kTagNames.size() + 1), quint64((n + 7) % kTagNames.size() + 1)};
        extras.heat = double(1000 - n * 7 % 300);
        community.avatar = model.addAvatar(id, PictureMaker::avatarJpeg(id, 160));
        ++n;
    }
    if (demo) {
        // 张子涵 manages the community whose join requests wait for her.
        ForumCommunity* asked = forum.community(kJoinCommunity);
        if (asked->roles[kAdministrator] != kCommunityCreator)
            asked->roles[kAdministrator] = kCommunityManager;
        for (quint64 applicant : kJoinApplicants)
            asked->roles.erase(applicant);
    }
    for (auto& [id, community] : forum.communities())
        community.imGid = life.makeGroup(community);
    if (demo) {
        const QStringList reasons{QStringLiteral("我是新生，想加入一起活动"), QStringLiteral("老师好，我对这个很感兴趣")};
        for (int i = 0; i < kJoinApplicants.size(); ++i)
            life.requestToJoin(kJoinCommunity, kJoinApplicants.at(i), reasons.at(i));
    }
    model.rerank();
}

} // namespace devserver::detail::SquareSeed
