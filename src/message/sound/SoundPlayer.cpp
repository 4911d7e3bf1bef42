#include "message/sound/SoundPlayer.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QHash>
#include <QSoundEffect>
#include <QUrl>

void SoundPlayer::play(const QString& path, std::function<void()> finished)
{
    platform::DispatchQueue::main()->async([path, finished = std::move(finished)] {
        // One effect per file, made on first use and kept, on the main thread that plays them.
        static QHash<QString, QSoundEffect*> effects;
        QSoundEffect*& effect = effects[path];
        if (!effect) {
            effect = new QSoundEffect();
            effect->setSource(QUrl::fromLocalFile(path));
        }
        QObject::disconnect(effect, &QSoundEffect::playingChanged, nullptr, nullptr);
        QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect, finished] {
            if (!effect->isPlaying())
                finished();
        });
        effect->play();
    });
}

void SoundPlayer::vibrate()
{
    LOG_INFO("vibrate");
}
