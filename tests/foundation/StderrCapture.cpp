#include "StderrCapture.h"

#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

StderrCapture::StderrCapture()
{
    std::fflush(stderr);
    m_file.open();
    const int appendFd = ::open(QFile::encodeName(m_file.fileName()).constData(), O_WRONLY | O_APPEND);
    m_savedFd = ::dup(STDERR_FILENO);
    ::dup2(appendFd, STDERR_FILENO);
    ::close(appendFd);
}

StderrCapture::~StderrCapture()
{
    std::fflush(stderr);
    ::dup2(m_savedFd, STDERR_FILENO);
    ::close(m_savedFd);
}

QString StderrCapture::text() const
{
    std::fflush(stderr);
    QFile file(m_file.fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList StderrCapture::lines() const
{
    return text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
