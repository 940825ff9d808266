// Stand-in for the program in the clipboard end-to-end test: the program's window title
// and size, and at the place of the copy-and-close button a button that copies the
// HTML notation shown at start ("#000000") and closes the window. The program entry
// is set up like the real one, with the clipboard keeper.
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QWidget>

#include "platform/ClipboardKeeper.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::ClipboardKeeper keeper(app);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Korvanet Tintalo 3.0.5"));
    window.setFixedSize(476, 422);
    auto* button = new QPushButton(&window);
    button->setObjectName(QStringLiteral("ZwischenablageEnde"));
    button->setGeometry(191, 257, 25, 21);
    QObject::connect(button, &QPushButton::clicked, &window, [&window] {
        QGuiApplication::clipboard()->setText(QStringLiteral("#000000"));
        window.close();
    });
    window.show();
    return QApplication::exec();
}
