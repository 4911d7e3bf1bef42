// Fuzzes the pictures that arrive as bytes (a peer's picture or GIF, an avatar, a server's
// image) through UIImage and AnimatedImage, which decode them with Qt's image readers. A decoded
// picture has a size, and an animation a duration for every frame.
#include "FuzzSetUp.h"

#include "richtext/AnimatedImage.h"
#include "uikit/UIImage.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Qt decodes a picture of up to 256 MB; AddressSanitizer keeps freed memory aside (256 MB by
// default) before reusing it, so two large pictures in a row would pass the 512 MB the fuzz runs
// allow without anything leaking. A smaller quarantine keeps the limit about what is live.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=32";
}

namespace {

// Pictures become pixmaps and are measured in points, which needs a GUI application.
bool setUp()
{
    fuzz_set_up::silenceLogging();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_pictures";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = setUp();
    Q_UNUSED(ready);
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    {
        const UIImage still = UIImage::imageWithData(input);
        if (!still.isNull() && still.size().isEmpty())
            std::abort();
    }

    const AnimatedImage animation = AnimatedImage::fromData(input);
    if (animation.frames().size() != animation.frameDurations().size())
        std::abort();
    for (const int duration : animation.frameDurations()) {
        if (duration <= 0)
            std::abort();
    }
    if (!animation.isNull() && animation.size().isEmpty())
        std::abort();
    return 0;
}
