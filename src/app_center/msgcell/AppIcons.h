#pragma once

#include "ui_framework/image/ImageLoadOperation.h"

#include "uikit/UIImage.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <memory>

class UIImageView;

// The icons of the applications in the message rows: the address the application centre gives
// for the pair and the placeholder shown until (or instead of) the picture. Main thread.
namespace AppIcons {

inline const QString kPlaceholderName = QStringLiteral("app_default.png");

QUrl iconUrl(std::uint32_t appId, const QString& code);
UIImage placeholder();
// Shows the placeholder in the view, then loads the application's icon into it, trying again an
// address that failed before. The caller keeps the load to cancel it when the view shows another
// application.
std::shared_ptr<ImageLoadOperation> loadIcon(UIImageView* view, std::uint32_t appId, const QString& code);

} // namespace AppIcons
