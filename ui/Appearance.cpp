#include "ui/Appearance.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>
#include <mutex>

namespace {

// Qt's German texts (the colour dialog, the standard buttons, the edits' menus), read from
// Qt's translation file when Qt first asks for one of them. At start Qt asks only for the
// layout direction, and German runs left to right: the window starts without the file's pages.
class QtGermanTexts : public QTranslator {
public:
    QtGermanTexts(QString file, QObject* parent) : QTranslator(parent), file_(std::move(file)) {}

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        if (qstrcmp(context, "QGuiApplication") == 0 &&
            qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0) {
            return QStringLiteral("LTR");
        }
        std::call_once(loaded_, [this] { read_ = texts_.load(file_); });
        return read_ ? texts_.translate(context, sourceText, disambiguation, n) : QString();
    }
    bool isEmpty() const override { return false; }

private:
    const QString file_;
    mutable std::once_flag loaded_;
    mutable QTranslator texts_;
    mutable bool read_ = false;
};

}  // namespace

void SetUpAppearance(QApplication& app) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    // The window font is the substitute itself: asked for by the substituted name, Qt would
    // work out the substitute's whole list of fallback fonts at the first text of each script.
    // The face is the same.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);

    // The colour dialog and the standard buttons speak German like the rest of the window.
    const QString file =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    if (QFileInfo(file).isReadable())
        QApplication::installTranslator(new QtGermanTexts(file, &app));
}
