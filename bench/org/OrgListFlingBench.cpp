// A fling through 10,000 person rows of the organisation list, one offset step per frame (lay
// out, deliver the rows' loads, paint the screen): the list screen's table, whose rows load
// avatar, name and signature by uid through the user module, against a QListView whose item
// delegate draws the same rows from the same profiles. Google Benchmark's time per iteration is
// the time per frame; a frame must stay under 16 ms.
#include "org/controller/OrgListViewController.h"
#include "org/tree/TreeNode.h"
#include "org/tree/detail/NodeBuilding.h"
#include "org/view/AddressBookColors.h"

#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "platform/Bundle.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIFont.h"
#include "uikit/UITableView.h"

#include "EventLoopWait.h"
#include "ListViewFling.h"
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

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;
constexpr int kStep = 97;  // points per frame: a fling, two rows or so a frame
constexpr int kSysAvatars = 12;
constexpr std::uint64_t kFirstUid = 300000;
const QSize kScreen(320, 568);
const QColor kNameColor(94, 80, 67);
const QColor kSignColor(144, 127, 111);

// The profiles of the rows' people, as the user module keeps them in memory.
class Profiles {
public:
    Profiles()
    {
        for (int i = 0; i < kRows; ++i) {
            auto user = std::make_shared<DetailUserInfo>();
            user->qwUid = kFirstUid + std::uint64_t(i);
            user->strUserName = QStringLiteral("教职工%1").arg(i);
            user->strNickName = user->strUserName;
            // Every third person has no signature: the name then sits in the middle of the row.
            user->strSignature = i % 3 == 0 ? QString() : QStringLiteral("今天也要认真备课，第%1周的实验课别忘了").arg(i % 20);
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

QList<TreeNodePtr> personRows()
{
    const TreeNodePtr department = TreeNode::create();
    department->setNNodeType(org_tree::kDeptNode);
    department->setNodeKey(TreeNodeKey::makeNodeKey(org_tree::kDeptNode, 1001, 100, 0, 0, 0));
    department->setBExpanded(true);
    QList<TreeNodePtr> rows;
    for (int i = 0; i < kRows; ++i) {
        const TreeNodePtr node = TreeNode::create();
        node->setNNodeType(org_tree::kStaffNode);
        node->setNodeKey(TreeNodeKey::makeNodeKey(org_tree::kStaffNode, 1001, 100, 0, 0, kFirstUid + std::uint64_t(i)));
        node->setBIsLeaf(true);
        department->addChild(node);
        node->setNodeParent(department);
        rows.append(node);
    }
    return rows;
}

void turnEventLoop()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void BM_OrgListFling(benchmark::State& state)
{
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface,
                                                [users = std::make_shared<MemoryUsers>()] { return users; });
    auto* screen = OrgListViewController::createWithFrame(QRectF(QPointF(0, 0), QSizeF(kScreen)));
    // The first build (nothing stored here) is over before the rows are handed in.
    settleCountedDispatch();
    screen->doFinishBuildOrgTree(personRows());
    UITableView* table = screen->orgTableView();
    table->layoutIfNeeded();
    if (screen->arrOrg().size() != kRows) {
        state.SkipWithError("the list did not take the rows");
        delete screen;
        return;
    }
    const qreal end = table->contentSize().height() - kScreen.height();
    QImage image(kScreen * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    qreal y = 0;
    for (auto _ : state) {
        y = y + kStep > end ? 0 : y + kStep;
        table->setContentOffset(QPointF(0, y));
        table->layoutIfNeeded();
        turnEventLoop();
        QPainter painter(&image);
        screen->view()->render(&painter);
    }
    screen->onClose();
    delete screen;
    settleCountedDispatch();
}
BENCHMARK(BM_OrgListFling);

class PeopleModel final : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kRows; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::UserRole ? QVariant::fromValue<quint64>(kFirstUid + quint64(index.row())) : QVariant();
    }
};

// Draws what a person row draws, from the profile of the row's uid: the row's colour, the round
// avatar, the name (in the middle without a signature), the signature cut at its end, and the
// inset separator.
class PersonDelegate final : public QStyledItemDelegate {
public:
    PersonDelegate()
    {
        for (int n = 1; n <= kSysAvatars; ++n) {
            const QString path = platform::Bundle::mainBundle().pathForResource(
                QString::number(n) + QStringLiteral("@2x"), QStringLiteral("png"), QStringLiteral("SystemAvatar"));
            m_avatars.insert(std::uint32_t(n), QPixmap(path));
        }
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(kScreen.width(), int(OrgListViewController::kLeafHeight));
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRectF r = option.rect;
        const DetailUserInfoPtr user = profiles().value(index.data(Qt::UserRole).toULongLong());
        painter->fillRect(r, m_rowColor);
        if (!user)
            return;
        const qreal indent = 10; // one level deep
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF avatar(r.left() + indent, r.top() + 8, 40, 40);
        QPainterPath circle;
        circle.addEllipse(avatar);
        painter->setClipPath(circle);
        painter->drawPixmap(avatar, m_avatars.value(user->dwSysAvatar), QRectF());
        painter->restore();

        const qreal textLeft = r.left() + indent + 50, textWidth = r.width() - 70 - indent;
        const bool hasSignature = !user->strSignature.isEmpty();
        painter->setPen(kNameColor);
        painter->setFont(m_name);
        painter->drawText(QRectF(textLeft, r.top() + (hasSignature ? 8 : 18), textWidth, 19), Qt::AlignLeft | Qt::AlignVCenter,
                          user->strNickName);
        if (hasSignature) {
            painter->setPen(kSignColor);
            painter->setFont(m_sign);
            painter->drawText(QRectF(textLeft, r.top() + 27, textWidth, 19), Qt::AlignLeft | Qt::AlignVCenter,
                              QFontMetricsF(m_sign).elidedText(user->strSignature, Qt::ElideRight, textWidth));
        }
        painter->fillRect(QRectF(r.left() + 15, r.bottom() + 0.5, r.width() - 15, 0.5), QColor(200, 199, 204));
    }

private:
    QHash<std::uint32_t, QPixmap> m_avatars;
    QColor m_rowColor = addressBookColors().cell;
    QFont m_name = UIFont::systemFontOfSize(17);
    QFont m_sign = UIFont::systemFontOfSize(13);
};

void BM_QListViewPeopleFling(benchmark::State& state)
{
    PeopleModel model;
    PersonDelegate delegate;
    QListView view;
    view.setUniformItemSizes(true);
    benchsupport::prepareListView(view, &model, &delegate, kScreen);
    // The event loop turns each frame as on the list's side, where the rows' loads land.
    benchsupport::scrollListViewPerFrame(state, view, kScreen, kStep, turnEventLoop);
}
BENCHMARK(BM_QListViewPeopleFling);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"a fling through 10,000 person rows per frame: the organisation list vs QListView with a delegate",
          "BM_OrgListFling", "BM_QListViewPeopleFling"}});
}
