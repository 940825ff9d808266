// Program entry: the application object, the one window, the event loop.
#include <QApplication>

#include "ui/Appearance.h"
#include "ui/Farbe1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvanet Tintalo"));
    SetUpAppearance(app);
    TForm1 form;
    form.show();
    return QApplication::exec();
}
