// The magnifier of the eyedropper: shows the screen around the cursor, enlarged.
#pragma once

#include <QWidget>

class TJvZoom : public QWidget {
    Q_OBJECT
public:
    explicit TJvZoom(QWidget* parent = nullptr) : QWidget(parent) {}
};
