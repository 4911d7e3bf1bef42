#include "StderrCapture.h"

#include <unistd.h>

StderrCapture::StderrCapture()
{
    std::fflush(stderr);
    m_file = std::tmpfile();
    m_savedFd = ::dup(STDERR_FILENO);
    ::dup2(fileno(m_file), STDERR_FILENO);
}

StderrCapture::~StderrCapture()
{
    std::fflush(stderr);
    ::dup2(m_savedFd, STDERR_FILENO);
    ::close(m_savedFd);
    std::fclose(m_file);
}

QString StderrCapture::text() const
{
    std::fflush(stderr);
    const long size = std::ftell(m_file);
    QByteArray bytes(size, '\0');
    std::rewind(m_file);
    const size_t read = std::fread(bytes.data(), 1, static_cast<size_t>(size), m_file);
    bytes.truncate(static_cast<qsizetype>(read));
    std::fseek(m_file, 0, SEEK_END);
    return QString::fromUtf8(bytes);
}

QStringList StderrCapture::lines() const
{
    return text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
