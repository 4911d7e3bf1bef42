#pragma once

#include <QString>

#include <optional>

// Paths of retina ("@2x") images among the application's resources, and a file-size test.
// Stateless; any thread.

// Whether the last path component contains "@2x" (letter case ignored).
bool isRetinaFilePath(const QString& path);
// "<name>[@2x].<extension>" in the resource folder, with the first "@2x" of the name removed
// first; nothing when the name or the extension is empty.
std::optional<QString> imageFilePathByFileName(const QString& name, const QString& extension, bool isRetina);
// The same with the extension split off the file name; nothing for an empty name.
std::optional<QString> imageFilePathByName(const QString& fileName, bool isRetina);
// Whether the resources hold the "@2x" variant of the image and not the plain one.
bool isRetinaImageFileOnly(const QString& fileName);
// Whether a file larger than 10 bytes exists at the path.
bool isFileExistInPath(const QString& path);
