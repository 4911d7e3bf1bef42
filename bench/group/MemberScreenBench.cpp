// The member management screen on a 5,000-member group (the size of the benchmark university's
// large group), its members in the keyed member store and their profiles in the user module's
// memory, with no REST client (the screen falls back to the store, as when the server does not
// answer):
// - opening: the screen made, its load run on its global queue, the rows laid out and the first
//   frame painted, against a QListView given a model of the same 5,000 members and its first
//   frame painted;
// - scrolling to the end: one offset step per frame (lay out, deliver the rows' loads, paint),
//   against the same QListView scrolled per frame.
// The rows read names, signatures and avatars through the user module by uid, never the
// database or the network on the GUI thread.
#include "group/controller/GroupMemberModifyViewController.h"
#include "group/db/GroupMemberDao.h"

#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "platform/Bundle.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIFont.h"
#include "uikit/UITableView.h"

#include "EventLoopWait.h"
#include "ListViewFling.h"
#include "UserDatabases.h"
#include "WidgetsRatioMain.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kMembers = 5000;
constexpr quint32 kGroup = 810000;
constexpr quint64 kOwner = 200001;
constexpr quint64 kFirstUid = 300000;
constexpr int kStep = 97; // points per frame
constexpr int kSysAvatars = 12;
const QSize kScreen(320, 568);
const QColor kNameColor(94, 80, 67);
const QColor kSignColor(144, 127, 111);

quint64 uidAt(int row)
{
    return row == 0 ? kOwner : kFirstUid + quint64(row);
}

quint32 gradeAt(int row)
{
    return row == 0 ? 3 : row <= 5 ? 2 : 0;
}

class Profiles {
public:
    Profiles()
    {
        for (int i = 0; i < kMembers; ++i) {
            auto user = std::make_shared<DetailUserInfo>();
            user->qwUid = uidAt(i);
            user->strUserName = QStringLiteral("学生%1").arg(i);
            user->strNickName = user->strUserName;
            user->strSignature = i % 3 == 0 ? QString() : QStringLiteral("周末一起去图书馆复习第%1章").arg(i % 20);
            user->dwSysAvatar = std::uint32_t(1 + i % kSysAvatars);
            m_users.insert(user->qwUid, user);
        }
    }
    DetailUserInfoPtr value(std::uint64_t uid) const { return m_users.value(uid); }

private:
    QHash<std::uint64_t, DetailUserInfoPtr> m_users;
};

const Profiles& profiles()
{
    static const Profiles shared;
    return shared;
}

// The user module as the rows meet it once the people are in its memory cache.
class MemoryUsers : public UserInterface {
public:
    void userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete) override
    {
        complete(profiles().value(uid), UserInfoCacheType::Memory, std::nullopt);
    }
    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid) override { return profiles().value(uid); }
    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid, bool) override { return profiles().value(uid); }
};

struct Environment {
    QTemporaryDir folder;
    GroupInfoPtr group;
    bool ready = false;
};

Environment* g_env = nullptr;

void drain()
{
    settleCountedDispatch();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Once, inside the first benchmark (the application exists by then).
void setUp()
{
    if (g_env)
        return;
    g_env = new Environment;
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface,
                                                [users = std::make_shared<MemoryUsers>()] { return users; });
    CurUserInfo::instance().setQwUid(kOwner);
    if (!benchsupport::setUpUserDatabases(g_env->folder.path(), kOwner))
        return;
    QList<GroupMemberInfoPtr> members;
    for (int i = 0; i < kMembers; ++i) {
        auto member = std::make_shared<GroupMemberInfo>();
        member->dwGid = kGroup;
        member->qwUid = uidAt(i);
        member->dwGrade = gradeAt(i);
        member->strNickName = profiles().value(member->qwUid)->strNickName;
        members.append(member);
    }
    g_env->group = std::make_shared<GroupInfo>();
    g_env->group->dwGid = kGroup;
    g_env->group->dwType = 2;
    g_env->group->strName = QStringLiteral("全校学生群");
    g_env->ready = GroupMemberDao::instance().saveAllGroupMember(members, g_env->group->stringGid(), true);
}

// The user databases closed and the environment gone, while the application object exists.
void tearDown()
{
    if (!g_env)
        return;
    drain();
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    delete g_env;
    g_env = nullptr;
}

// A loaded screen of the screen's size, its first frame painted into `image`.
GroupMemberModifyViewController* openScreen(QImage& image)
{
    auto self = std::make_shared<GroupMemberInfo>();
    self->dwGid = kGroup;
    self->qwUid = kOwner;
    self->dwGrade = 3;
    auto* screen = GroupMemberModifyViewController::initWithGroupInfo(g_env->group, self);
    screen->setEShowWindFor(GroupMemberModifyViewController::kManage);
    screen->view()->setFrame(QRectF(QPointF(0, 0), QSizeF(kScreen)));
    screen->view()->layoutIfNeeded();
    while (screen->isLoading())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    screen->tableView()->layoutIfNeeded();
    QPainter painter(&image);
    screen->view()->render(&painter);
    return screen;
}

void BM_MemberScreenOpen(benchmark::State& state)
{
    setUp();
    if (!g_env->ready) {
        state.SkipWithError("the member store was not set up");
        return;
    }
    QImage image(kScreen * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        GroupMemberModifyViewController* screen = openScreen(image);
        state.PauseTiming();
        if (screen->aryGroupMember().size() != kMembers)
            state.SkipWithError("the screen did not take the members");
        delete screen;
        drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemberScreenOpen)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MemberScreenScroll(benchmark::State& state)
{
    setUp();
    if (!g_env->ready) {
        state.SkipWithError("the member store was not set up");
        return;
    }
    QImage image(kScreen * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    GroupMemberModifyViewController* screen = openScreen(image);
    UITableView* table = screen->tableView();
    const qreal end = table->contentSize().height() - table->frame().height();
    qreal y = 0;
    for (auto _ : state) {
        y = y + kStep > end ? 0 : y + kStep;
        table->setContentOffset(QPointF(0, y));
        table->layoutIfNeeded();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QPainter painter(&image);
        screen->view()->render(&painter);
    }
    delete screen;
    drain();
}
BENCHMARK(BM_MemberScreenScroll);

class MembersModel final : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kMembers; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::UserRole ? QVariant::fromValue<quint64>(uidAt(index.row())) : QVariant();
    }
};

// Draws what a member row draws from the profile of the row's uid: the round avatar, the name
// (in the middle without a signature), the signature cut at its end and the role at the right.
class MemberDelegate final : public QStyledItemDelegate {
public:
    MemberDelegate()
    {
        for (int n = 1; n <= kSysAvatars; ++n) {
            const QString path = platform::Bundle::mainBundle().pathForResource(
                QString::number(n) + QStringLiteral("@2x"), QStringLiteral("png"), QStringLiteral("SystemAvatar"));
            m_avatars.insert(std::uint32_t(n), QPixmap(path));
        }
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(kScreen.width(), int(GroupMemberModifyViewController::kRowHeight));
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRectF r = option.rect;
        const int row = index.row();
        const DetailUserInfoPtr user = profiles().value(index.data(Qt::UserRole).toULongLong());
        if (!user)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF avatar(r.left() + 15, r.top() + 8, 40, 40);
        QPainterPath circle;
        circle.addEllipse(avatar);
        painter->setClipPath(circle);
        painter->drawPixmap(avatar, m_avatars.value(user->dwSysAvatar), QRectF());
        painter->restore();

        const QString role = gradeAt(row) == 3 ? QStringLiteral("群主") : gradeAt(row) == 2 ? QStringLiteral("管理员") : QString();
        const qreal roleWidth = role.isEmpty() ? 0 : QFontMetricsF(m_role).horizontalAdvance(role);
        const qreal textLeft = r.left() + 72, textWidth = r.width() - 100 - roleWidth;
        const bool hasSignature = !user->strSignature.isEmpty();
        painter->setPen(kNameColor);
        painter->setFont(m_name);
        painter->drawText(QRectF(textLeft, r.top() + (hasSignature ? 8 : 18), textWidth, 19),
                          Qt::AlignLeft | Qt::AlignVCenter, user->strNickName);
        if (hasSignature) {
            painter->setPen(kSignColor);
            painter->setFont(m_sign);
            painter->drawText(QRectF(textLeft, r.top() + 30, textWidth, 19), Qt::AlignLeft | Qt::AlignVCenter,
                              QFontMetricsF(m_sign).elidedText(user->strSignature, Qt::ElideRight, textWidth));
        }
        if (!role.isEmpty()) {
            painter->setPen(kNameColor);
            painter->setFont(m_role);
            painter->drawText(QRectF(r.right() - 10 - roleWidth, r.top() + 19, roleWidth, 19), Qt::AlignRight, role);
        }
    }

private:
    QHash<std::uint32_t, QPixmap> m_avatars;
    QFont m_name = UIFont::systemFontOfSize(17);
    QFont m_sign = UIFont::systemFontOfSize(13);
    QFont m_role = UIFont::systemFontOfSize(17);
};

void BM_QListViewMembersOpen(benchmark::State& state)
{
    QImage image(kScreen * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    MemberDelegate delegate;
    for (auto _ : state) {
        MembersModel model;
        QListView view;
        view.setUniformItemSizes(true);
        benchsupport::prepareListView(view, &model, &delegate, kScreen);
        QPainter painter(&image);
        view.render(&painter);
    }
}
BENCHMARK(BM_QListViewMembersOpen)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_QListViewMembersScroll(benchmark::State& state)
{
    MembersModel model;
    MemberDelegate delegate;
    QListView view;
    view.setUniformItemSizes(true);
    benchsupport::prepareListView(view, &model, &delegate, kScreen);
    benchsupport::scrollListViewPerFrame(state, view, kScreen, kStep,
                                         [] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
}
BENCHMARK(BM_QListViewMembersScroll);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"the member management screen of a 5,000-member group, opening to the first frame, vs a QListView with a "
          "delegate",
          "BM_MemberScreenOpen/real_time", "BM_QListViewMembersOpen/real_time"},
         {"scrolling its 5,000 rows to the end per frame, vs the QListView", "BM_MemberScreenScroll",
          "BM_QListViewMembersScroll"}},
        tearDown);
}
