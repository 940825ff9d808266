/*
 * Keeps each swatch's tooltip equal to its contrast text against the current colour.
 * FollowContrast() leads both colours' change signals to one lambda per swatch, and Renew()
 * rebuilds the text there.
 */
#include "ui/ContrastHints.h"

#include <QAccessible>
#include <QCursor>
#include <QToolTip>

#include "core/Contrast.h"
#include "ui/TShape.h"

namespace ui {

namespace {

void Renew(TShape* swatch, const TShape* current, const core::SystemColors& sys) {
    const QString hint = QString::fromStdString(core::ContrastHint(
        core::ColorToRGB(swatch->brushColor(), sys), core::ColorToRGB(current->brushColor(), sys)));
    // The old text tells further down whether the tooltip on screen is this swatch's.
    const QString old = swatch->toolTip();
    if (hint == old)
        return;
    swatch->setToolTip(hint);
    if (QToolTip::isVisible() && QToolTip::text() == old && swatch->underMouse())
        QToolTip::showText(QCursor::pos(), hint, swatch);
    // Screen readers read the hint as the swatch's description.
    QAccessibleEvent changed(swatch, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace

void FollowContrast(const TShape* current, const std::vector<TShape*>& swatches,
                    const core::SystemColors& sys) {
    for (TShape* swatch : swatches) {
        // `sys` is held by reference and read at each later change. The swatch as context object
        // ends both connections when it is destroyed.
        auto renew = [swatch, current, &sys] { Renew(swatch, current, sys); };
        QObject::connect(swatch, &TShape::brushColorChanged, swatch, renew);
        QObject::connect(current, &TShape::brushColorChanged, swatch, renew);
        renew();
    }
}

}  // namespace ui
