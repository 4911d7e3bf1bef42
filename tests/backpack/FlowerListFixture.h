#pragma once

#include "BackpackRequestRecorder.h"
#include "RankingTilesFixture.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "user/core/UserInterface.h"

#include "uikit/UINavigationController.h"

#include <QJsonArray>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>
#include <QStringList>

#include <memory>

// The user directory of the flower lists: uid 800000 + i is "花友i", except the uids in
// `unknown`, which it cannot find. A look-up of the held uid waits until release(), so a test
// can act while a page's names are being looked up. Any thread.
class FlowerPeopleDirectory : public UserInterface {
public:
    static constexpr std::uint64_t kFirstUid = 800000;
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut) override;
    void hold(std::uint64_t uid);
    bool isHolding() const;
    void release();
    QSet<std::uint64_t> unknown;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_released;
    std::uint64_t m_held = 0;
    bool m_holding = false;
};

// Records the home pages asked for ("uid name") and answers a plain screen.
class RecordingFlowerHomes : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override;
    QStringList opened;
};

// The flower lists at a recording item service: the received and sent lists answer the page
// scripted for the start position asked ("pos"), or a 503 with "msg" while `failing`; the
// directory names the rows; screens are hosted as children of a navigation stack's root.
class FlowerListFixture : public RankingTilesFixture {
protected:
    static inline const QString kReceivedPath = QStringLiteral("/flowerc/flowerinforecv");
    static inline const QString kSentPath = QStringLiteral("/flowerc/flowerinfosend");

    void SetUp() override;
    void TearDown() override;

    // `count` rows from uid 800000 + from on, with counts from 100 - from down; the other user
    // under "fuid" (received) or "tuid" (sent).
    static QJsonArray flowerRows(int from, int count, bool sent = false);
    void script(const QString& path, int pos, const QJsonArray& rows);
    void setFailing(bool failing);
    // The "pos" of each request to the path so far, in order.
    QList<int> askedPositions(const QString& path) const;
    // Adds the screen as a child of the navigation stack's root, filling it.
    void host(UIViewController* screen);
    // Texts of the error toasts shown so far.
    static QStringList toasts();

    BackpackRequestRecorder recorder;
    std::shared_ptr<FlowerPeopleDirectory> directory = std::make_shared<FlowerPeopleDirectory>();
    std::shared_ptr<RecordingFlowerHomes> homes = std::make_shared<RecordingFlowerHomes>();
    UINavigationController* navigation = nullptr;

private:
    mutable QMutex m_mutex; // the server's thread reads the script
    QMap<QString, QMap<int, QJsonArray>> m_pages;
    bool m_failing = false;
};
