#include "shell/AppearanceManager.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Bundle.h"

#include <QFileInfo>

AppearanceManager& AppearanceManager::instance()
{
    // Never destroyed: screens ask it for images until the process ends.
    static AppearanceManager* const manager = new AppearanceManager;
    return *manager;
}

AppearanceManager::AppearanceManager()
{
    m_memoryWarning = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ApplicationLifecycle::kDidReceiveMemoryWarningNotification,
        [this](const platform::Notification&) { clearMemory(); });
}

QString AppearanceManager::pathOfImage(const QString& name)
{
    // The "@2x" file first: the screen has two pixels per point.
    const QFileInfo file(name);
    const QString folder = file.path() == QLatin1String(".") ? QString() : file.path();
    const QString suffix = file.suffix().isEmpty() ? QStringLiteral("png") : file.suffix();
    const platform::Bundle& bundle = platform::Bundle::mainBundle();
    const QString baseName = file.completeBaseName();
    // The pictures drawn from the artwork sources sit in images/.
    const QString drawnFolder = folder.isEmpty() ? QStringLiteral("images") : QStringLiteral("images/") + folder;
    for (const QString& candidate : {QString(baseName + QStringLiteral("@2x")), baseName}) {
        for (const QString& where : {folder, drawnFolder}) {
            const QString path = bundle.pathForResource(candidate, suffix, where);
            if (!path.isEmpty())
                return path;
        }
    }
    return {};
}

UIImage AppearanceManager::loadImage(const QString& name)
{
    const QString path = pathOfImage(name);
    return path.isEmpty() ? UIImage() : UIImage::imageWithContentsOfFile(path);
}

UIImage AppearanceManager::cachedImage(const QString& name) const
{
    std::lock_guard lock(m_mutex);
    if (auto it = m_stretchableImages.constFind(name); it != m_stretchableImages.cend())
        return *it;
    return m_plainImages.value(name);
}

UIImage AppearanceManager::imageNamed(const QString& name)
{
    if (UIImage cached = instance().cachedImage(name); !cached.isNull())
        return cached;
    return cacheImage(loadImage(name), name);
}

UIImage AppearanceManager::imageNamedAtDisplayDensity(const QString& name)
{
    AppearanceManager& manager = instance();
    {
        std::lock_guard lock(manager.m_mutex);
        // A picture decoded for another display (its scale is the density it was decoded at) is
        // decoded again.
        if (auto it = manager.m_displayDensityImages.constFind(name);
            it != manager.m_displayDensityImages.cend() && it->scale() == UIImage::displayDensity())
            return *it;
    }
    const QString path = pathOfImage(name);
    std::optional<UIImage> image = path.isEmpty() ? std::nullopt : UIImage::imageWithContentsOfFileAtDisplayDensity(path);
    if (!image)
        return imageNamed(name);
    std::lock_guard lock(manager.m_mutex);
    if (auto insets = manager.m_scaleImages.constFind(name); insets != manager.m_scaleImages.cend())
        image = stretchableImageWithCapInsets(*image, *insets);
    manager.m_displayDensityImages.insert(name, *image);
    return *image;
}

UIImage AppearanceManager::cacheImage(const UIImage& image, const QString& name)
{
    if (image.isNull() || name.isEmpty())
        return image;
    AppearanceManager& manager = instance();
    std::lock_guard lock(manager.m_mutex);
    if (auto insets = manager.m_scaleImages.constFind(name); insets != manager.m_scaleImages.cend()) {
        const UIImage stretchable = stretchableImageWithCapInsets(image, *insets);
        manager.m_stretchableImages.insert(name, stretchable);
        return stretchable;
    }
    manager.m_plainImages.insert(name, image);
    return image;
}

UIImage AppearanceManager::imageWithContentOfFile(const QString& name)
{
    if (UIImage cached = instance().cachedImage(name); !cached.isNull())
        return cached;
    return loadImage(name);
}

UIImage AppearanceManager::imageWithContentOfFile(const QString& name, const UIEdgeInsets& capInsets)
{
    const UIImage image = imageWithContentOfFile(name);
    return image.isNull() ? image : stretchableImageWithCapInsets(image, capInsets);
}

void AppearanceManager::registerScaleImage(const QString& name, const UIEdgeInsets& capInsets)
{
    if (name.isEmpty() || capInsets.isZero())
        return;
    AppearanceManager& manager = instance();
    std::lock_guard lock(manager.m_mutex);
    manager.m_scaleImages.insert(name, capInsets);
    manager.m_plainImages.remove(name);
    manager.m_displayDensityImages.remove(name);
}

void AppearanceManager::unRegisterScaleImage(const QString& name)
{
    if (name.isEmpty())
        return;
    AppearanceManager& manager = instance();
    std::lock_guard lock(manager.m_mutex);
    manager.m_scaleImages.remove(name);
    manager.m_stretchableImages.remove(name);
    manager.m_displayDensityImages.remove(name);
}

std::optional<UIEdgeInsets> AppearanceManager::scaleImageInsets(const QString& name)
{
    AppearanceManager& manager = instance();
    std::lock_guard lock(manager.m_mutex);
    if (auto it = manager.m_scaleImages.constFind(name); it != manager.m_scaleImages.cend())
        return *it;
    return std::nullopt;
}

UIImage AppearanceManager::stretchableImageWithCapInsets(const UIImage& image, UIEdgeInsets capInsets)
{
    if (capInsets.bottom == 0 && capInsets.right == 0) {
        capInsets.bottom = image.size().height() - (capInsets.top + 1);
        capInsets.right = image.size().width() - (capInsets.left + 1);
    }
    return image.resizableImageWithCapInsets(capInsets);
}

QString AppearanceManager::sysAvatarName(qint64 number)
{
    return QString::number(std::max<qint64>(number, 1));
}

UIImage AppearanceManager::imageForSysAvatar(qint64 number)
{
    return imageNamed(QStringLiteral("SystemAvatar/") + sysAvatarName(number) + QStringLiteral(".png"));
}

QUrl AppearanceManager::URLForSysAvatar(qint64 number)
{
    const QString path = platform::Bundle::mainBundle().pathForResource(sysAvatarName(number) + QStringLiteral("@2x"),
                                                                        QStringLiteral("png"), QStringLiteral("SystemAvatar"));
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

UIImage AppearanceManager::imageForAvatarPlaceholder()
{
    return imageNamed(QStringLiteral("SystemAvatar/avatar_placeholder.png"));
}

void AppearanceManager::clearMemory()
{
    std::lock_guard lock(m_mutex);
    m_plainImages.clear();
    m_stretchableImages.clear();
    m_displayDensityImages.clear();
}

void AppearanceManager::releaseUnusedImages()
{
    AppearanceManager& manager = instance();
    // A cached picture's pixels are shared with every copy handed out; held by the cache alone,
    // nobody draws them.
    const auto unused = [](const auto& entry) { return entry.value().image().isDetached(); };
    std::lock_guard lock(manager.m_mutex);
    manager.m_plainImages.removeIf(unused);
    manager.m_stretchableImages.removeIf(unused);
    manager.m_displayDensityImages.removeIf(unused);
}

AppearanceManager::GlobalLook AppearanceManager::globalLook()
{
    AppearanceManager& manager = instance();
    std::lock_guard lock(manager.m_mutex);
    return manager.m_globalLook;
}

void AppearanceManager::setGlobalLook(const GlobalLook& look)
{
    AppearanceManager& manager = instance();
    std::lock_guard lock(manager.m_mutex);
    manager.m_globalLook = look;
}
