// The set-up of the targets that read the smiley and string tables: they take them from the
// sources (the fuzz tree builds no resources), and their text elements and frames carry fonts.
#pragma once

#include "FuzzSetUp.h"

#include "platform/Bundle.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace fuzz {

// Once per process; the application lives until the fuzzer exits.
inline void startGuiApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

inline void startWithSourceResources()
{
    fuzz_set_up::silenceLogging();
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_FUZZ_RESOURCES_DIR));
    startGuiApplication();
}

// An input of these targets: one byte that picks what the text is handed to, then the text as
// UTF-8. Nothing for an empty input.
struct SelectedText {
    quint8 selector = 0;
    QByteArray bytes;
    QString text;
};

inline std::optional<SelectedText> selectedText(const uint8_t* data, size_t size)
{
    if (size == 0)
        return std::nullopt;
    QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    QString text = QString::fromUtf8(bytes);
    return SelectedText{data[0], std::move(bytes), std::move(text)};
}

} // namespace fuzz
