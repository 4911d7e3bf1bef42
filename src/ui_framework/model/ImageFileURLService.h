#pragma once

#include <QString>

#include <memory>

// Builds the download URL of a picture of the unified image service from its file id. The
// application shell registers its image client at start; until then (and in tests without it)
// the default builds the URL from the configuration's image-service base URL.
class ImageFileURLService {
public:
    virtual ~ImageFileURLService() = default;

    // The registered service, else the configuration-based default.
    static ImageFileURLService& instance();
    // Registers the service that instance() answers from now on; none goes back to the default.
    static void registerInstance(std::shared_ptr<ImageFileURLService> service);

    // "<base URL>/show/file/fid/<file id>": the full-size picture. The id is put in unchanged.
    virtual QString originalImageFullURLWithFileId(const QString& fileId) const;

    // A configured base URL with "https://" in front when it names no scheme: the image
    // service's requests carry the session, so they go over TLS unless a deployment explicitly
    // configures "http://".
    static QString baseURLWithScheme(const QString& configured);

protected:
    // The image service's base URL; the default reads "file_system_url" of the middleware
    // section, with "https://" in front when it names no scheme.
    virtual QString baseURL() const;
};
