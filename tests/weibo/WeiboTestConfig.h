#pragma once

#include <QString>
#include <QVariantMap>

namespace weibo_test {

// Points the process's configuration at the built one with the microblog's host replaced,
// written into `folder` with `settings` as its Settings.plist. The configuration is read once
// per process, so a suite calls this in its set-up. A request time-out in seconds replaces the
// configured one when given. Answers whether it was written.
bool useMicroblogHost(const QString& folder, const QString& host, const QVariantMap& settings = {},
                      int timeoutSeconds = 0);

} // namespace weibo_test
