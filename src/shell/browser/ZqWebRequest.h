#pragma once

#include <QString>
#include <QUrl>

// What the browser's page events carry about a navigation: the URL asked for and the URL of the
// top-level document it belongs to (the same URL for a top-level page, the page's for a frame).
struct ZqWebRequest {
    QUrl url;
    QUrl mainDocumentURL;

    static ZqWebRequest topLevel(const QUrl& url) { return {url, url}; }
};

// Why a navigation starts.
enum class ZqWebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// The address the page navigates to once it has loaded; the navigation-bar decorator ends its
// loading bar on it and refuses the navigation.
inline const QString kZqWebViewProgressCompleteURL = QStringLiteral("webviewprogress:///complete");

inline bool isZqWebViewProgressCompleteURL(const QUrl& url)
{
    return url.toString(QUrl::FullyEncoded) == kZqWebViewProgressCompleteURL;
}

// Error domains of the browser's load failures: the web engine's own cases keep the codes the
// rest of the application knows (101 cannot show the URL, 102 load interrupted by a refused
// navigation, 204 handed to a plug-in); a cancelled load is the URL-loading domain's -999; any
// other failure carries the engine's network error code in its own domain.
namespace zq_web_errors {
inline const QString kWebKitDomain = QStringLiteral("WebKitErrorDomain");
inline const QString kURLDomain = QStringLiteral("NSURLErrorDomain");
inline const QString kEngineDomain = QStringLiteral("WebEngineErrorDomain");
inline constexpr qint64 kCannotShowURL = 101;
inline constexpr qint64 kFrameLoadInterrupted = 102;
inline constexpr qint64 kPlugInWillHandleLoad = 204;
inline constexpr qint64 kCancelled = -999;
} // namespace zq_web_errors
