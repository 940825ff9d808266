#include "platform/XcbScreen.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <bit>
#include <cstdlib>

namespace platform {

namespace {

// Frees an xcb reply or error when it goes out of scope.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using XcbPtr = std::unique_ptr<T, FreeDeleter>;

xcb_screen_t* ScreenOf(xcb_connection_t* connection, int number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    xcb_screen_t* first = it.rem ? it.data : nullptr;
    for (int i = 0; it.rem; ++i, xcb_screen_next(&it)) {
        if (i == number)
            return it.data;
    }
    return first;
}

const xcb_visualtype_t* VisualOf(const xcb_screen_t* screen) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
             xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen->root_visual)
                return visuals.data;
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<XcbScreen> XcbScreen::FromApplication() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    // Qt connects to the screen that DISPLAY names. The reads go through a connection of
    // their own: on Qt's connection Qt's event thread reads every reply and then wakes the
    // main thread waiting for it, two wake-ups per read instead of one.
    int screen = 0;
    xcb_connection_t* own = xcb_connect(nullptr, &screen);
    std::unique_ptr<XcbScreen> result;
    if (xcb_connection_has_error(own)) {
        xcb_disconnect(own);
        char* host = nullptr;
        int display = 0;
        if (!xcb_parse_display(nullptr, &host, &display, &screen))
            screen = 0;
        std::free(host);
        result = std::make_unique<XcbScreen>(x11->connection(), screen);
    } else {
        result = std::make_unique<XcbScreen>(own, screen);
        result->own_ = own;
    }
    QCoreApplication::instance()->installNativeEventFilter(result.get());
    return result;
}

XcbScreen::~XcbScreen() {
    if (own_)
        xcb_disconnect(own_);
}

XcbScreen::XcbScreen(xcb_connection_t* connection, int screenNumber) : connection_(connection) {
    if (!connection_ || xcb_connection_has_error(connection_))
        return;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const xcb_screen_t* screen = ScreenOf(connection_, screenNumber);
    const xcb_visualtype_t* visual = screen ? VisualOf(screen) : nullptr;
    if (!visual || (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR &&
                    visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR)) {
        return;
    }
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats)) {
        if (formats.data->depth == screen->root_depth) {
            bitsPerPixel_ = formats.data->bits_per_pixel;
            scanlinePad_ = formats.data->scanline_pad;
        }
    }
    const auto channel = [](std::uint32_t mask) {
        return Channel{std::countr_zero(mask), std::popcount(mask)};
    };
    red_ = channel(visual->red_mask);
    green_ = channel(visual->green_mask);
    blue_ = channel(visual->blue_mask);
    root_ = screen->root;
    bigEndian_ = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    static constexpr char kInput[] = "XInputExtension";
    XcbPtr<xcb_query_extension_reply_t> input(xcb_query_extension_reply(
        connection_, xcb_query_extension(connection_, sizeof kInput - 1, kInput), nullptr));
    if (input && input->present)
        inputOpcode_ = input->major_opcode;
    usable_ = (bitsPerPixel_ == 16 || bitsPerPixel_ == 24 || bitsPerPixel_ == 32) &&
              red_.bits > 0 && green_.bits > 0 && blue_.bits > 0 && scanlinePad_ > 0;
}

bool XcbScreen::CanRead() const {
    return usable_ && !xcb_connection_has_error(connection_) &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QPoint XcbScreen::CursorPos() {
    if (!usable_)
        return lastCursor_;
    XcbPtr<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    // On another X screen of the same server the coordinates mean nothing here.
    if (reply && reply->same_screen)
        lastCursor_ = QPoint(reply->root_x, reply->root_y);
    return lastCursor_;
}

QPoint XcbScreen::ToDevice(QPointF logical) const {
    const QPoint computed = LogicalToDevice(logical);
    if (!eventPointer_)
        return computed;
    const int slack = static_cast<int>(std::ceil(DevicePixelRatioAt(computed)));
    const QPoint difference = *eventPointer_ - computed;
    if (std::abs(difference.x()) <= slack && std::abs(difference.y()) <= slack) {
        return *eventPointer_;
    }
    return computed;
}

bool XcbScreen::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !usable_)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto* bytes = static_cast<const std::uint8_t*>(message);
    const auto read32 = [bytes](int offset) {
        std::uint32_t value;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    };
    switch (event->response_type & 0x7F) {
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
        case XCB_MOTION_NOTIFY: {
            const auto* motion = static_cast<const xcb_motion_notify_event_t*>(message);
            if (motion->root == root_ && motion->same_screen) {
                eventPointer_ = QPoint(motion->root_x, motion->root_y);
            }
            break;
        }
        case XCB_GE_GENERIC: {
            // XInput 2 device events (ButtonPress 4, ButtonRelease 5, Motion 6): root window
            // at byte 20; after xcb's full_sequence at 32 the root position at 36 and 40,
            // 16.16 fixed point.
            const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
            if (generic->extension != inputOpcode_)
                break;
            const std::uint16_t type = generic->event_type;
            if (type < 4 || type > 6 || read32(20) != root_)
                break;
            const auto toPixel = [](std::uint32_t fixed) {
                return static_cast<int>(std::floor(static_cast<std::int32_t>(fixed) / 65536.0));
            };
            eventPointer_ = QPoint(toPixel(read32(36)), toPixel(read32(40)));
            break;
        }
        default:
            break;
    }
    return false;
}

std::optional<core::TColor> XcbScreen::PixelAt(QPoint p) {
    QImage pixel;
    if (!ReadRect(QRect(p, QSize(1, 1)), pixel))
        return std::nullopt;
    const QRgb rgb = pixel.pixel(0, 0);
    return core::RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

ScreenArea XcbScreen::Area(QPoint centre, QSize size) {
    const QRect rect = PlaceArea(centre, size, MonitorAt(centre));
    ScreenArea area;
    if (rect.isEmpty() || !ReadRect(rect, area.image))
        return {};
    area.cursor = centre - rect.topLeft();
    return area;
}

bool XcbScreen::ReadRect(QRect rect, QImage& into) {
    if (!usable_ || rect.isEmpty() || rect.left() < -32768 || rect.top() < -32768 ||
        rect.right() > 32767 || rect.bottom() > 32767) {
        return false;
    }
    xcb_generic_error_t* rawError = nullptr;
    XcbPtr<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                      static_cast<std::int16_t>(rect.left()), static_cast<std::int16_t>(rect.top()),
                      static_cast<std::uint16_t>(rect.width()),
                      static_cast<std::uint16_t>(rect.height()), ~0u),
        &rawError));
    XcbPtr<xcb_generic_error_t> error(rawError);  // outside the root window: BadMatch
    if (!reply || error)
        return false;

    const int stride =
        (rect.width() * bitsPerPixel_ + scanlinePad_ - 1) / scanlinePad_ * scanlinePad_ / 8;
    const int length = xcb_get_image_data_length(reply.get());
    if (length < stride * rect.height())
        return false;
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    const int bytesPerPixel = bitsPerPixel_ / 8;

    into = QImage(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        const std::uint8_t* source = data + y * stride;
        auto* line = reinterpret_cast<QRgb*>(into.scanLine(y));
        for (int x = 0; x < rect.width(); ++x)
            line[x] = Decode(source + x * bytesPerPixel);
    }
    return true;
}

QRgb XcbScreen::Decode(const std::uint8_t* pixel) const {
    std::uint32_t value = 0;
    const int bytes = bitsPerPixel_ / 8;
    for (int i = 0; i < bytes; ++i) {
        const int byte = bigEndian_ ? i : bytes - 1 - i;
        value = (value << 8) | pixel[byte];
    }
    const auto extract = [value](Channel c) {
        const std::uint32_t raw = (value >> c.shift) & ((1u << c.bits) - 1);
        // Widen to 8 bits so that the channel's maximum becomes 255.
        return static_cast<int>(c.bits >= 8 ? raw >> (c.bits - 8)
                                            : raw * 255 / ((1u << c.bits) - 1));
    };
    return qRgb(extract(red_), extract(green_), extract(blue_));
}

}  // namespace platform
