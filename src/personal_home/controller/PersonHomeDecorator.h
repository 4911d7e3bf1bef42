#pragma once

#include "secondary/core/BirthBannerView.h"

#include "ui_framework/controller/ZqBaseControllerDecorator.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <optional>

class PersonHomeViewController;

// The home page's decorator: what the page does on behalf of other modules: the tap on its
// empty flower-message view, and the birthday banner with its wish. Main thread.
class PersonHomeDecorator : public ZqBaseControllerDecorator, public BirthBannerViewDelegate {
public:
    static constexpr int kFlowerMessageTab = 2;
    static constexpr double kWishTimesFadeSeconds = 0.5;
    static constexpr std::chrono::milliseconds kWishTimesBackDelay{2500};
    static inline const QString kBlessChangedNotification = QStringLiteral("BlessChangedInBirthBannerView");
    static inline const QString kNotOpenText = QStringLiteral("暂未开放此功能");
    static inline const QString kWishFailedText = QStringLiteral("送祝福失败！");

    using ZqBaseControllerDecorator::ZqBaseControllerDecorator;
    ~PersonHomeDecorator() override;

    // Pushes the backpack's flower management screen on its message tab; nothing while the
    // backpack makes none.
    void gotoFlowerMessageSetViewController();

    // Asks the birthday module for the page owner's birthday (off the main queue): a reply of
    // code 200 with data shows the banner (made once, under the header) with that data and
    // posts the bless notice; anything else takes an existing banner away.
    void updateBirthdayBanner();
    BirthBannerView* birthBannerView() const { return m_banner; }

    // 0: the feature is not open; 1: sends the wish (off the main queue), then shows the gift
    // and the "+1" or the failure; 2: pushes the wishes received.
    void clicked(BirthBannerView* banner, int code) override;

private:
    PersonHomeViewController* page() const;
    void birthdayArrived(const std::optional<QVariantMap>& reply);
    void wishAnswered(const std::optional<QVariantMap>& reply);

    QPointer<BirthBannerView> m_banner; // owned by the page's view
};
