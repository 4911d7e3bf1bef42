#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryFile>

// Collects what the process writes to stderr while it lives (the older framework's console).
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written so far.
    QString text() const;
    QStringList lines() const;
    bool contains(const QString& text) const { return this->text().contains(text); }

private:
    QTemporaryFile m_file;
    int m_savedFd = -1;
};
