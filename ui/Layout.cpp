#include "ui/Layout.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionFocusRect>
#include <QValidator>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "form/Keyboard.h"
#include "ui/Accessibility.h"
#include "ui/Keyboard.h"
#include "ui/TColorBox.h"
#include "ui/TJvZoom.h"

namespace {

QString Numbered(const char* prefix, int n) {
    return QString::fromLatin1(prefix) + QString::number(n);
}

QRect ToQRect(const form::Rect& r) {
    return {r.left, r.top, r.width, r.height};
}

TShape::Pen ToPen(form::Pen pen) {
    switch (pen) {
        case form::Pen::Solid:
            return TShape::Pen::Solid;
        case form::Pen::InsideFrame:
            return TShape::Pen::InsideFrame;
        case form::Pen::None:
            return TShape::Pen::None;
    }
    return TShape::Pen::Solid;
}

Qt::CursorShape ToCursor(form::Cursor cursor) {
    switch (cursor) {
        case form::Cursor::Arrow:
            return Qt::ArrowCursor;
        case form::Cursor::Hand:
            return Qt::PointingHandCursor;
        case form::Cursor::Cross:
            return Qt::CrossCursor;
    }
    return Qt::ArrowCursor;
}

ButtonPicture ToButtonPicture(form::Picture picture) {
    switch (picture) {
        case form::Picture::Copy:
            return ButtonPicture::Copy;
        case form::Picture::CopyAndClose:
            return ButtonPicture::CopyAndClose;
        case form::Picture::ColorDialog:
            return ButtonPicture::ColorDialog;
        case form::Picture::Save:
            return ButtonPicture::Save;
    }
    return ButtonPicture::Copy;
}

}  // namespace

void PaintFocusFrame(QWidget& control, const QRect& rect) {
    QStyleOptionFocusRect focus;
    focus.initFrom(&control);
    focus.rect = rect;
    QPainter painter(&control);
    control.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &control);
}

namespace {

// A scroll bar that is a tab stop and steps with the keys of the desktop the window was made
// for: Left and Up a small step down, Right and Down a small step up, Page Up and Page Down a
// large step, Home and End to the ends. The focused bar shows a focus frame round its thumb.
class KeyScrollBar : public QScrollBar {
public:
    explicit KeyScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const std::pair<int, SliderAction> keys[] = {
            {Qt::Key_Left, SliderSingleStepSub},  {Qt::Key_Up, SliderSingleStepSub},
            {Qt::Key_Right, SliderSingleStepAdd}, {Qt::Key_Down, SliderSingleStepAdd},
            {Qt::Key_PageUp, SliderPageStepSub},  {Qt::Key_PageDown, SliderPageStepAdd},
            {Qt::Key_Home, SliderToMinimum},      {Qt::Key_End, SliderToMaximum},
        };
        if (event->modifiers() & ~Qt::KeypadModifier) {
            event->ignore();
            return;
        }
        for (const auto& [key, action] : keys) {
            if (event->key() == key) {
                triggerAction(action);
                event->accept();
                return;
            }
        }
        event->ignore();
    }

    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QStyleOptionSlider bar;
        initStyleOption(&bar);
        PaintFocusFrame(*this, style()
                                   ->subControlRect(QStyle::CC_ScrollBar, &bar,
                                                    QStyle::SC_ScrollBarSlider, this)
                                   .adjusted(2, 2, -2, -2));
    }
};

// The web button: a picture that is a tab stop. Space or Enter presses it and a ring marks its
// focus, as for every picture button (ui::Keyboard).
class WebButtonImage : public TImage {
public:
    explicit WebButtonImage(QWidget* parent) : TImage(parent) {
        setFocusPolicy(Qt::TabFocus);
        setDrawing(WebButtonDrawing());
    }
};

// Paints an edit's selection only while the edit has the focus, as the desktop the window was
// made for does: the cascade selects the HTML code, which must not look selected while another
// control is being used. The selection itself is kept and shows again with the focus.
class SelectionWithFocusOnly : public QObject {
public:
    explicit SelectionWithFocusOnly(QLineEdit* edit) : QObject(edit), shown_(edit->palette()) {
        hidden_ = shown_;
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            hidden_.setColor(group, QPalette::Highlight, shown_.color(group, QPalette::Base));
            hidden_.setColor(group, QPalette::HighlightedText, shown_.color(group, QPalette::Text));
        }
        edit->setPalette(edit->hasFocus() ? shown_ : hidden_);
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Null while the edit is being destroyed: its base class then takes the focus away.
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit == nullptr)
            return false;
        if (event->type() == QEvent::FocusIn) {
            edit->setPalette(shown_);
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // A context menu of the edit works on the selection: it stays visible meanwhile.
            edit->setPalette(hidden_);
        }
        return false;
    }

private:
    QPalette shown_;
    QPalette hidden_;
};

// Takes digits only. A plain check: a regular expression would load the PCRE library, more than
// half a megabyte of the program's memory, for one character class.
class DigitsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        const bool digits = std::all_of(input.cbegin(), input.cend(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
        return digits ? Acceptable : Invalid;
    }
};

// An edit for a channel value: up to three digits, typed in insert mode. A click that brings
// the focus puts the caret after the digits, Tab selects them (so typing replaces them);
// further clicks place the caret where they land.
class ChannelEdit : public QLineEdit {
public:
    explicit ChannelEdit(QWidget* parent) : QLineEdit(parent) {
        setMaxLength(3);
        setValidator(new DigitsValidator(this));
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        caretToEnd_ = event->reason() == Qt::MouseFocusReason;
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
        if (std::exchange(caretToEnd_, false) && !hasSelectedText())
            end(false);
    }

private:
    bool caretToEnd_ = false;
};

QFrame* MakeFrame(QWidget* parent, QFrame::Shadow shadow) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | shadow);
    frame->setLineWidth(1);
    return frame;
}

QWidget* MakeControl(const ControlRow& row, QWidget* parent, const core::SystemColors& sys) {
    switch (row.kind) {
        case Kind::RaisedFrame:
            return MakeFrame(parent, QFrame::Raised);
        case Kind::LoweredFrame: {
            QFrame* frame = MakeFrame(parent, QFrame::Sunken);
            // Without a hint the frame is only a picture: clicks reach the swatch below.
            if (row.hint.empty())
                frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            return frame;
        }
        case Kind::Title: {
            auto* image = new TImage(parent);
            image->setDrawing(TitleDrawing(QtText(row.text)));
            return image;
        }
        case Kind::Label: {
            auto* label = new QLabel(QtText(row.text), parent);
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            return label;
        }
        case Kind::Shape: {
            auto* shape = new TShape(parent);
            shape->setSystemColors(sys);
            shape->setPen(ToPen(row.pen));
            if (row.color != core::clDefault)
                shape->setBrushColor(row.color);
            return shape;
        }
        case Kind::ScrollBar: {
            auto* bar = new KeyScrollBar(parent);
            bar->setRange(row.minimum, row.maximum);
            bar->setValue(row.value);
            bar->setSingleStep(1);
            bar->setPageStep(row.largeStep);
            return bar;
        }
        case Kind::ChannelEdit: {
            auto* edit = new ChannelEdit(parent);
            edit->setText(QtText(row.text));
            return edit;
        }
        case Kind::Edit:
        case Kind::ReadOnlyEdit: {
            auto* edit = new QLineEdit(QtText(row.text), parent);
            edit->setReadOnly(row.kind == Kind::ReadOnlyEdit);
            if (row.color != core::clDefault) {
                QPalette pal = edit->palette();
                pal.setColor(QPalette::Base, ToQColor(row.color, sys));
                edit->setPalette(pal);
            }
            return edit;
        }
        case Kind::ComboBox: {
            auto* box = new QComboBox(parent);
            for (const std::string_view item : form::Items(row))
                box->addItem(QtText(item));
            box->setCurrentIndex(row.value);
            return box;
        }
        case Kind::ColorBox: {
            auto* box = new TColorBox(parent);
            box->setSystemColors(sys);
            return box;
        }
        case Kind::Button: {
            auto* button =
                new QPushButton(ButtonIcon(ToButtonPicture(row.picture)), QtText(row.text), parent);
            button->setIconSize(QSize(16, 16));
            return button;
        }
        case Kind::Pages: {
            auto* pages = new QStackedWidget(parent);
            pages->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            pages->setLineWidth(1);
            pages->setFocusPolicy(Qt::NoFocus);
            return pages;
        }
        case Kind::Page: {
            auto* page = new QWidget;
            page->setWindowTitle(QtText(row.text));
            auto* pages = qobject_cast<QStackedWidget*>(parent);
            pages->addWidget(page);
            // Hidden pages get their place now, not only when first shown.
            page->setGeometry(pages->contentsRect());
            return page;
        }
        case Kind::Zoom:
            return new TJvZoom(parent);
        case Kind::WebButton:
            return new WebButtonImage(parent);
    }
    return nullptr;
}

// Chains the controls that take the keyboard focus in the table's reading order; `controls`
// holds the control of each row.
void ChainInReadingOrder(std::span<const ControlRow> rows, const std::vector<QWidget*>& controls) {
    const auto widget = [rows, &controls](const ControlRow& row) {
        return controls[static_cast<std::size_t>(&row - rows.data())];
    };
    const std::vector<const ControlRow*> order =
        form::ReadingOrder(rows, [&widget](const ControlRow& row) {
            const QWidget* w = widget(row);
            return w && (w->focusPolicy() & Qt::TabFocus);
        });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(widget(*order[i - 1]), widget(*order[i]));
}

// The accessible role of our own controls; Qt knows its own.
std::optional<QAccessible::Role> OwnRole(const ControlRow& row) {
    switch (row.kind) {
        case Kind::Title:
            return QAccessible::StaticText;
        case Kind::WebButton:
            return QAccessible::Button;
        case Kind::Shape:
            // A swatch with the hand cursor (the preview) is clicked to take its colour; one
            // with keys of its own offers a colour as a colour chooser does.
            if (row.cursor == form::Cursor::Hand)
                return QAccessible::Button;
            return form::KeyedActions(row).empty() ? QAccessible::Graphic
                                                   : QAccessible::ColorChooser;
        case Kind::Zoom:
            return QAccessible::Graphic;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::vector<QWidget*> BuildControls(QWidget& form, std::span<const ControlRow> rows,
                                    const core::SystemColors& sys) {
    ui::InstallAccessibility();
    std::vector<QWidget*> controls;
    controls.reserve(rows.size());
    const ControlRow* parentRow = nullptr;  // of the row before: rows of a parent follow it
    for (const ControlRow& row : rows) {
        // A parent comes before its children in the table.
        if (row.parent.empty())
            parentRow = nullptr;
        else if (!parentRow || parentRow->name != row.parent)
            parentRow = form::FindRow(rows.first(controls.size()), row.parent);
        QWidget* parent = parentRow ? controls.at(std::size_t(parentRow - rows.data())) : &form;
        QWidget* control = MakeControl(row, parent, sys);
        controls.push_back(control);
        control->setObjectName(QtText(row.name));
        if (row.kind != Kind::Page)
            control->setGeometry(ToQRect(row.geometry));
        if (!row.visible)
            control->hide();
        if (!row.hint.empty())
            control->setToolTip(QtText(row.hint));
        control->setAccessibleName(QtText(form::AccessibleName(row)));
        const std::optional<QAccessible::Role> role = OwnRole(row);
        if (auto* traits = role ? dynamic_cast<ui::AccessibleTraits*>(control) : nullptr) {
            traits->role = *role;
            traits->grouped = !row.group.empty();
            traits->row = &row;
        }
        // Swatches of a group and the picture buttons are tab stops too; the keyboard handling
        // then leaves one stop per group.
        if (!row.group.empty())
            control->setFocusPolicy(Qt::TabFocus);
        if (role == QAccessible::Button)
            control->setFocusPolicy(Qt::TabFocus);
        if (row.cursor != form::Cursor::Arrow)
            control->setCursor(ToCursor(row.cursor));
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            new SelectionWithFocusOnly(edit);
        // Only the swatch drop targets take drops (Qt's edits would take dropped text).
        control->setAcceptDrops(TakesDrops(row.drag));
        if (auto* shape = row.drag != Drag::None ? qobject_cast<TShape*>(control) : nullptr)
            shape->setDragSource(StartsDrags(row.drag));
    }
    ChainInReadingOrder(rows, controls);
    return controls;
}

namespace {

// The window's named objects, found in one pass over all its children (not one search of
// them per control).
class NamedObjects {
public:
    explicit NamedObjects(const QWidget& form) {
        const QList<QObject*> all = form.findChildren<QObject*>();
        byName_.reserve(all.size());
        for (QObject* object : all) {
            if (!object->objectName().isEmpty() && !byName_.contains(object->objectName()))
                byName_.insert(object->objectName(), object);
        }
    }

    template <class T>
    void need(T*& control, const QString& name) const {
        control = qobject_cast<T*>(byName_.value(name));
        if (!control) {
            throw std::logic_error("the main window has no control " + name.toStdString() +
                                   " of kind " + T::staticMetaObject.className());
        }
    }

    template <class T, std::size_t N>
    void needNumbered(std::array<T*, N>& controls, const char* prefix, int first) const {
        for (std::size_t i = 0; i < N; ++i)
            need(controls[i], Numbered(prefix, first + static_cast<int>(i)));
    }

private:
    QHash<QString, QObject*> byName_;
};

}  // namespace

MainWindowControls FindMainWindowControls(const QWidget& form) {
    MainWindowControls c;
    const NamedObjects named(form);
    const auto need = [&named](auto*& control, const char* name) {
        named.need(control, QString::fromLatin1(name));
    };
    need(c.AnzeigeFarbe, "AnzeigeFarbe");
    need(c.JvZoom1, "JvZoom1");
    need(c.AnzeigeHell, "AnzeigeHell");
    need(c.ScrollBarRot, "ScrollBarRot");
    need(c.ScrollBarGruen, "ScrollBarGruen");
    need(c.ScrollBarBlau, "ScrollBarBlau");
    need(c.ScrollBarHell, "ScrollBarHell");
    need(c.AnzeigeRGBRot, "AnzeigeRGBRot");
    need(c.AnzeigeRGBGruen, "AnzeigeRGBGruen");
    need(c.AnzeigeRGBBlau, "AnzeigeRGBBlau");
    need(c.AnzeigeHTMLVoll, "AnzeigeHTMLVoll");
    need(c.AnzeigeRGBVoll, "AnzeigeRGBVoll");
    need(c.AnzeigeTColor, "AnzeigeTColor");
    need(c.ComboBox1, "ComboBox1");
    need(c.Zwischenablage, "Zwischenablage");
    need(c.ZwischenablageEnde, "ZwischenablageEnde");
    need(c.ColorBox1, "ColorBox1");
    need(c.OeffnenWindowsDialog, "OeffnenWindowsDialog");
    need(c.PalAuswahl, "PalAuswahl");
    need(c.Farbpaletten, "Farbpaletten");
    need(c.Button1, "Button1");
    need(c.Shape3, "Shape3");
    need(c.Shape4, "Shape4");
    need(c.Shape5, "Shape5");
    need(c.Shape6, "Shape6");
    need(c.Shape22, "Shape22");
    need(c.Shape23, "Shape23");
    need(c.FarbeGradient, "FarbeGradient");
    need(c.AuswahlMischung, "AuswahlMischung");
    need(c.WebButton, "WebButton");
    named.needNumbered(c.strip, "Shape", 7);
    named.needNumbered(c.contrastShapes, "AnzeigeFarbePal", 1);
    named.needNumbered(c.contrastEdits, "FarbePal", 1);
    named.needNumbered(c.swatches, "CFarbe", 1);
    return c;
}

EditEvents::EditEvents(QLineEdit* edit) : QObject(edit) {
    edit->installEventFilter(this);
}

EditEvents* EditEvents::Of(QLineEdit* edit) {
    auto* events = edit->findChild<EditEvents*>(QString(), Qt::FindDirectChildrenOnly);
    return events ? events : new EditEvents(edit);
}

bool EditEvents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Leaving the edit for another control; not switching windows or opening a popup.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit left();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        emit clicked(static_cast<QLineEdit*>(watched));
    }
    return false;
}
