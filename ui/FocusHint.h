// The hint of the focused control for the keyboard: Shift+F1 (or F1, which has no other use in
// the window) shows it at the control, where it stays while the control keeps the focus,
// following the hint's changes (a contrast ratio follows the colours). The mouse's tooltips
// are unchanged.
#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

namespace ui {

class FocusHint : public QObject {
public:
    // Answers the keys in `window`, whose child it becomes.
    explicit FocusHint(QWidget& window);

    // The hint shown; null until one was shown first.
    const QLabel* shown() const { return label_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show();
    void hide();
    void place();

    QWidget& window_;
    QLabel* label_ = nullptr;    // made at the first hint
    QPointer<QWidget> control_;  // whose hint is shown
};

}  // namespace ui
