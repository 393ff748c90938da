#pragma once
// The one place where the core's types meet Qt's: UTF-16 texts, paths and
// pictures.
#include "render/picture.h"

#include <QImage>
#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace plenquor {

inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16String(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

// Paths are kept in the bytes the file system uses (UTF-8 here).
inline std::filesystem::path ToPath(const QString& text) { return std::filesystem::path(text.toStdString()); }

inline QString PathToQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

inline QString Utf8ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A copy of the picture that Qt can draw.
inline QImage ToQImage(const TRgbImage& picture) {
    if (picture.empty()) return {};
    return QImage(picture.pixels.data(), picture.width, picture.height, static_cast<qsizetype>(picture.stride()),
                  QImage::Format_RGB888)
        .copy();
}

inline QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

inline TColor ToTColor(const QColor& color) {
    return TColor(color.red()) | TColor(color.green()) << 8 | TColor(color.blue()) << 16;
}

} // namespace plenquor
