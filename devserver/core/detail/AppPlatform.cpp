#include "devserver/core/detail/AppPlatform.h"

#include <QJsonDocument>

namespace devserver::detail {

namespace {

constexpr qint64 kPlatformSeedTime = 1735689600; // 2025-01-01

PlatformApp webApp(quint32 appid, QString code, QString name, QString type, QString url, QString bussurl = {})
{
    PlatformApp app;
    app.appid = appid;
    app.code = std::move(code);
    app.name = std::move(name);
    app.menuType = std::move(type);
    app.url = url;
    app.url3g = std::move(url);
    app.bussurl = std::move(bussurl);
    app.updateTime = kPlatformSeedTime;
    return app;
}

} // namespace

QString PlatformApp::cfg() const
{
    if (packetName.isEmpty())
        return {};
    const QJsonObject separate{{QStringLiteral("40"),
                                QJsonObject{{QStringLiteral("packet_name"), packetName}, {QStringLiteral("product_code"), productCode}}}};
    return QString::fromUtf8(QJsonDocument(separate).toJson(QJsonDocument::Compact));
}

AppPlatform::AppPlatform(bool benchmark)
{
    m_types = {{QStringLiteral("1"), QStringLiteral("教学教务")},
               {QStringLiteral("2"), QStringLiteral("校园生活")},
               {QStringLiteral("3"), QStringLiteral("办公服务")}};
    const QString web = QStringLiteral("{base}/webapp/");
    if (benchmark) {
        for (quint32 i = 0; i < 30; ++i)
            m_apps.push_back(webApp(500 + i, QString::number(5000 + i), QStringLiteral("应用%1").arg(i + 1),
                                    QString::number(i % 3 + 1), web + QStringLiteral("%1?sid={SID}&uid={UID}").arg(500 + i),
                                    web + QStringLiteral("%1/item?bussid={BUSSID}&sid={SID}").arg(500 + i)));
    } else {
        // Teaching (exactly five), campus life, office, and one of a type the menu does not list.
        m_apps.push_back(webApp(21, QStringLiteral("2101"), QStringLiteral("课表查询"), QStringLiteral("1"),
                                web + QStringLiteral("21?sid={SID}&uid={UID}")));
        m_apps.push_back(webApp(22, QStringLiteral("2201"), QStringLiteral("成绩查询"), QStringLiteral("1"),
                                web + QStringLiteral("22?session={sid}&amp;uid={UID}")));
        m_apps.push_back(webApp(23, QStringLiteral("2301"), QStringLiteral("考试安排"), QStringLiteral("1"),
                                web + QStringLiteral("23?account=#wem_account#&sid={SID}")));
        m_apps.push_back(webApp(24, QStringLiteral("2401"), QStringLiteral("选课"), QStringLiteral("1"),
                                web + QStringLiteral("24?uid={UID}"), web + QStringLiteral("24/item?bussid={BUSSID}&uid={UID}&sid={SID}")));
        PlatformApp library = webApp(25, QStringLiteral("2501"), QStringLiteral("图书馆"), QStringLiteral("1"), QString());
        library.url = web + QStringLiteral("25?sid={SID}");
        library.url3g.clear(); // the one without "url_3g"
        m_apps.push_back(library);
        m_apps.push_back(webApp(31, QStringLiteral("3101"), QStringLiteral("校园卡"), QStringLiteral("2"), web + QStringLiteral("31?sid={SID}")));
        m_apps.push_back(webApp(32, QStringLiteral("3201"), QStringLiteral("通知"), QStringLiteral("2"), QStringLiteral("pkg=self&func=notice")));
        m_apps.push_back(webApp(33, QStringLiteral("3301"), QStringLiteral("校园广场"), QStringLiteral("2"), QStringLiteral("pkg=self&func=square")));
        PlatformApp bus = webApp(34, QStringLiteral("3401"), QStringLiteral("校车"), QStringLiteral("2"), QString());
        bus.packetName = QStringLiteral("pkg=tovanebus&func=card");
        bus.bundleId = QStringLiteral("com.tovane.bus");
        bus.productCode = QStringLiteral("tovanebus");
        bus.version = QStringLiteral("2.1.0");
        m_apps.push_back(bus);
        m_apps.push_back(webApp(41, QStringLiteral("4101"), QStringLiteral("请假"), QStringLiteral("3"),
                                web + QStringLiteral("41?sid={SID}"), web + QStringLiteral("41/item?bussid={BUSSID}&sid={SID}")));
        m_apps.push_back(webApp(42, QStringLiteral("4201"), QStringLiteral("报修"), QStringLiteral("3"), web + QStringLiteral("42?sid={SID}")));
        PlatformApp hidden = webApp(43, QStringLiteral("4301"), QStringLiteral("旧版办公"), QStringLiteral("3"), web + QStringLiteral("43"));
        hidden.display = -1;
        m_apps.push_back(hidden);
        PlatformApp office = webApp(44, QStringLiteral("4401"), QStringLiteral("移动办公"), QStringLiteral("3"), QString());
        office.packetName = QStringLiteral("pkg=tovaneoffice&func=home");
        office.bundleId = QStringLiteral("com.tovane.office");
        office.productCode = QStringLiteral("tovaneoffice");
        office.version = QStringLiteral("3.0.2");
        m_apps.push_back(office);
        m_apps.push_back(webApp(51, QStringLiteral("5101"), QStringLiteral("体测"), QStringLiteral("9"), web + QStringLiteral("51?sid={SID}")));
        // Known to "app/info" only: the applications the messages name. The campus card's cards
        // point at its business page, which a tapped card opens.
        const struct {
            quint32 appid;
            const char* code;
            const char* name;
            bool cardPage = false;
        } messaged[] = {{11, "1113", "校内团体"},       {45, "5061", "团队审核"},  {45, "5060", "新的关注"},
                        {60, "6001", "校园卡片", true}, {61, "6101", "教务通知"},  {62, "6202", "迎新学长"},
                        {9123, "9191", "系统消息"},     {9112, "2102", "系统提醒"},  {9301, "9301", "平台消息"},
                        {11, "1112", "好友推荐"},       {45, "1001", "礼物"},       {45, "4514", "排行榜"},
                        {1064, "1001", "礼物"},         {1064, "4515", "物品通知"}, {1064, "4513", "鲜花"},
                        {1064, "4514", "排行榜"},       {11, "1110", "生日祝福"},   {11, "1111", "生日提醒"},
                        {9122, "9180", "幸运抽奖"},     {1064, "9180", "幸运抽奖"}};
        for (const auto& app : messaged) {
            const QString page = web + QStringLiteral("%1?sid={SID}").arg(app.appid);
            PlatformApp known = webApp(app.appid, QString::fromLatin1(app.code), QString::fromUtf8(app.name), QStringLiteral("2"),
                                       page, app.cardPage ? page : QString());
            known.listed = false;
            m_apps.push_back(known);
        }
    }

    std::vector<AlbumPicture> pictures;
    for (int i = 0; i < 45; ++i)
        pictures.push_back(AlbumPicture{quint64(8001 + i), QStringLiteral("校园风光 %1").arg(i + 1),
                                        i % 7 == 0 ? QString() : QStringLiteral("第 %1 张照片").arg(i + 1), QStringLiteral("宣传部"),
                                        kPlatformSeedTime + i * 3600});
    m_albums[kFullAlbum] = std::move(pictures);
    m_albums[kEmptyAlbum] = {};
}

const PlatformApp* AppPlatform::find(quint32 appid, const QString& code) const
{
    for (const PlatformApp& app : m_apps)
        if (app.appid == appid && app.code == code)
            return &app;
    return nullptr;
}

const PlatformApp* AppPlatform::findProduct(quint32 appid, const QString& product) const
{
    for (const PlatformApp& app : m_apps)
        if (app.appid == appid && !app.productCode.isEmpty() && app.productCode == product)
            return &app;
    return nullptr;
}

const AlbumPicture* AppPlatform::picture(quint64 id) const
{
    for (const auto& [album, pictures] : m_albums)
        for (const AlbumPicture& picture : pictures)
            if (picture.id == id)
                return &picture;
    return nullptr;
}

} // namespace devserver::detail
