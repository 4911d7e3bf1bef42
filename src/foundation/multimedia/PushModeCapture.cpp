#include "foundation/multimedia/PushModeCapture.h"

#include <QIODevice>

#include <utility>

namespace media_backend {

PushModeCapture::PushModeCapture(QIODevice* input, std::function<void(const QByteArray&)> bytes)
    : m_input(input), m_bytes(std::move(bytes))
{
    m_readyRead = QObject::connect(input, &QIODevice::readyRead, input, [this] { readAll(); });
}

PushModeCapture::~PushModeCapture()
{
    QObject::disconnect(m_readyRead);
}

void PushModeCapture::readAll()
{
    if (!m_input)
        return;
    const QByteArray read = m_input->readAll();
    if (read.isEmpty())
        return;
    // A copy: the receiver may destroy this capture while it runs.
    const auto bytes = m_bytes;
    bytes(read);
}

} // namespace media_backend
