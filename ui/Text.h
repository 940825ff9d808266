// Texts between Qt and the window's behaviour, which keeps them as UTF-8 in std::string.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// A UTF-8 text (of the control table or the behaviour) as a QString.
inline QString QtText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Made here rather than by QString::toStdString, whose std::string is built by the C++
// library's own copy of the string code, pages the window otherwise never needs at start.
inline std::string Utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
