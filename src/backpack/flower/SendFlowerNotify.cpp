#include "backpack/flower/SendFlowerNotify.h"

#include "foundation/category/SafeDictionary.h"
#include "ui_framework/hud/NotifyHUDExt.h"
#include "ui_framework/image/UIImage_MethodExt.h"
#include "uikit/UIImage.h"

#include "platform/Bundle.h"

namespace {

constexpr double kToastSeconds = 2.5;
constexpr double kToastWidth = 200;
constexpr QSizeF kSquareImage{30, 30};

void present(const std::optional<SendFlowerNotify::ToastImage>& image, const QString& titleKey, const QString& text)
{
    const UIImage picture = image ? reSizeImage(UIImage::imageNamed(image->name), image->size) : UIImage();
    NotifyHUDExt::presentNotifyWithDuration(kToastSeconds, picture, platform::Bundle::mainBundle().localizedString(titleKey),
                                            text, kToastWidth, nullptr);
}

} // namespace

void SendFlowerNotify::presentSendFlowerSuccessNotify(const QVariantMap& message)
{
    present(successImageForType(safeObjectForKey(message, QStringLiteral("type")).toLongLong()),
            QStringLiteral("SendFlowerViewController_alert_title_SendFlowerSuccess"),
            safeObjectForKey(message, QStringLiteral("msg")).toString());
}

void SendFlowerNotify::presentSendFlowerCountLackNotify(const QString& text)
{
    present(ToastImage{QStringLiteral("send_flower_panic.png"), kSquareImage},
            QStringLiteral("SendFlowerViewController_alert_title_LackFlower"), text);
}

std::optional<SendFlowerNotify::ToastImage> SendFlowerNotify::successImageForType(qint64 type)
{
    switch (type) {
    case 0:
    case 4:
        return ToastImage{QStringLiteral("send_flower_smiley.png"), kSquareImage};
    case 1:
    case 3:
        return ToastImage{QStringLiteral("send_flower_power.png"), kSquareImage};
    case 2:
        return ToastImage{QStringLiteral("send_flower_addone.png"), QSizeF(66, 30)};
    default:
        return std::nullopt;
    }
}
