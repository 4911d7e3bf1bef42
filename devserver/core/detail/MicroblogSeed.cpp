#include "devserver/core/detail/MicroblogSeed.h"

#include "devserver/core/detail/PictureMaker.h"
#include "devserver/core/detail/RelationJson.h"

#include <cmath>

namespace devserver::detail {

namespace {

constexpr int kSlots = MicroblogSeed::kTopics + 1; // one original is deleted at the end
constexpr int kOwnTopics = 12;
constexpr int kFollowedTopics = 33;
constexpr int kHotComments = 45;
constexpr int kHotForwards = 25;
constexpr int kHotPraisers = 120;
constexpr int kTaggedTopics = 25;
constexpr int kStudentTopicMentions = 12;
constexpr int kStudentCommentMentions = 8;
constexpr int kStudentComments = 14;
constexpr int kStudentPraises = 23;
// Distinct drawings: a post of nine pictures shows some of them twice. They are drawn small, as
// every backend start draws them.
constexpr int kPhotos = 4;
constexpr int kMostPictures = 9;
constexpr quint64 kMuchRead = 15500;

// One drawing in the image service, which many posts may show.
struct Drawing {
    quint64 fileId = 0;
    int width = 0;
    int height = 0;
};

struct Drawings {
    std::vector<Drawing> photos;
    Drawing longPicture; // five times as tall as wide
};

Drawings draw(const MicroblogSeed::KeepPicture& keep, int photos)
{
    Drawings drawings;
    for (int i = 0; i < photos; ++i) {
        const int width = i % 2 == 0 ? 240 : 180;
        const int height = i % 2 == 0 ? 180 : 240;
        drawings.photos.push_back({keep(PictureMaker::photoPng(quint64(7000 + i), width, height)), width, height});
    }
    drawings.longPicture = {keep(PictureMaker::photoPng(7100, 80, 400)), 80, 400};
    return drawings;
}

// `count` pictures of the owner's, going round the drawings.
QList<quint64> picturesOf(MicroblogModel& model, quint64 owner, const std::vector<Drawing>& drawings, int count)
{
    QList<quint64> ids;
    for (int i = 0; i < count && !drawings.empty(); ++i) {
        const Drawing& drawing = drawings.at(std::size_t(i) % drawings.size());
        MicroblogPicture picture;
        picture.owner = owner;
        picture.fileId = drawing.fileId;
        picture.width = drawing.width;
        picture.height = drawing.height;
        picture.ext = QStringLiteral("png");
        ids.append(model.addPicture(picture));
    }
    return ids;
}

QString extraIdOf(const QList<quint64>& pictures)
{
    QString extra;
    for (quint64 id : pictures)
        extra += QString::number(id) + QLatin1Char(',');
    return extra;
}

// Everyone the seed may make act, split by whether the student follows them.
struct SeedPeople {
    QList<quint64> followed;
    QList<quint64> others;
    QList<quint64> everyoneButStudent;
    bool hasStudent = false;
};

SeedPeople seedPeopleOf(const Directory& directory, const RelationModel& relations)
{
    SeedPeople people;
    people.hasStudent = bool(directory.findUid(MicroblogSeed::kStudent));
    for (const Person& person : directory.people()) {
        for (const Identity& identity : person.identities) {
            if (identity.uid == 0 || identity.uid == MicroblogSeed::kStudent)
                continue;
            people.everyoneButStudent.append(identity.uid);
            (relations.isFollowing(MicroblogSeed::kStudent, identity.uid) ? people.followed : people.others).append(identity.uid);
        }
    }
    if (people.others.isEmpty())
        people.others = people.everyoneButStudent;
    if (people.followed.isEmpty())
        people.followed = people.others;
    return people;
}

QString mentionOf(const Directory& directory, quint64 uid)
{
    return QStringLiteral("<M %1>@%2</M>").arg(uid).arg(RelationJson::nickname(directory, uid));
}

// Minutes to weeks back: the newest slot five minutes, the oldest about three weeks.
qint64 slotTime(qint64 now, int slot, int slots)
{
    return now - qint64(300.0 * std::pow(1.06, double(slots - 1 - slot)));
}

const QStringList kSayings{QStringLiteral("图书馆今天人好多，占座大战又开始了"),
                           QStringLiteral("食堂新窗口的麻辣香锅真不错"),
                           QStringLiteral("明天早上八点的课，谁能帮我答个到"),
                           QStringLiteral("篮球场晚上有人一起打球吗"),
                           QStringLiteral("期末复习计划第三天，坚持住"),
                           QStringLiteral("操场的晚霞太好看了")};

QString longArticle(int slot)
{
    QString article = QStringLiteral("【长文】第 %1 期校园观察：").arg(slot);
    while (article.size() < 400)
        article += QStringLiteral("这学期社团招新、运动会和读书月接连举办，同学们在课余时间里找到了各自的兴趣，"
                                  "也认识了许多新朋友。");
    return article;
}

enum class Role { Own, Followed, Other };

std::vector<Role> rolesOf()
{
    std::vector<Role> roles;
    int own = 0, notOwn = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (slot % 12 == 3 && own < kOwnTopics) {
            ++own;
            roles.push_back(Role::Own);
            continue;
        }
        // Spread the followed people's topics evenly over the other slots.
        const int slotsLeft = kSlots - kOwnTopics;
        const bool followed = (notOwn + 1) * kFollowedTopics / slotsLeft > notOwn * kFollowedTopics / slotsLeft;
        roles.push_back(followed ? Role::Followed : Role::Other);
        ++notOwn;
    }
    return roles;
}

} // namespace

MicroblogSeed::Seeded MicroblogSeed::seed(const Directory& directory, const RelationModel& relations, MicroblogModel& model,
                                          const KeepPicture& keepPicture, qint64 now)
{
    const SeedPeople people = seedPeopleOf(directory, relations);
    if (people.everyoneButStudent.isEmpty())
        return {};
    const Drawings drawings = draw(keepPicture, kPhotos);
    const std::vector<Role> roles = rolesOf();
    Seeded seeded;
    QList<quint64> ownTopics;
    QList<quint64> hotForwards;
    int others = 0, followed = 0, tagged = 0, studentMentions = 0;
    bool javascriptLink = false;
    for (int slot = 0; slot < kSlots; ++slot) {
        const qint64 time = slotTime(now, slot, kSlots);
        const Role role = roles.at(std::size_t(slot)) == Role::Own && !people.hasStudent ? Role::Other : roles.at(std::size_t(slot));
        const int other = role == Role::Other ? others++ : -1;
        const quint64 author = role == Role::Own        ? kStudent
                             : role == Role::Followed ? people.followed.at(followed++ % people.followed.size())
                                                      : people.others.at(other % people.others.size());
        // The forwards: of the deleted original, of the hot topic, and of one of its forwards.
        if (other == 4 || (other >= 5 && other < 5 + kHotForwards) || other == 5 + kHotForwards) {
            const quint64 root = other == 4 ? seeded.deletedOriginal : other == 5 + kHotForwards ? hotForwards.first() : seeded.hotTopic;
            const auto forwarded = model.forward(author, root, QStringLiteral("转发微博 [笑脸]"), false, time);
            if (root == seeded.hotTopic && forwarded)
                hotForwards.append(*forwarded.value);
            continue;
        }
        const bool special = other >= 2 && other <= 6 + kHotForwards + 1;
        QString content = kSayings.at(slot % kSayings.size());
        if (slot % 4 == 0)
            content += QStringLiteral(" [笑脸]");
        if (!special && slot % 3 == 0 && tagged < kTaggedTopics) {
            content = kTopicTag + content;
            ++tagged;
        }
        if (slot % 20 == 1)
            content += QStringLiteral(" 详情见 http://www.example.edu.cn/news/%1").arg(slot);
        if (slot % 20 == 11)
            content += QStringLiteral(" 报名： https://www.example.edu.cn/apply?id=%1").arg(slot);
        if (!special && !javascriptLink && slot >= 50) {
            content += QStringLiteral(" 点这里 javascript:alert(document.cookie)");
            javascriptLink = true;
        }
        if (slot % 7 == 2)
            content += QLatin1Char(' ') + mentionOf(directory, people.everyoneButStudent.at(slot % people.everyoneButStudent.size()));
        if (people.hasStudent && role == Role::Other && !special && other % 4 == 1 && studentMentions < kStudentTopicMentions) {
            content += QLatin1Char(' ') + mentionOf(directory, kStudent);
            ++studentMentions;
        }
        const bool article = !special && slot % 15 == 7;
        QList<quint64> pictures;
        if (role == Role::Own && ownTopics.size() == 1)
            pictures = picturesOf(model, author, {drawings.longPicture}, 1);
        else if (!special || other == 2)
            pictures = picturesOf(model, author, drawings.photos, slot % (kMostPictures + 1));
        const QString shown = article ? longArticle(slot).left(140) : content;
        const auto posted = model.post(author, shown, pictures, time, extraIdOf(pictures));
        if (!posted)
            continue;
        const quint64 tid = *posted.value;
        if (article)
            model.setArticle(tid, longArticle(slot));
        model.setGlances(tid, quint64(slot * 37 % 400));
        if (role == Role::Own)
            ownTopics.append(tid);
        if (other == 2)
            seeded.hotTopic = tid;
        else if (other == 3)
            seeded.deletedOriginal = tid;
        else if (other == 6 + kHotForwards) {
            seeded.rankingTopic = tid;
            model.setRankingUsers(tid, people.everyoneButStudent.mid(0, 5));
        } else if (other == 7 + kHotForwards) {
            seeded.muchReadTopic = tid;
            model.setGlances(tid, kMuchRead);
        } else if (other == 40) {
            model.setNickname(author, QStringLiteral("张<三>"));
        } else if (other == 41) {
            model.setNickname(author, QStringLiteral("<b>李四</b>"));
        }
    }
    if (const MicroblogTopic* deleted = model.topic(seeded.deletedOriginal))
        model.deleteTopic(deleted->uid, deleted->tid);

    // The hot topic's comments, one answering the first, eight mentioning the student; then its
    // praisers. The people who act are everyone but the student and the author.
    const MicroblogTopic* hot = model.topic(seeded.hotTopic);
    QList<quint64> actors = people.everyoneButStudent;
    if (hot)
        actors.removeAll(hot->uid);
    const qint64 interactionTime = now - 120;
    quint64 firstComment = 0;
    for (int k = 0; hot && k < kHotComments; ++k) {
        QString text = QStringLiteral("说得好，第 %1 楼").arg(k + 1);
        if (people.hasStudent && k % 5 == 2 && k / 5 < kStudentCommentMentions)
            text += QLatin1Char(' ') + mentionOf(directory, kStudent);
        const auto made = model.comment(actors.at(k % actors.size()), seeded.hotTopic, k == 10 ? firstComment : 0, text, false,
                                        interactionTime);
        if (k == 0 && made)
            firstComment = *made.value;
    }
    for (int k = 0; hot && k < kHotPraisers && k < actors.size(); ++k)
        model.praise(actors.at(k), seeded.hotTopic, interactionTime);
    // The student's box: comments and praises of his topics by others.
    for (int k = 0; !ownTopics.isEmpty() && k < kStudentComments; ++k)
        model.comment(actors.at((k * 7) % actors.size()), ownTopics.at(k % ownTopics.size()), 0,
                      QStringLiteral("同感！"), false, interactionTime);
    for (int k = 0; !ownTopics.isEmpty() && k < kStudentPraises && k < actors.size(); ++k)
        model.praise(actors.at(k), ownTopics.at(k % ownTopics.size()), interactionTime);
    return seeded;
}

void MicroblogSeed::seedBenchmark(const Directory& directory, const RelationModel& relations, MicroblogModel& model,
                                  const KeepPicture& keepPicture, qint64 now)
{
    const SeedPeople people = seedPeopleOf(directory, relations);
    if (people.followed.isEmpty())
        return;
    const Drawings drawings = draw(keepPicture, 3);
    quint64 last = 0;
    for (int i = 0; i < kBenchmarkTopics; ++i) {
        const quint64 author = people.followed.at(i % people.followed.size());
        const qint64 time = now - qint64(kBenchmarkTopics - i) * 600;
        if (i % 2 == 1) {
            model.forward(author, last, QStringLiteral("转发 %1 [笑脸]").arg(i), false, time);
            continue;
        }
        const QList<quint64> pictures = picturesOf(model, author, drawings.photos, 3);
        const QString content = QStringLiteral("%1 %2 %3").arg(kSayings.at(i % kSayings.size()), kTopicTag,
                                                               mentionOf(directory, people.everyoneButStudent.at(i % people.everyoneButStudent.size())));
        if (const auto posted = model.post(author, content, pictures, time, extraIdOf(pictures)))
            last = *posted.value;
    }
}

} // namespace devserver::detail
