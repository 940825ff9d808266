/*
 * A combo box of named colours that paints its entries itself, as a swatch and a name, both in the
 * closed field and in the list. The two paths meet in PaintEntry() and swatchColor(), which turns
 * an entry's index into the colour to show. The list gets its delegate and font at the first
 * showPopup(), recorded in listReady_; until then other methods leave the list alone. After the
 * base class has opened the list, PlaceList() decides where it goes.
 */
#include "ui/TColorBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "form/Layout.h"
#include "ui/TShape.h"

namespace {

constexpr int kItemHeight = 16;
constexpr int kSwatchWidth = 20;

// Where an entry's name goes: right of its swatch.
QRect NameRect(const QRect& entry) {
    // The swatch covers 2 to 21 from the left edge and the name starts at 26, which leaves a gap
    // of 4 pixels.
    return entry.adjusted(kSwatchWidth + 6, 0, 0, 0);
}

// A framed swatch at the left of `rect`, the name right of it.
void PaintEntry(QPainter& painter, const QRect& rect, const QColor& swatch, const QString& name,
                const QColor& textColor) {
    const QRect box(rect.left() + 2, rect.top() + 2, kSwatchWidth, rect.height() - 4);
    // The black box shows as a frame one pixel wide around the swatch laid over it.
    painter.fillRect(box, Qt::black);
    painter.fillRect(box.adjusted(1, 1, -1, -1), swatch);
    painter.setPen(textColor);
    painter.drawText(NameRect(rect), Qt::AlignVCenter | Qt::AlignLeft, name);
}

class EntryDelegate : public QStyledItemDelegate {
public:
    // The box is the parent and so deletes the delegate. Colours are asked of it at each paint, so
    // a changed none colour needs only a repaint.
    explicit EntryDelegate(TColorBox* box) : QStyledItemDelegate(box), box_(box) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The base width covers the text alone, so the room that NameRect() skips is added.
        return {QStyledItemDelegate::sizeHint(option, index).width() + kSwatchWidth + 6,
                kItemHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        painter->fillRect(option.rect, selected ? pal.highlight() : pal.base());
        PaintEntry(*painter, option.rect, box_->swatchColor(index.row()), index.data().toString(),
                   selected ? pal.highlightedText().color() : pal.text().color());
    }

private:
    TColorBox* box_;
};

QFont EntryFont(const QFont& font) {
    QFont small = font;
    small.setPixelSize(10);
    return small;
}

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent), entryFont_(EntryFont(font())) {
    for (const form::ColorEntry& e : form::kColorBoxEntries)
        addItem(QString::fromUtf8(e.name), e.value);
    setMaxVisibleItems(16);
}

void TColorBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        entryFont_ = EntryFont(font());
        // Before the list is ready the font is only remembered, and showPopup() hands it over.
        // Calling view() here earlier would make Qt create the list.
        if (listReady_)
            view()->window()->setFont(entryFont_);
    }
}

core::TColor TColorBox::colorAt(int index) const {
    // Index -1 means that no entry is selected. Without the test, itemData() would give an invalid
    // QVariant and so a default value instead of clNone.
    return index < 0 ? core::clNone : itemData(index).value<core::TColor>();
}

void TColorBox::setNoneColorColor(core::TColor c) {
    if (c == noneColor_)
        return;
    noneColor_ = c;
    update();
    // The open list is a window of its own, which update() on the box does not repaint.
    if (listReady_ && view()->isVisible())
        view()->viewport()->update();
}

void TColorBox::setSystemColors(const core::SystemColors& sys) {
    // Only the address is kept, so `sys` must outlive the box or be replaced by another call.
    sys_ = &sys;
    update();
}

QColor TColorBox::swatchColor(int index) const {
    const core::TColor c = colorAt(index);
    return ToQColor(c == core::clNone ? noneColor_ : c, *sys_);
}

void TColorBox::showPopup() {
    // Emitted first, so that what a directly connected slot changes in the box still counts for
    // this opening.
    emit dropDown();
    if (!listReady_) {
        // The delegate must be in place before the base class opens the list, because its
        // sizeHint() sets the row height.
        setItemDelegate(new EntryDelegate(this));
        view()->window()->setFont(entryFont_);
        listReady_ = true;
    }
    QComboBox::showPopup();
    // The style opens the list over the box, as wide as its widest entry: it opens below the
    // box instead, exactly as wide as asked.
    QWidget* popup = view()->window();
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    popup->setGeometry(
        PlaceList(box, QSize(droppedWidth_ > 0 ? droppedWidth_ : width(), popup->height()),
                  screen()->availableGeometry()));
}

QRect TColorBox::PlaceList(const QRect& box, QSize list, const QRect& screen) {
    const int below = screen.bottom() - box.bottom();
    const int above = box.top() - screen.top();
    // The list opens upwards only if it doesn't fit below and there is more room above. On a
    // screen of rows 0 to 999 with the box at 900 to 919, 80 rows remain below and 900 above, so a
    // list 260 high goes to 640 to 899.
    const bool up = list.height() > below && above > below;
    // A list too high for both sides is cut to the larger one; the 0 guards against a box lying
    // off the screen.
    const int height = std::min(list.height(), std::max(up ? above : below, 0));
    QRect placed(box.left(), up ? box.top() - height : box.bottom() + 1, list.width(), height);
    if (placed.right() > screen.right())
        placed.moveRight(screen.right());
    // Tested last, so a list wider than the screen keeps its left edge in view.
    if (placed.left() < screen.left())
        placed.moveLeft(screen.left());
    return placed;
}

QRect TColorBox::nameRect() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return NameRect(
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
}

QString TColorBox::shownName() const {
    // Measured in the font and width that paintEvent() uses, so the shortened name fits where it
    // is drawn.
    return QFontMetrics(entryFont_).elidedText(currentText(), Qt::ElideRight, nameRect().width());
}

void TColorBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are emptied so that the style cannot add its own label to the entry painted
    // below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setFont(entryFont_);
    PaintEntry(painter, field, swatchColor(currentIndex()), shownName(),
               palette().buttonText().color());
}
