#include "devserver/core/detail/ForumSeed.h"

#include "devserver/core/detail/PictureMaker.h"

#include "platform/Clock.h"

namespace devserver::detail {

using namespace forum;

namespace {

const QStringList kSeedCategoryNames{
    QStringLiteral("学术科研"), QStringLiteral("文化艺术"), QStringLiteral("体育运动"), QStringLiteral("志愿公益"),
    QStringLiteral("创新创业"), QStringLiteral("兴趣爱好"), QStringLiteral("社会实践"), QStringLiteral("媒体传播"),
    QStringLiteral("学生组织"), QStringLiteral("心理成长"), QStringLiteral("生活服务"), QStringLiteral("其他")};

const QStringList kSeedTagNames{
    QStringLiteral("新手友好"), QStringLiteral("每周活动"), QStringLiteral("比赛"),   QStringLiteral("讲座"),
    QStringLiteral("户外"),     QStringLiteral("室内"),     QStringLiteral("技术"),   QStringLiteral("艺术"),
    QStringLiteral("公益"),     QStringLiteral("交友"),     QStringLiteral("学习"),   QStringLiteral("运动"),
    QStringLiteral("音乐"),     QStringLiteral("摄影"),     QStringLiteral("读书"),   QStringLiteral("电影"),
    QStringLiteral("美食"),     QStringLiteral("旅行"),     QStringLiteral("编程"),   QStringLiteral("设计"),
    QStringLiteral("语言"),     QStringLiteral("创业"),     QStringLiteral("科研"),   QStringLiteral("志愿"),
    QStringLiteral("其他")};

const QStringList kSeedSubjects{
    QStringLiteral("篮球"), QStringLiteral("足球"),   QStringLiteral("羽毛球"), QStringLiteral("摄影"),   QStringLiteral("书法"),
    QStringLiteral("围棋"), QStringLiteral("吉他"),   QStringLiteral("合唱"),   QStringLiteral("话剧"),   QStringLiteral("动漫"),
    QStringLiteral("天文"), QStringLiteral("编程"),   QStringLiteral("机器人"), QStringLiteral("辩论"),   QStringLiteral("英语角"),
    QStringLiteral("日语"), QStringLiteral("跑步"),   QStringLiteral("骑行"),   QStringLiteral("登山"),   QStringLiteral("志愿者"),
    QStringLiteral("环保"), QStringLiteral("读书"),   QStringLiteral("电影"),   QStringLiteral("美食"),   QStringLiteral("手工"),
    QStringLiteral("街舞"), QStringLiteral("茶艺"),   QStringLiteral("心理"),   QStringLiteral("创业"),   QStringLiteral("数学建模"),
    QStringLiteral("物理"), QStringLiteral("化学"),   QStringLiteral("生物"),   QStringLiteral("历史"),   QStringLiteral("诗社"),
    QStringLiteral("棋牌"), QStringLiteral("桌游"),   QStringLiteral("模联"),   QStringLiteral("航模"),   QStringLiteral("电竞")};

const QStringList kMoreCommunities{QStringLiteral("考研互助"), QStringLiteral("二手交易"), QStringLiteral("失物招领"),
                                   QStringLiteral("宿舍生活"), QStringLiteral("实习就业")};

// Post texts: the first kind holds the search word "校园", the second never does.
const QStringList kCampusTexts{
    QStringLiteral("今天的校园真美，樱花都开了"),
    QStringLiteral("校园跑步打卡第十天，坚持就是胜利"),
    QStringLiteral("有人知道校园卡在哪里补办吗？"),
    QStringLiteral("周末校园音乐节，一起来听歌"),
    QStringLiteral("分享几张校园夜景"),
};
const QStringList kPlainTexts{
    QStringLiteral("图书馆三楼的自习室还有位置"),
    QStringLiteral("食堂新开的窗口味道不错"),
    QStringLiteral("求组队参加下个月的比赛"),
    QStringLiteral("期中考试加油！"),
    QStringLiteral("社团招新啦，欢迎加入"),
    QStringLiteral("谁有高数的笔记可以借我看看"),
    QStringLiteral("今晚操场有露天电影"),
};
const QString kLongParagraph = QStringLiteral(
    "这是一篇很长的分享。上个周末我们一行人去了海边，早上六点出发，先坐公交再换地铁，一路上大家聊得很开心。"
    "到了以后先去看日出，然后沿着海岸线走了很久，拍了很多照片。中午在一家小店吃了海鲜面，下午去了灯塔，"
    "傍晚的时候风很大，但是景色特别好。回来的路上大家都累了，但都说下次还要再来。写下来留个纪念，也推荐给想去的同学。");

const QList<int> kCommentsPerFloor{0, 1, 2, 5};

class ForumSeeder {
public:
    ForumSeeder(ForumModel& model, const ForumSeed::KeepPicture& keepPicture)
        : m_model(model), m_start(platform::Clock::shared().nowMSecsSinceEpoch())
    {
        for (const Person& person : model.directory().people())
            for (const Identity& identity : person.identities)
                if (identity.type != Identity::Parent && identity.uid != ForumSeed::kStudent)
                    m_others.append(identity.uid);
        for (int look = 0; look < 6; ++look) {
            const QByteArray png = PictureMaker::photoPng(0xf0a0 + quint64(look), 240, 180);
            m_pictures.append({keepPicture(png), quint64(png.size())});
        }
    }

    qint64 start() const { return m_start; }
    // Some other user than 张磊, the same for the same number.
    quint64 other(qsizetype n) const { return m_others.at(n % m_others.size()); }
    qsizetype others() const { return m_others.size(); }

    // A time `minutes` before the start, never the same twice.
    qint64 ago(qint64 minutes) { return m_start - minutes * 60000 - ++m_sequence; }

    ForumFile picture(qsizetype n, qint64 time) const
    {
        const auto& [fid, size] = m_pictures.at(n % m_pictures.size());
        ForumFile file;
        file.fid = fid;
        file.name = QStringLiteral("photo-%1.png").arg(n);
        file.ext = QStringLiteral("png");
        file.size = size;
        file.width = 240;
        file.height = 180;
        file.createTime = time;
        return file;
    }
    std::vector<ForumFile> pictures(int count, qsizetype first, qint64 time) const
    {
        std::vector<ForumFile> files;
        for (int i = 0; i < count; ++i)
            files.push_back(picture(first + i, time));
        return files;
    }

    ForumItem& post(int regionType, quint64 regionId, quint64 author, const QString& article, qint64 time)
    {
        ForumItem item;
        item.kind = kPost;
        item.regionType = regionType;
        item.regionId = regionId;
        item.author = author;
        item.article = article;
        item.time = time;
        return m_model.add(std::move(item));
    }

    ForumItem& floor(ForumItem& post, quint64 author, const QString& article, qint64 time, const QString& atUids = {})
    {
        ForumItem item;
        item.kind = kFloor;
        item.regionType = kFloors;
        item.regionId = post.id;
        item.author = author;
        item.article = article;
        item.atUids = atUids;
        item.time = time;
        item.floorNumber = ++post.floorsMade;
        ForumItem& added = m_model.add(std::move(item));
        m_model.touch(post, time);
        m_model.addReply(post.author, {time, added.id, author});
        mention(added);
        return added;
    }

    ForumItem& comment(ForumItem& answered, int regionType, quint64 author, const QString& text, qint64 time,
                       const QString& atUids = {})
    {
        ForumItem item;
        item.kind = kComment;
        item.regionType = regionType;
        item.regionId = answered.id;
        item.author = author;
        item.article = text;
        item.atUids = atUids;
        item.time = time;
        ForumItem& added = m_model.add(std::move(item));
        m_model.touch(answered, time);
        if (regionType == kFloorComments)
            m_model.addReply(answered.author, {time, added.id, author});
        mention(added);
        return added;
    }

    void praise(ForumItem& item, quint64 uid, qint64 time)
    {
        item.praisers[uid] = time;
        m_model.addPraise(item.author, {time, item.id, uid});
    }

    void mention(const ForumItem& item)
    {
        for (quint64 uid : m_model.mentioned(item.atUids))
            m_model.addMention(uid, {item.time, item.id, item.author});
    }

    // The boxes as a user who has read none of them sees them.
    void finishBoxes()
    {
        for (const Person& person : m_model.directory().people()) {
            for (const Identity& identity : person.identities) {
                ForumBoxes& box = m_model.boxes(identity.uid);
                auto byTime = [](const ForumBoxEntry& a, const ForumBoxEntry& b) { return a.time < b.time; };
                std::sort(box.replies.begin(), box.replies.end(), byTime);
                std::sort(box.praises.begin(), box.praises.end(), byTime);
                std::sort(box.mentions.begin(), box.mentions.end(), byTime);
                box.unreadReplies = box.replies.size();
                box.unreadPraises = box.praises.size();
                box.unreadMentions = box.mentions.size();
                const qint64 reply = box.replies.empty() ? 0 : box.replies.back().time;
                const qint64 praise = box.praises.empty() ? 0 : box.praises.back().time;
                const qint64 mention = box.mentions.empty() ? 0 : box.mentions.back().time;
                box.latest = reply == 0 && praise == 0 && mention == 0 ? QString()
                           : reply >= praise && reply >= mention     ? QStringLiteral("reply")
                           : praise >= mention                        ? QStringLiteral("praise")
                                                                      : QStringLiteral("mention");
            }
        }
        m_model.rerankPosts();
        m_model.rerankTeams();
        m_model.setSeededAt(m_start);
    }

    void categoriesAndTags()
    {
        for (qsizetype i = 0; i < kSeedCategoryNames.size(); ++i) {
            const quint64 id = quint64(i + 1);
            m_model.categories()[id] = {id, kSeedCategoryNames.at(i), kSeedCategoryNames.at(i) + QStringLiteral("类的群组"),
                                        i % 2 == 0 ? m_pictures.at(i % m_pictures.size()).first : 0};
            m_model.noteCategoryId(id);
        }
        for (qsizetype i = 0; i < kSeedTagNames.size(); ++i) {
            const quint64 id = quint64(i + 1);
            m_model.tags()[id] = {id, kSeedTagNames.at(i)};
            m_model.noteTagId(id);
        }
    }

    quint64 pictureId(qsizetype n) const { return m_pictures.at(n % m_pictures.size()).first; }

private:
    ForumModel& m_model;
    qint64 m_start;
    qint64 m_sequence = 0;
    QList<quint64> m_others;
    QList<std::pair<quint64, quint64>> m_pictures; // file id, size
};

// Team ids skip 9: a team dissolved long ago, whose id is never used again.
quint64 seedTeamId(int index)
{
    return index < 8 ? quint64(index + 1) : quint64(index + 2);
}

void seedTeams(ForumModel& model, ForumSeeder& seeder)
{
    for (int t = 0; t < 40; ++t) {
        ForumTeam team;
        team.id = seedTeamId(t);
        team.name = t == 2 ? QStringLiteral("R&D/机器人协会") : kSeedSubjects.at(t) + QStringLiteral("社");
        // Every tenth team from the fifth, and every tenth community, also holds the search word.
        team.intro = team.name + (t % 10 == 4 ? QStringLiteral("的交流小组，校园里的同好欢迎加入") : QStringLiteral("的交流小组，欢迎加入"));
        team.avatar = t % 2 == 0 ? seeder.pictureId(t) : 0;
        team.categories = {t < 15 ? 1 : quint64(2 + (t - 15) % 11)};
        team.tags = {quint64(t % 25 + 1), quint64((t + 7) % 25 + 1)};
        team.createdAt = seeder.ago(60 * 24 * (60 - t));
        team.creator = t == 17 ? ForumSeed::kStudent : seeder.other(t);
        team.roles[team.creator] = kTeamCreator;
        if (t == 39) {
            // Waits for an administrator: the backend's own approval does not come for it.
            team.status = kPending;
            model.teams()[team.id] = team;
            model.noteTeamId(team.id);
            continue;
        }
        team.heat = 100 - t;
        team.roles.emplace(seeder.other(t + 1), kTeamManager);
        for (int k = 2; k < 7; ++k)
            team.roles.emplace(seeder.other(t + k), kTeamFollower);
        if (t >= 1 && t <= 14)
            team.roles[ForumSeed::kStudent] = kTeamFollower;
        else if (t == 15 || t == 16)
            team.roles[ForumSeed::kStudent] = kTeamManager;
        model.teams()[team.id] = team;
        model.noteTeamId(team.id);
    }
    // The largest id ever handed out, the dissolved team's included.
    model.noteTeamId(41);
}

void seedCommunities(ForumModel& model, ForumSeeder& seeder)
{
    for (int c = 0; c < 45; ++c) {
        ForumCommunity community;
        community.id = quint64(101 + c);
        community.name = (c < 40 ? kSeedSubjects.at(c) : kMoreCommunities.at(c - 40)) + QStringLiteral("圈");
        community.intro = (c % 10 == 4 ? QStringLiteral("聊聊校园里的") : QStringLiteral("聊聊")) + community.name;
        const quint64 creator = c == 1 ? ForumSeed::kStudent : seeder.other(c);
        community.roles[creator] = kCommunityCreator;
        community.roles.emplace(seeder.other(c + 3), kCommunityManager);
        for (int k = 5; k < 10; ++k)
            community.roles.emplace(seeder.other(c + k), kCommunityMember);
        if (c == 0)
            community.roles.erase(ForumSeed::kStudent);
        else if (c == 2 || c == 3)
            community.roles[ForumSeed::kStudent] = kCommunityManager;
        else if (c >= 4 && c <= 12)
            community.roles[ForumSeed::kStudent] = kCommunityMember;
        model.communities()[community.id] = community;
    }
}

QString seedPostText(int i, QString* atUids)
{
    QString text = i % 10 < 3 ? kCampusTexts.at(i % kCampusTexts.size()) : kPlainTexts.at(i % kPlainTexts.size());
    if (i == 143)
        text = QStringLiteral("Testing notes: A B/C 方案对比");
    if (i % 5 == 1)
        text += QStringLiteral(" [笑脸][萌猫]"); // names of the client's smiley table
    if (i % 7 == 3)
        text += QStringLiteral(" 详情见 https://www.example.edu.cn/notice/%1").arg(i);
    if (i % 7 == 4)
        text += QStringLiteral(" 报名 http://example.org/form?id=%1&from=forum").arg(i);
    if (i == 88)
        text += QStringLiteral(" 点这里 javascript:alert(1)");
    if (i >= 62 && i < 70) {
        text += QStringLiteral(" <M 100001>@张磊</M> 你看看");
        *atUids = QStringLiteral("100001");
    } else if (i >= 83 && i % 5 == 0) {
        text += QStringLiteral(" <M 100002>@王刚</M>");
        *atUids = QStringLiteral("100002");
    }
    if (i % 8 == 5)
        text += QLatin1Char(' ') + kLongParagraph;
    return text;
}

void seedPosts(ForumSeeder& seeder)
{
    // 张磊's teams and communities, and the others.
    QList<quint64> hisTeams;
    QList<quint64> otherTeams;
    for (int t = 1; t <= 17; ++t)
        hisTeams.append(seedTeamId(t));
    for (int t = 18; t < 39; ++t)
        otherTeams.append(seedTeamId(t));
    QList<quint64> hisCommunities;
    QList<quint64> otherCommunities;
    for (int c = 1; c <= 12; ++c)
        hisCommunities.append(quint64(101 + c));
    for (int c = 13; c < 45; ++c)
        otherCommunities.append(quint64(101 + c));
    auto place = [](const QList<quint64>& teams, const QList<quint64>& communities, int n) {
        return n % 2 == 0 ? std::pair<int, quint64>(kTeam, teams.at((n / 2) % teams.size()))
                          : std::pair<int, quint64>(kCommunity, communities.at((n / 2) % communities.size()));
    };

    std::vector<ForumItem*> posts;
    for (int i = 0; i < 150; ++i) {
        std::pair<int, quint64> scope{kTeam, ForumSeed::kBigTeam};
        if (i >= 25 && i < 50)
            scope = {kCommunity, ForumSeed::kBigCommunity};
        else if (i >= 50 && i < 62)
            scope = place(hisTeams, hisCommunities, i - 50);
        else if (i >= 62 && i < 83)
            scope = place(hisTeams, hisCommunities, i - 62);
        else if (i >= 83)
            scope = place(otherTeams, otherCommunities, i - 83);
        const quint64 author = i >= 50 && i < 62 ? ForumSeed::kStudent : seeder.other(i * 7);
        QString atUids;
        const QString text = seedPostText(i, &atUids);
        ForumItem& post = seeder.post(scope.first, scope.second, author, text, seeder.ago(20 + qint64(149 - i) * 151));
        post.atUids = atUids;
        post.files = seeder.pictures(i % 10, i, post.time);
        post.category = post.files.empty() ? QStringLiteral("text") : QStringLiteral("photo");
        post.title = i % 6 == 1 ? QStringLiteral("第%1期分享").arg(i) : QString();
        post.city = i % 4 == 0 ? QStringLiteral("厦门") : i % 4 == 1 ? QStringLiteral("福州") : QString();
        post.location = post.city.isEmpty() ? QString() : post.city + QStringLiteral("·屿南大学");
        post.from = QStringLiteral("iPhone");
        post.great = i % 9 == 0;
        post.heat = i % 6 == 0 ? 100.0 - i / 2.0 : 0;
        post.glances = quint64(i * 3 + 5);
        seeder.mention(post);
        posts.push_back(&post);
    }

    const qint64 minute = 60000;
    // The post with 12 floors holding 0, 1, 2 and 5 comments, praised by 25.
    ForumItem& floorPost = *posts.at(62);
    for (int k = 0; k < 12; ++k) {
        ForumItem& floor = seeder.floor(floorPost, seeder.other(k + 3), QStringLiteral("第%1楼来了").arg(k + 1),
                                        floorPost.time + (k + 1) * 7 * minute);
        for (int j = 0; j < kCommentsPerFloor.at(k % 4); ++j)
            seeder.comment(floor, kFloorComments, seeder.other(k + j + 5), QStringLiteral("回复第%1楼：同意").arg(k + 1),
                           floor.time + (j + 1) * minute);
    }
    for (int k = 0; k < 25; ++k)
        seeder.praise(floorPost, seeder.other(k), floorPost.time + (30 + k) * minute);

    // 张磊's boxes: 14 replies, 23 praises, 12 mentions.
    for (int i = 50; i < 60; ++i)
        seeder.floor(*posts.at(i), seeder.other(i + 11), QStringLiteral("写得好"), posts.at(i)->time + 5 * minute);
    for (int i = 70; i < 74; ++i) {
        ForumItem& his = seeder.floor(*posts.at(i), ForumSeed::kStudent, QStringLiteral("我也这么觉得"),
                                      posts.at(i)->time + 5 * minute);
        seeder.comment(his, kFloorComments, seeder.other(i + 13), QStringLiteral("哈哈，是的"), his.time + 2 * minute);
        if (i == 70)
            seeder.praise(his, seeder.other(3), his.time + 3 * minute);
    }
    for (int i = 74; i < 76; ++i) {
        ForumItem& floor = seeder.floor(*posts.at(i), seeder.other(i + 2), QStringLiteral("<M 100001>@张磊</M> 来看"),
                                        posts.at(i)->time + 4 * minute, QStringLiteral("100001"));
        seeder.comment(floor, kFloorComments, seeder.other(i + 4), QStringLiteral("<M 100001>@张磊</M> 你也来"),
                       floor.time + minute, QStringLiteral("100001"));
    }
    for (int i = 50; i < 61; ++i) {
        seeder.praise(*posts.at(i), seeder.other(i), posts.at(i)->time + 20 * minute);
        seeder.praise(*posts.at(i), seeder.other(i + 1), posts.at(i)->time + 21 * minute);
    }

    // Around them: praise for the hot posts, a few floors elsewhere.
    for (int i = 0; i < 150; ++i) {
        ForumItem& post = *posts.at(i);
        if (post.heat > 0 && post.author != ForumSeed::kStudent) {
            for (int k = 0; k < i % 5 + 1; ++k)
                seeder.praise(post, seeder.other(i + k + 20), post.time + (40 + k) * minute);
        }
        if (i < 6 || (i >= 83 && i < 91)) {
            ForumItem& floor = seeder.floor(post, seeder.other(i + 9), QStringLiteral("沙发"), post.time + 3 * minute);
            seeder.comment(floor, kFloorComments, seeder.other(i + 10), QStringLiteral("板凳"), floor.time + minute);
        }
    }
    for (int i : {0, 6, 12})
        posts.at(i)->favouriters[ForumSeed::kStudent] = posts.at(i)->time + 60 * minute;
}

void seedNews(ForumModel& model, ForumSeeder& seeder)
{
    const quint64 publisher = 200001;
    auto newsItem = [&](int kind, const QString& title, qint64 minutesAgo) {
        ForumItem item;
        item.kind = kind;
        item.regionType = kNewsHome;
        item.regionId = 0;
        item.author = publisher;
        item.title = title;
        item.source = QStringLiteral("屿南大学新闻网");
        item.summary = title + QStringLiteral("（摘要）");
        item.time = seeder.ago(minutesAgo);
        return item;
    };

    QList<quint64> topics;
    for (int k = 0; k < 2; ++k) {
        ForumItem topic = newsItem(kTopicItem, k == 0 ? QStringLiteral("专题：新生入学") : QStringLiteral("专题：运动会"),
                                   100 + k * 1900);
        topic.cover = seeder.picture(k, topic.time);
        topic.contentType = QStringLiteral("image");
        topic.article = QStringLiteral("<p>") + topic.title + QStringLiteral("的全部报道</p>");
        topics.append(model.add(std::move(topic)).id);
    }
    QList<quint64> galleries;
    const QList<int> galleryPictures{1, 3, 12};
    for (int g = 0; g < 3; ++g) {
        ForumItem gallery = newsItem(kGallery, QStringLiteral("图集：校园一角（%1）").arg(g + 1), 300 + g * 2300);
        gallery.contentType = QStringLiteral("image");
        for (int p = 0; p < galleryPictures.at(g); ++p) {
            ForumFile file = seeder.picture(p + g, gallery.time - p * 60000);
            file.desc = QStringLiteral("第%1张：图书馆前的草坪").arg(p + 1);
            file.source = QStringLiteral("摄影社");
            if (g == 2 && p == 7)
                file.fid = 0; // a picture the image service never had
            gallery.files.push_back(file);
        }
        gallery.cover = gallery.files.front();
        galleries.append(model.add(std::move(gallery)).id);
    }

    std::vector<ForumItem*> news;
    const int kPlainArticle = 7;
    for (int j = 0; j < 40; ++j) {
        ForumItem item = newsItem(kNews, QStringLiteral("学校新闻第%1期").arg(j + 1), 30 + qint64(j) * 211);
        if (j == 1) {
            item.title = QStringLiteral("\"校庆\" <预告> & 安排");
            item.source = QStringLiteral("校报 & \"新闻中心\" <官方>");
        }
        QString body = QStringLiteral("<p>%1 的正文。</p>").arg(item.title.toHtmlEscaped());
        if (j % 3 == 0) {
            item.cover = seeder.picture(j, item.time);
        } else if (j % 3 == 2) {
            const int count = j % 6 + 1;
            item.files = seeder.pictures(count, j, item.time);
            item.contentType = QStringLiteral("image");
            body += QStringLiteral("<p><img src=\"{base}/show/file/fid/%1\"></p>").arg(item.files.front().fid);
        }
        if (j == 2)
            body += QStringLiteral("<p><img src=\"ftp://files.example.edu.cn/news-2.jpg\"></p>");
        item.article = body;
        item.heat = j % 4 == 0 ? 0 : 10 + j;
        if (j % 5 == 0)
            item.relateId = QStringLiteral("tag-%1").arg(j);
        // Article 8 stands outside both topics, so its row opens the article itself; article 26
        // takes its place in the first topic, which keeps 25 items.
        if (j < 26 && j != kPlainArticle)
            item.topics.append(topics.at(0));
        if (j >= 15)
            item.topics.append(topics.at(1));
        news.push_back(&model.add(std::move(item)));
    }
    // Bridge links: to a gallery ("cate" 1) and to another article ("cate" 0).
    auto link = [](quint64 id, int cate, const QString& title) {
        return QStringLiteral("<p><a class=\"news-link\" href=\"#news-%1\" data-aid=\"%1\" data-cate=\"%2\">%3</a></p>")
            .arg(id)
            .arg(cate)
            .arg(title.toHtmlEscaped());
    };
    news.at(3)->article += link(galleries.at(2), 1, QStringLiteral("更多图片"));
    news.at(4)->article += link(news.at(5)->id, 0, news.at(5)->title);

    const qint64 minute = 60000;
    for (int k = 0; k < 23; ++k)
        seeder.comment(*news.at(0), kNewsComments, seeder.other(k), QStringLiteral("第%1条评论").arg(k + 1),
                       news.at(0)->time + (k + 1) * minute);
    for (int k = 0; k < 7; ++k)
        seeder.praise(*news.at(0), seeder.other(k + 1), news.at(0)->time + (k + 2) * minute);
    for (int k = 0; k < 6; ++k)
        seeder.comment(*news.at(6), kNewsComments, seeder.other(k + 4), QStringLiteral("支持"),
                       news.at(6)->time + (k + 1) * minute);
    news.at(0)->favouriters[ForumSeed::kStudent] = news.at(0)->time + 30 * minute;
    news.at(1)->favouriters[ForumSeed::kStudent] = news.at(1)->time + 30 * minute;
}

} // namespace

void ForumSeed::seed(ForumModel& model, const KeepPicture& keepPicture)
{
    ForumSeeder seeder(model, keepPicture);
    seeder.categoriesAndTags();
    if (seeder.others() == 0) {
        // A seed of other people than the demo's: an empty forum.
        seeder.finishBoxes();
        return;
    }
    seedTeams(model, seeder);
    seedCommunities(model, seeder);
    seedPosts(seeder);
    seedNews(model, seeder);
    seeder.finishBoxes();
}

void ForumSeed::seedBenchmark(ForumModel& model, const KeepPicture& keepPicture)
{
    ForumSeeder seeder(model, keepPicture);
    seeder.categoriesAndTags();
    if (seeder.others() == 0) {
        seeder.finishBoxes();
        return;
    }
    for (int t = 0; t < 500; ++t) {
        ForumTeam team;
        team.id = quint64(t + 1);
        team.name = QStringLiteral("队伍%1").arg(t + 1);
        team.intro = team.name + QStringLiteral("的交流小组");
        team.avatar = seeder.pictureId(t);
        team.categories = {quint64(t % 12 + 1)};
        team.tags = {quint64(t % 25 + 1)};
        team.createdAt = seeder.ago(60 * 24 * 30);
        team.creator = seeder.other(t);
        team.heat = 1000 - t;
        team.roles[team.creator] = kTeamCreator;
        if (t < 50)
            team.roles.emplace(kStudent, kTeamFollower);
        model.teams()[team.id] = team;
        model.noteTeamId(team.id);
    }
    for (int c = 0; c < 200; ++c) {
        ForumCommunity community;
        community.id = kBenchmarkCommunity + quint64(c);
        community.name = QStringLiteral("社区%1").arg(c + 1);
        community.roles[seeder.other(c)] = kCommunityCreator;
        community.roles.emplace(kStudent, kCommunityMember);
        model.communities()[community.id] = community;
    }
    const qint64 minute = 60000;
    for (int i = 0; i < 1000; ++i) {
        const bool first = i < 100;
        const int regionType = first || i % 2 == 1 ? kCommunity : kTeam;
        const quint64 regionId = first ? kBenchmarkCommunity : regionType == kCommunity ? kBenchmarkCommunity + quint64(i % 200)
                                                                                        : quint64(i % 500 + 1);
        QString atUids;
        ForumItem& post = seeder.post(regionType, regionId, seeder.other(i), seedPostText(i % 60 + 3, &atUids),
                                      seeder.ago(30 + qint64(999 - i) * 13));
        post.files = seeder.pictures(i % 4, i, post.time);
        post.heat = i % 3 == 0 ? 1000.0 - i : 0;
        if (!first)
            continue;
        for (int k = 0; k < 2; ++k) {
            ForumItem& floor = seeder.floor(post, seeder.other(i + k + 1), QStringLiteral("楼层%1").arg(k + 1),
                                            post.time + (k + 1) * minute);
            for (int j = 0; j < 2; ++j)
                seeder.comment(floor, kFloorComments, seeder.other(i + j + 3), QStringLiteral("评论%1").arg(j + 1),
                               floor.time + (j + 1) * 1000);
        }
    }
    seeder.finishBoxes();
}

} // namespace devserver::detail
