#include "platform/XcbScreen.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QScreen>
#include <bit>
#include <cstdlib>
#include <utility>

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
    // main thread waiting for it, two wake-ups per read instead of one. It is opened at the
    // first read, so that the window's first paint does not wait for a second connection.
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &screen))
        screen = 0;
    std::free(host);
    // Qt's screens are the server's RandR outputs, named as the server names them.
    QStringList outputs;
    for (const QScreen* s : QGuiApplication::screens())
        outputs << s->name();
    auto result = std::make_unique<XcbScreen>(x11->connection(), screen, outputs);
    result->ownWanted_ = true;
    QCoreApplication::instance()->installNativeEventFilter(result.get());
    return result;
}

void XcbScreen::OpenOwnConnection() {
    if (!std::exchange(ownWanted_, false))
        return;
    // The same display as Qt's, so the screen number stays the one FromApplication found.
    xcb_connection_t* own = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(own)) {
        xcb_disconnect(own);  // the reads keep to Qt's connection
        return;
    }
    connection_ = own_ = own;
}

XcbScreen::~XcbScreen() {
    DropRequest();
    if (own_)
        xcb_disconnect(own_);
}

bool IsXWayland(bool hasExtension, const QStringList& outputNames, bool waylandSession) {
    if (hasExtension)
        return true;
    bool named = false;
    for (const QString& name : outputNames) {
        if (name.startsWith(QLatin1String("XWAYLAND")))
            return true;
        named = named || !name.isEmpty();
    }
    return !named && waylandSession;
}

XcbScreen::XcbScreen(xcb_connection_t* connection, int screenNumber, const QStringList& outputNames)
    : connection_(connection) {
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
            layout_.bitsPerPixel = formats.data->bits_per_pixel;
            layout_.scanlinePad = formats.data->scanline_pad;
        }
    }
    layout_.redMask = visual->red_mask;
    layout_.greenMask = visual->green_mask;
    layout_.blueMask = visual->blue_mask;
    layout_.bigEndian = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    root_ = screen->root;
    // Both questions asked before either answer is awaited: one round trip.
    static constexpr char kInput[] = "XInputExtension";
    const xcb_query_extension_cookie_t inputCookie =
        xcb_query_extension(connection_, sizeof kInput - 1, kInput);
    // Newer XWayland versions name themselves by an extension; IsXWayland() tells the others.
    static constexpr char kXWayland[] = "XWAYLAND";
    const xcb_query_extension_cookie_t xwaylandCookie =
        xcb_query_extension(connection_, sizeof kXWayland - 1, kXWayland);
    XcbPtr<xcb_query_extension_reply_t> input(
        xcb_query_extension_reply(connection_, inputCookie, nullptr));
    if (input && input->present)
        inputOpcode_ = input->major_opcode;
    XcbPtr<xcb_query_extension_reply_t> xwayland(
        xcb_query_extension_reply(connection_, xwaylandCookie, nullptr));
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    xwayland_ = IsXWayland(xwayland && xwayland->present, outputNames, wayland && *wayland);
    // A layout that decodes a pixel decodes them all.
    const std::uint8_t probe[4] = {};
    usable_ = !DecodeZPixmap(probe, sizeof probe, QSize(1, 1), layout_).isNull();
}

bool XcbScreen::CanRead() const {
    return usable_ && !xwayland_ && !xcb_connection_has_error(connection_);
}

QPoint XcbScreen::CursorPos() {
    if (!usable_)
        return lastCursor_;
    OpenOwnConnection();
    XcbPtr<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    // On another X screen of the same server the coordinates mean nothing here.
    if (reply && reply->same_screen)
        lastCursor_ = QPoint(reply->root_x, reply->root_y);
    return lastCursor_;
}

void XcbScreen::SetCursorPos(QPoint p) {
    if (!usable_)
        return;
    OpenOwnConnection();
    xcb_warp_pointer(connection_, XCB_WINDOW_NONE, root_, 0, 0, 0, 0,
                     static_cast<std::int16_t>(p.x()), static_cast<std::int16_t>(p.y()));
    xcb_flush(connection_);
    lastCursor_ = p;
}

QPoint XcbScreen::ToDevice(QPointF logical, const QScreen* windowScreen) const {
    // The X server's position of the latest pointer event is the pixel itself when Qt's
    // mapping of it gives `logical`, that is when it is the position of this very event.
    if (eventPointer_) {
        const QPointF mapped = DeviceToLogical(*eventPointer_, windowScreen);
        if (std::abs(mapped.x() - logical.x()) < 1 && std::abs(mapped.y() - logical.y()) < 1)
            return *eventPointer_;
    }
    return LogicalToDevice(logical, windowScreen);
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

QRect XcbScreen::RootRect() const {
    XcbPtr<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, root_), nullptr));
    return reply ? QRect(0, 0, reply->width, reply->height) : QRect();
}

QRect XcbScreen::AreaRect(QPoint centre, QSize size) const {
    // Off every monitor (in a corner of a desktop of unequal monitors) the root window still
    // has pixels: the area stays inside it there.
    QRect bounds = MonitorAt(centre);
    if (!bounds.contains(centre) && usable_)
        bounds = RootRect();
    return PlaceArea(centre, size, bounds);
}

ScreenArea XcbScreen::Area(QPoint centre, QSize size) {
    RequestArea(centre, size);
    return TakeArea();
}

void XcbScreen::RequestArea(QPoint centre, QSize size) {
    DropRequest();
    OpenOwnConnection();
    areaRequest_ = SendImageRequest(AreaRect(centre, size));
    areaRequest_.centre = centre;
    // Sent now, so that the X server answers while the program sleeps.
    if (areaRequest_.sequence)
        xcb_flush(connection_);
}

ScreenArea XcbScreen::TakeArea() {
    const ImageRequest request = std::exchange(areaRequest_, ImageRequest{});
    ScreenArea area;
    if (!ReceiveImage(request, area.image))
        return {};
    area.cursor = request.centre - request.rect.topLeft();
    return area;
}

void XcbScreen::DropRequest() {
    if (areaRequest_.sequence)
        xcb_discard_reply(connection_, areaRequest_.sequence);
    areaRequest_ = {};
}

XcbScreen::ImageRequest XcbScreen::SendImageRequest(QRect rect) {
    if (!usable_ || rect.isEmpty() || rect.left() < -32768 || rect.top() < -32768 ||
        rect.right() > 32767 || rect.bottom() > 32767) {
        return {};
    }
    const xcb_get_image_cookie_t cookie = xcb_get_image(
        connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(rect.left()),
        static_cast<std::int16_t>(rect.top()), static_cast<std::uint16_t>(rect.width()),
        static_cast<std::uint16_t>(rect.height()), ~0u);
    return {cookie.sequence, rect, {}};
}

bool XcbScreen::ReceiveImage(const ImageRequest& request, QImage& into) {
    if (!request.sequence)
        return false;
    xcb_generic_error_t* rawError = nullptr;
    XcbPtr<xcb_get_image_reply_t> reply(
        xcb_get_image_reply(connection_, xcb_get_image_cookie_t{request.sequence}, &rawError));
    XcbPtr<xcb_generic_error_t> error(rawError);  // outside the root window: BadMatch
    if (!reply || error)
        return false;

    into = DecodeZPixmap(xcb_get_image_data(reply.get()), xcb_get_image_data_length(reply.get()),
                         request.rect.size(), layout_);
    return !into.isNull();
}

bool XcbScreen::ReadRect(QRect rect, QImage& into) {
    OpenOwnConnection();
    return ReceiveImage(SendImageRequest(rect), into);
}

namespace {

// Where a channel lies in a pixel value, from its mask.
struct Channel {
    int shift = 0;
    int bits = 0;
    explicit Channel(std::uint32_t mask)
        : shift(std::countr_zero(mask)), bits(std::popcount(mask)) {}
    // The channel of `value`, widened to 8 bits so that its maximum becomes 255.
    int Of(std::uint32_t value) const {
        const std::uint32_t raw = (value >> shift) & ((1u << bits) - 1);
        return static_cast<int>(bits >= 8 ? raw >> (bits - 8) : raw * 255 / ((1u << bits) - 1));
    }
};

}  // namespace

QImage DecodeZPixmap(const std::uint8_t* data, int length, QSize size, const PixelLayout& layout) {
    const int bits = layout.bitsPerPixel;
    const Channel red(layout.redMask), green(layout.greenMask), blue(layout.blueMask);
    const auto usable = [](const Channel& c) { return c.bits > 0 && c.bits <= 16; };
    if ((bits != 16 && bits != 24 && bits != 32) || layout.scanlinePad <= 0 || !usable(red) ||
        !usable(green) || !usable(blue) || size.isEmpty()) {
        return {};
    }
    const int stride = (size.width() * bits + layout.scanlinePad - 1) / layout.scanlinePad *
                       layout.scanlinePad / 8;
    const int bytesPerPixel = bits / 8;
    if (length < stride * size.height())
        return {};
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const std::uint8_t* row = data + y * stride;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const std::uint8_t* pixel = row + x * bytesPerPixel;
            std::uint32_t value = 0;
            for (int i = 0; i < bytesPerPixel; ++i)
                value = (value << 8) | pixel[layout.bigEndian ? i : bytesPerPixel - 1 - i];
            line[x] = qRgb(red.Of(value), green.Of(value), blue.Of(value));
        }
    }
    return image;
}

}  // namespace platform
