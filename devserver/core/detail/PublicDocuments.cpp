#include "devserver/core/detail/PublicDocuments.h"

#include "devserver/core/DemoFiles.h"

#include <QXmlStreamWriter>

#include <functional>

namespace devserver::detail::PublicDocuments {

namespace {

// 2025-11-01 08:00 Beijing time: when the seeded histories start; an hour between messages.
constexpr quint32 kHistoryStart = 1761955200;
constexpr quint32 kHistoryStep = 3600;
constexpr int kDemoVoiceSeconds = 3;
// Smileys of the shared table the showcase text carries.
const QList<int> kShowcaseSmileys{12, 1001};

// Writes <msg> with its time and type, and a body filled by `body` (none when empty).
QByteArray document(quint32 time, int type, const std::function<void(QXmlStreamWriter&)>& body)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartElement(QStringLiteral("msg"));
    xml.writeTextElement(QStringLiteral("time"), QString::number(time));
    xml.writeTextElement(QStringLiteral("type"), QString::number(type));
    xml.writeStartElement(QStringLiteral("body"));
    body(xml);
    xml.writeEndElement();
    xml.writeEndElement();
    return out;
}

QString photoUrl(const QString& base)
{
    return base + QStringLiteral("/ops/down.php?k=") + DemoFiles::kPhotoKey;
}

void writeVideo(QXmlStreamWriter& xml, const QString& base)
{
    xml.writeEmptyElement(QStringLiteral("video"));
    xml.writeAttribute(QStringLiteral("src"), base + QStringLiteral("/ops/down.php?k=") + DemoFiles::kGifKey819199);
    xml.writeAttribute(QStringLiteral("dura"), QStringLiteral("4"));
    xml.writeAttribute(QStringLiteral("img"), photoUrl(base));
}

void writeItem(QXmlStreamWriter& xml, const QString& base, const PublicAccount& account, const Article& article)
{
    xml.writeStartElement(QStringLiteral("item"));
    xml.writeAttribute(QStringLiteral("href"), articleUrl(base, account, article.id));
    xml.writeTextElement(QStringLiteral("title"), article.title);
    xml.writeTextElement(QStringLiteral("picurl"), photoUrl(base));
    xml.writeTextElement(QStringLiteral("summary"), article.summary);
    xml.writeEndElement();
}

} // namespace

QList<Article> articlesOf(const PublicAccount& account)
{
    QList<Article> articles{{1, account.name + QStringLiteral("简介"), account.description,
                             {account.description, QStringLiteral("欢迎关注“%1”，点击下方菜单获取更多服务。").arg(account.name)}}};
    if (account.history == PublicAccount::History::Showcase) {
        articles.append({2, QStringLiteral("校园地图与交通"), QStringLiteral("教学楼、图书馆与食堂的位置，以及校车线路。"),
                         {QStringLiteral("校园分为东西两区，校车每半小时一班。"), QStringLiteral("图书馆位于中心湖北侧。")}});
        articles.append({3, QStringLiteral("期末考试安排 & 注意事项"), QStringLiteral("考试周时间、考场规则与成绩查询。"),
                         {QStringLiteral("第十六周为考试周，请携带学生证 <准时> 入场。")}});
    }
    return articles;
}

QString articleUrl(const QString& base, const PublicAccount& account, int articleId)
{
    return QStringLiteral("%1/Vexou/article?pspid=%2&id=%3&sid={sid}").arg(base, account.pspid).arg(articleId);
}

QByteArray text(quint32 time, const QString& text, const QList<int>& smileys)
{
    return document(time, kText, [&](QXmlStreamWriter& xml) {
        // The first line, a break, and the rest in one span.
        const qsizetype cut = text.indexOf(QLatin1Char('\n'));
        xml.writeStartElement(QStringLiteral("span"));
        xml.writeCharacters(cut < 0 ? text : text.left(cut));
        if (cut >= 0) {
            xml.writeEmptyElement(QStringLiteral("br"));
            xml.writeCharacters(text.mid(cut + 1));
        }
        xml.writeEndElement();
        if (smileys.isEmpty())
            return;
        xml.writeStartElement(QStringLiteral("mood"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("s"));
        for (int smiley : smileys)
            xml.writeEmptyElement(QStringLiteral("s%1").arg(smiley));
        xml.writeEndElement();
    });
}

QByteArray notification(quint32 time, int part)
{
    return document(time, kNotification, [part](QXmlStreamWriter& xml) {
        xml.writeStartElement(QStringLiteral("app"));
        xml.writeEmptyElement(QStringLiteral("change"));
        xml.writeAttribute(QStringLiteral("part"), QString::number(part));
        xml.writeEndElement();
    });
}

std::optional<QByteArray> sample(int type, const PublicAccount& account, const QString& base, quint32 time,
                                 bool severalArticles)
{
    const QList<Article> articles = articlesOf(account);
    switch (type) {
    case kText:
        return text(time, QStringLiteral("欢迎关注%1！\n回复“帮助”查看 <服务> & 指南。").arg(account.name), kShowcaseSmileys);
    case kPicture:
        return document(time, kPicture, [&base](QXmlStreamWriter& xml) {
            xml.writeEmptyElement(QStringLiteral("img"));
            xml.writeAttribute(QStringLiteral("src"), photoUrl(base));
            xml.writeAttribute(QStringLiteral("alt"), QStringLiteral("校园风景"));
        });
    case kVoice:
        return document(time, kVoice, [&base](QXmlStreamWriter& xml) {
            xml.writeEmptyElement(QStringLiteral("audio"));
            xml.writeAttribute(QStringLiteral("src"), QStringLiteral("%1/ofs/down.php?uid=%2&k=%3")
                                                          .arg(base)
                                                          .arg(DemoFiles::kOwner)
                                                          .arg(DemoFiles::kVoiceKey));
            xml.writeAttribute(QStringLiteral("dura"), QString::number(kDemoVoiceSeconds));
        });
    case kVideo:
        return document(time, kVideo, [&base](QXmlStreamWriter& xml) { writeVideo(xml, base); });
    case kArticles:
        return document(time, kArticles, [&](QXmlStreamWriter& xml) {
            xml.writeStartElement(QStringLiteral("contents"));
            for (const Article& article : severalArticles ? articles : articles.first(1))
                writeItem(xml, base, account, article);
            xml.writeEndElement();
        });
    case kMultimedia:
        return document(time, kMultimedia, [&](QXmlStreamWriter& xml) {
            xml.writeStartElement(QStringLiteral("multimedia"));
            xml.writeAttribute(QStringLiteral("href"), articleUrl(base, account, articles.first().id));
            xml.writeTextElement(QStringLiteral("title"), articles.first().title);
            writeVideo(xml, base);
            xml.writeTextElement(QStringLiteral("summary"), articles.first().summary);
            xml.writeEndElement();
        });
    default:
        return std::nullopt;
    }
}

QList<Timed> history(const PublicAccount& account, const QString& base)
{
    QList<Timed> timed;
    quint32 time = kHistoryStart;
    const auto add = [&](const std::function<QByteArray(quint32)>& make) {
        time += kHistoryStep;
        timed.append({time, make(time)});
    };
    const auto addSample = [&](int type, bool severalArticles = false) {
        add([&](quint32 at) { return *sample(type, account, base, at, severalArticles); });
    };
    const auto addNotification = [&](int part) { add([part](quint32 at) { return notification(at, part); }); };
    switch (account.history) {
    case PublicAccount::History::Showcase:
        for (int type : {kText, kPicture, kVoice, kVideo, kArticles})
            addSample(type);
        addSample(kArticles, true);
        addSample(kMultimedia);
        for (int part : {kDataChanged, kLogoChanged, kMenuChanged})
            addNotification(part);
        break;
    case PublicAccount::History::Withdrawn:
        addSample(kText);
        addNotification(kWithdrawn);
        break;
    case PublicAccount::History::Plain:
        addSample(kText);
        addSample(kArticles);
        break;
    }
    return timed;
}

} // namespace devserver::detail::PublicDocuments
