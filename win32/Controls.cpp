/*
 * Builds a window's controls from a table of rows, paints the rows that have no window of their
 * own, and answers the messages both need. Create turns each row into an entry of controls_, and
 * the other methods find entries there by name or by window handle. Messages of the panels arrive
 * through PanelProc in HandleMessage, which leads to painting, owner drawing and hint texts. Sizes
 * are kept in design pixels and scaled with dpi_ at use, so SetDpi only has to renew fonts and
 * places. ringed_ and hinted_ point into controls_, which therefore must not grow or move after
 * Create.
 */
#include "win32/Controls.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "form/Keyboard.h"
#include "win32/Pictures.h"
#include "win32/Text.h"

namespace win32 {
namespace {

using form::Kind;

constexpr wchar_t kPanelClass[] = L"TintaloPanel";
// Posted at the end of Create: the hints are made once the window has shown. The window's
// front (Front.cpp) numbers its own messages from WM_APP + 1 up.
constexpr UINT kAddTooltips = WM_APP + 100;

// The desktop's own system colours (GetSysColor), for the core's references.
class DesktopColors : public core::SystemColors {
public:
    // An index outside the system colours gives black without asking Windows.
    core::TColor Get(int index) const override {
        return index >= 0 && index < core::kSystemColorCount
                   ? static_cast<core::TColor>(GetSysColor(index))
                   : core::clBlack;
    }
};

// It holds no state: each lookup asks Windows afresh, so a changed colour scheme shows at the next
// paint.
const DesktopColors kDesktop;

// References to system colours are the negative values. The answer also settles who owns a
// background brush: those from GetSysColorBrush belong to the system and must not be deleted.
bool IsSystemColor(core::TColor colour) {
    return colour < 0;
}

// Pages and their frame: containers whose controls' messages go to the window's handler.
LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    // The top-level window's user data must hold its Controls pointer or null. While it is null,
    // the panel falls back on the plain handling below.
    HWND root = GetAncestor(panel, GA_ROOT);
    if (auto* controls = reinterpret_cast<Controls*>(GetWindowLongPtrW(root, GWLP_USERDATA))) {
        LRESULT result = 0;
        if (controls->HandleMessage(panel, message, wParam, lParam, result))
            return result;
    }
    // Controls send their notifications to their parent, here the panel. These are passed straight
    // to the top-level window, past any panel between, so that one handler serves the controls of
    // all pages.
    switch (message) {
        case WM_COMMAND:
        case WM_HSCROLL:
        case WM_NOTIFY:
            return SendMessageW(root, message, wParam, lParam);
        default:
            return DefWindowProcW(panel, message, wParam, lParam);
    }
}

bool RegisterPanelClass(HINSTANCE instance) {
    WNDCLASSEXW panel = {};
    // A second window of the program finds the class in place; registering the same name again
    // would fail.
    if (GetClassInfoExW(instance, kPanelClass, &panel))
        return true;
    panel.cbSize = sizeof panel;
    panel.lpfnWndProc = PanelProc;
    panel.hInstance = instance;
    panel.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    panel.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    panel.lpszClassName = kPanelClass;
    return RegisterClassExW(&panel) != 0;
}

// The window class and styles of a control of `kind`.
struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

// A null class name means that the row gets no window and that Paint draws it on its container.
WindowKind KindOf(const form::ControlRow& row) {
    constexpr DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
    constexpr DWORD edit = child | ES_AUTOHSCROLL;
    // Without SS_NOTIFY a static control lets the mouse through to its parent, and neither clicks
    // nor hints would reach the swatch. SS_OWNERDRAW brings the WM_DRAWITEM that ends in
    // DrawSwatch.
    constexpr DWORD drawn = child | SS_OWNERDRAW | SS_NOTIFY;
    switch (row.kind) {
        case Kind::Shape:
        case Kind::Zoom:
        case Kind::WebButton:
            return {L"STATIC", drawn, 0};
        case Kind::ScrollBar:
            return {L"SCROLLBAR", child | SBS_HORZ, 0};
        case Kind::ChannelEdit:
            return {L"EDIT", edit | ES_NUMBER, WS_EX_CLIENTEDGE};
        case Kind::Edit:
            return {L"EDIT", edit, WS_EX_CLIENTEDGE};
        case Kind::ReadOnlyEdit:
            return {L"EDIT", edit | ES_READONLY, WS_EX_CLIENTEDGE};
        case Kind::ComboBox:
            return {L"COMBOBOX", child | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
        case Kind::ColorBox:
            // CBS_HASSTRINGS makes the owner-drawn box keep the names itself, which leaves the
            // item data free for the colour value. DrawColorBoxEntry reads both back.
            return {L"COMBOBOX",
                    child | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0};
        case Kind::Button:
            return {L"BUTTON", child | BS_PUSHBUTTON, 0};
        case Kind::Pages:
        case Kind::Page:
            // Tab goes on into the controls of the visible page.
            return {kPanelClass, child | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
        case Kind::RaisedFrame:
        case Kind::LoweredFrame:
        case Kind::Title:
        case Kind::Label:
            break;
    }
    return {nullptr, 0, 0};
}

// A one-line panel edge of `width` pixels: light above and left, dark below and right
// (swapped for a sunken panel).
void PaintEdge(HDC dc, RECT r, bool raised, int width) {
    HBRUSH light = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    HBRUSH dark = GetSysColorBrush(COLOR_BTNSHADOW);
    HBRUSH topLeft = raised ? light : dark;
    HBRUSH bottomRight = raised ? dark : light;
    const RECT top = {r.left, r.top, r.right, r.top + width};
    const RECT left = {r.left, r.top, r.left + width, r.bottom};
    const RECT bottom = {r.left, r.bottom - width, r.right, r.bottom};
    const RECT right = {r.right - width, r.top, r.right, r.bottom};
    // Top and left are drawn last, so the two corners where the colours meet take the upper-left
    // colour. The brushes are the system's and are not deleted.
    FillRect(dc, &bottom, bottomRight);
    FillRect(dc, &right, bottomRight);
    FillRect(dc, &top, topLeft);
    FillRect(dc, &left, topLeft);
}

// FrameRect draws a single pixel, so the frame is repeated inwards: width 2 on a 10 x 10 rectangle
// draws it and then the 8 x 8 one inside.
void FrameWith(HDC dc, RECT r, COLORREF colour, int width) {
    HBRUSH brush = CreateSolidBrush(colour);
    for (int i = 0; i < width; ++i) {
        FrameRect(dc, &r, brush);
        InflateRect(&r, -1, -1);
    }
    DeleteObject(brush);
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

}  // namespace

// System references are resolved to the desktop's present colours first; the mask then clears the
// top byte, which is zero in a COLORREF.
COLORREF ToColorRef(core::TColor colour) {
    // A plain colour value is laid out as a COLORREF: 0x00BBGGRR.
    return static_cast<COLORREF>(core::ColorToRGB(colour, kDesktop) & 0xFFFFFF);
}

const core::SystemColors& DesktopSystemColors() {
    return kDesktop;
}

// WM_SETFONT does not hand a font over, so the fonts are freed here. Of the background brushes
// only those made by CreateSolidBrush go. The windows are children of the main window and are
// destroyed with it.
Controls::~Controls() {
    for (HFONT font : {font_, bold_, title_}) {
        if (font)
            DeleteObject(font);
    }
    for (const Control& c : controls_) {
        if (c.background && !IsSystemColor(c.row->color))
            DeleteObject(c.background);
    }
}

// MulDiv rounds to the nearest pixel: 5 becomes 6 at 120 DPI and 8 at 144.
int Controls::Scale(int pixels) const {
    return MulDiv(pixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

// Both edges scaled, so that neighbours stay neighbours at any DPI.
RECT Controls::Place(const form::Rect& r) const {
    // At 144 DPI a rectangle from 1 to 2 becomes 2 to 3. Scaling its width of 1 separately would
    // give 2 pixels and overlap a neighbour that starts at 2, which is placed at 3.
    return {Scale(r.left), Scale(r.top), Scale(r.right()), Scale(r.bottom())};
}

// Painted rows have a null window, so a null handle would match the first of them. NameOf,
// Description, ShowFocusHint and FocusMoved rule null out before they ask.
const Controls::Control* Controls::Of(HWND window) const {
    const auto it = std::find_if(controls_.begin(), controls_.end(),
                                 [window](const Control& c) { return c.window == window; });
    return it == controls_.end() ? nullptr : &*it;
}

// During Create this finds only the rows already added, which is why a container has to precede
// its contents in the table.
const Controls::Control* Controls::Named(std::string_view name) const {
    const auto it = std::find_if(controls_.begin(), controls_.end(),
                                 [name](const Control& c) { return c.row->name == name; });
    return it == controls_.end() ? nullptr : &*it;
}

Controls::Control* Controls::Named(std::string_view name) {
    // as_const picks the const overload; without it the method would call itself.
    return const_cast<Control*>(std::as_const(*this).Named(name));
}

// Null stands both for an unknown name and for a row that is only painted.
HWND Controls::Find(std::string_view name) const {
    const Control* c = Named(name);
    return c ? c->window : nullptr;
}

std::string_view Controls::NameOf(HWND window) const {
    const Control* c = window ? Of(window) : nullptr;
    return c ? std::string_view(c->row->name) : std::string_view();
}

// An unknown name gives clDefault, so a caller cannot tell it from a control that holds that
// value.
core::TColor Controls::Color(std::string_view name) const {
    const Control* c = Named(name);
    return c ? c->colour : core::clDefault;
}

// This is the colour shown in the box for the clNone entry. The entries fill their whole
// rectangle, so the repaint needs no erasing.
void Controls::SetNoneColor(core::TColor colour) {
    if (noneColor_ == colour)
        return;
    noneColor_ = colour;
    if (const Control* box = Named("ColorBox1"); box && box->window)
        InvalidateRect(box->window, nullptr, FALSE);
}

void Controls::SetColor(std::string_view name, core::TColor colour) {
    Control* c = Named(name);
    // An unchanged colour causes no repaint, so callers may set colours freely on each update.
    if (!c || c->colour == colour)
        return;
    c->colour = colour;
    if (c->window)
        InvalidateRect(c->window, nullptr, FALSE);
}

// The rows must outlive this object, since each entry keeps a pointer to its row. On false the
// windows made so far remain as children of `window`. The fonts must exist before the loop,
// because Configure sends them to each new control.
bool Controls::Create(HWND window, std::span<const form::ControlRow> rows, UINT dpi) {
    window_ = window;
    rows_ = rows;
    dpi_ = dpi;
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    if (!RegisterPanelClass(instance))
        return false;
    // The room for all rows is taken at once, so pointers to entries stay valid while the loop
    // adds more.
    controls_.reserve(rows.size());
    // Each control is made at its place with its font: moving it there afterwards costs a
    // round of messages for every control.
    MakeFonts();
    for (const form::ControlRow& row : rows) {
        Control control{&row};
        control.container = window;
        if (!row.parent.empty()) {
            const Control* parent = Named(row.parent);
            if (!parent || !parent->window)
                return false;
            // A control's coordinates count from this window, and Paint picks its rows by it.
            control.container = parent->window;
        }
        if (row.kind == Kind::Shape)
            control.colour = form::InitialColor(row);
        const WindowKind kind = KindOf(row);
        if (kind.className) {
            // The first page of a stack shows.
            const bool hiddenPage =
                row.kind == Kind::Page &&
                std::any_of(controls_.begin(), controls_.end(), [&row](const Control& c) {
                    return c.row->kind == Kind::Page && c.row->parent == row.parent;
                });
            // The row is not in controls_ yet, so the first page of a stack finds no other and
            // stays visible; the second finds the first and starts hidden.
            const DWORD visible = row.visible && !hiddenPage ? WS_VISIBLE : 0;
            const DWORD tabStop = form::TakesFocus(row) ? WS_TABSTOP : 0;
            // Edits and buttons show their text; the drawn controls carry their name for
            // screen readers.
            const bool drawn =
                row.kind == Kind::Shape || row.kind == Kind::Zoom || row.kind == Kind::WebButton;
            const bool shown = row.kind == Kind::Button || row.kind == Kind::Edit ||
                               row.kind == Kind::ReadOnlyEdit || row.kind == Kind::ChannelEdit;
            // The statics are owner-drawn, so their window text is not painted and can serve as
            // the accessible name. Combo boxes and scroll bars get none.
            const std::wstring text = drawn   ? Widen(form::AccessibleName(row))
                                      : shown ? Widen(row.text)
                                              : std::wstring();
            // For a page, Bounds looks up its stack by name, which works here because the stack
            // was added in an earlier round.
            const RECT r = Bounds(control);
            control.window =
                CreateWindowExW(kind.exStyle, kind.className, text.c_str(),
                                kind.style | visible | tabStop, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, control.container, nullptr, instance, nullptr);
            if (!control.window)
                return false;
            Configure(control);
        }
        // The entry is a copy: from here on changes must go to controls_.back(), as the read-only
        // edit's brush does, and no longer to `control`.
        controls_.push_back(control);
        HWND w = control.window;
        switch (row.kind) {
            case Kind::ScrollBar: {
                SCROLLINFO info = {};
                info.cbSize = sizeof info;
                // The page size stays 0, so the thumb can reach nMax itself; a page of n would
                // stop it at nMax - n + 1.
                info.fMask = SIF_RANGE | SIF_POS;
                info.nMin = row.minimum;
                info.nMax = row.maximum;
                info.nPos = row.value;
                SetScrollInfo(w, SB_CTL, &info, FALSE);
                break;
            }
            case Kind::ChannelEdit:
                // Together with ES_NUMBER this lets the user type 0 to 999, so values above a
                // channel's range can still arrive. Text set by the program is not limited.
                SendMessageW(w, EM_SETLIMITTEXT, 3, 0);
                break;
            case Kind::ReadOnlyEdit:
                if (row.color != core::clDefault) {
                    // In a system reference the low byte is the GetSysColor index, so 15 gives the
                    // brush of COLOR_BTNFACE. That brush is shared; the other one is owned and
                    // freed in the destructor.
                    controls_.back().background = IsSystemColor(row.color)
                                                      ? GetSysColorBrush(row.color & 0xFF)
                                                      : CreateSolidBrush(ToColorRef(row.color));
                }
                break;
            case Kind::ComboBox:
                // The combo box copies each string, so the temporary from Widen need only last for
                // the call.
                for (const std::string_view item : form::Items(row))
                    SendMessageW(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
                SendMessageW(w, CB_SETCURSEL, static_cast<WPARAM>(row.value), 0);
                break;
            case Kind::ColorBox:
                for (const form::ColorEntry& entry : form::kColorBoxEntries) {
                    // The colour is attached at the index the box returns. Negative system
                    // references survive the widening to LPARAM and the cast back in
                    // DrawColorBoxEntry.
                    const auto index = SendMessageW(
                        w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(entry.name).c_str()));
                    SendMessageW(w, CB_SETITEMDATA, static_cast<WPARAM>(index),
                                 static_cast<LPARAM>(entry.value));
                }
                SendMessageW(w, CB_SETCURSEL, 0, 0);
                break;
            default:
                break;
        }
    }
    // This has to wait until all windows exist, because it orders them among their siblings.
    ChainInReadingOrder();
    // The hints cost a round of messages for every control: they come after the first paint.
    PostMessageW(window_, kAddTooltips, 0, 0);
    return true;
}

// Tab follows the order of sibling windows: the tab stops go in the table's reading order,
// each container (the stack, a page) where its first control comes.
void Controls::ChainInReadingOrder() {
    std::vector<HWND> placed;
    const auto place = [&placed](HWND w) {
        // A container comes up again with each of its controls. Moving it a second time would put
        // it where its last control comes instead of its first.
        if (std::find(placed.begin(), placed.end(), w) != placed.end())
            return;
        placed.push_back(w);
        // Each window goes below all its siblings, so placing A, B and C in turn leaves them in
        // the order A, B, C, which is the one Tab follows.
        SetWindowPos(w, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    for (const form::ControlRow* row : form::ReadingOrder(rows_, form::TakesFocus)) {
        const Control* c = Named(row->name);
        if (!c || !c->window)
            continue;
        // The containers between the window and the control, outermost first.
        std::vector<HWND> chain;
        // For an edit on a page this gives stack, page, edit. GetParent climbs from the control,
        // hence the insertion at the front.
        for (HWND w = c->window; w && w != window_; w = GetParent(w))
            chain.insert(chain.begin(), w);
        for (HWND w : chain)
            place(w);
    }
}

// Controls keep using the handle they were given, so a renewal must be followed by Configure for
// each window, as SetDpi does.
void Controls::MakeFonts() {
    for (HFONT* font : {&font_, &bold_, &title_}) {
        if (*font)
            DeleteObject(*font);
    }
    // A negative height asks for the height of the characters without the internal leading. 8
    // points are 8 * 96 / 72 = 10.67, so -11 at 96 DPI, and -16 at 144.
    const auto make = [](int height, int weight) {
        return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    };
    // 8 points at the DPI; the area titles in 9 pixels, bold.
    font_ = make(-MulDiv(8, static_cast<int>(dpi_), 72), FW_NORMAL);
    bold_ = make(-MulDiv(8, static_cast<int>(dpi_), 72), FW_BOLD);
    title_ = make(-Scale(9), FW_BOLD);
}

// The result counts from the container's client area and is used for creation and for a change of
// DPI alike.
RECT Controls::Bounds(const Control& c) const {
    const form::ControlRow& row = *c.row;
    RECT r = Place(row.geometry);
    if (row.kind == Kind::Page) {
        // A page row must name its stack as parent. The page ignores its own geometry and fills
        // the stack inside the frame: 200 x 100 with a frame of 2 gives 2, 2, 198, 98.
        const Control* pages = Named(row.parent);
        // Inside the stack's frame, scaled like the rest.
        const RECT outer = Place(pages->row->geometry);
        const int frame = Scale(form::PageArea(*pages->row).left);
        r = {frame, frame, outer.right - outer.left - frame, outer.bottom - outer.top - frame};
    }
    // The height given to a drop-down combo box includes its opened list; the closed height comes
    // from Configure.
    if (row.kind == Kind::ComboBox || row.kind == Kind::ColorBox)
        r.bottom += Scale(300);  // the open list
    return r;
}

// Applies what depends on font and DPI, so it runs once at creation and again after each DPI
// change. The font goes first, because it resets the margins of an edit and the heights of a combo
// box that are set after it.
void Controls::Configure(const Control& c) const {
    const form::ControlRow& row = *c.row;
    SendMessageW(c.window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // Three digits fill a channel edit: no margins beyond a pixel (the font set them).
    if (row.kind == Kind::ChannelEdit) {
        const WORD margin = static_cast<WORD>(Scale(1));
        SendMessageW(c.window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELPARAM(margin, margin));
    }
    if (row.kind == Kind::ComboBox || row.kind == Kind::ColorBox) {
        // The closed box as high as its row; the border takes three pixels above and below.
        const RECT r = Place(row.geometry);
        const int field = r.bottom - r.top - 6;
        // Index -1 means the closed field, not a list entry: a row 21 pixels high gets a field of
        // 15.
        SendMessageW(c.window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
        // Windows asks for the entry height by WM_MEASUREITEM only when the box is created, so a
        // later DPI has to be sent to it.
        if (row.kind == Kind::ColorBox)
            SendMessageW(c.window, CB_SETITEMHEIGHT, 0, Scale(16));
    }
}

// dpi_ comes first since Scale reads it in everything that follows. Painted rows have nothing to
// move: they are scaled when drawn, so the repaint at the end is enough for them.
void Controls::SetDpi(UINT dpi) {
    dpi_ = dpi;
    MakeFonts();
    for (const Control& c : controls_) {
        if (!c.window)
            continue;
        const RECT r = Bounds(c);
        SetWindowPos(c.window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        Configure(c);
    }
    PlacePaintedTools();
    InvalidateRect(window_, nullptr, TRUE);
}

// One tooltip window serves all the mouse hints. A control with a window is registered by its
// handle, a painted row by a number and a rectangle.
void Controls::AddTooltips() {
    tooltips_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, nullptr, nullptr);
    if (!tooltips_)
        return;
    // A maximum width is also what makes a tooltip break its text into several lines.
    SendMessageW(tooltips_, TTM_SETMAXTIPWIDTH, 0, Scale(400));
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const Control& c = controls_[i];
        // A contrast ratio is asked for when the hint shows (TTN_GETDISPINFO).
        if (c.window && form::MeasuresContrast(*c.row)) {
            AddTool(c.container, c.window, 0, {});
            continue;
        }
        if (c.row->hint.empty())
            continue;
        if (c.window) {
            AddTool(c.container, c.window, 0, c.row->hint);
            continue;
        }
        // A painted frame: its hint shows where no control covers it ...
        AddTool(c.container, nullptr, i, c.row->hint);
        // ... and over the controls without a hint that it lies on (a later row), which take
        // the mouse there.
        for (std::size_t k = 0; k < i; ++k) {
            // Both rows must share a container, since only then do their geometries count from the
            // same corner. A control with a hint of its own keeps it.
            const Control& below = controls_[k];
            if (below.window && below.row->hint.empty() && below.container == c.container &&
                c.row->geometry.contains(below.row->geometry))
                AddTool(below.container, below.window, 0, c.row->hint);
        }
    }
    // The painted tools were added with an empty rectangle and react to the mouse only once they
    // have been placed.
    PlacePaintedTools();
}

// Painted rows are tools by a number that no window handle has.
UINT_PTR Controls::PaintedToolId(std::size_t index) {
    // The index is the position in controls_, so AddTool and PlacePaintedTools arrive at the same
    // number: row 0 is tool 1.
    return index + 1;
}

// TTF_SUBCLASS lets the tooltip watch the mouse itself, so no messages need relaying. The
// container is the tool's owner and gets its notifications. The text is copied, so the local
// string may go.
void Controls::AddTool(HWND container, HWND control, std::size_t index, std::string_view hint) {
    std::wstring text = Widen(hint);
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS | (control ? TTF_IDISHWND : 0);
    tool.hwnd = container;
    tool.uId = control ? reinterpret_cast<UINT_PTR>(control) : PaintedToolId(index);
    // An empty hint registers a callback: the tooltip then asks with TTN_GETDISPINFO each time it
    // needs the text, which HandleMessage answers.
    tool.lpszText = hint.empty() ? LPSTR_TEXTCALLBACKW : text.data();
    SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Has an effect only once the tooltip window exists, which is after the message posted by Create
// has been handled, and only for rows with a window.
void Controls::SetTip(std::string_view name, std::string_view text) {
    HWND control = Find(name);
    const auto c = std::find_if(controls_.begin(), controls_.end(),
                                [control](const Control& k) { return k.window == control; });
    if (!tooltips_ || !control || c == controls_.end())
        return;
    std::wstring wide = Widen(text);
    // A tool is identified by its owner window and its id together, so both must be the ones
    // AddTool used.
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = c->container;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = wide.data();
    SendMessageW(tooltips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Tools that are windows follow their window. Those of painted rows have a fixed rectangle in
// pixels and must be set again after each change of DPI.
void Controls::PlacePaintedTools() {
    if (!tooltips_)
        return;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const Control& c = controls_[i];
        if (c.window || c.row->hint.empty())
            continue;
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        tool.hwnd = c.container;
        tool.uId = PaintedToolId(i);
        tool.rect = Place(c.row->geometry);
        SendMessageW(tooltips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// `rect` is the swatch's own area and starts at its corner, whereas the row's geometry counts from
// the container.
void Controls::DrawSwatch(const Control& swatch, HDC dc, RECT rect) const {
    const form::ControlRow& row = *swatch.row;
    const int line = std::max(1, Scale(1));
    if (row.kind == Kind::Zoom) {
        FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    if (row.kind == Kind::WebButton) {
        // The drawn button is the fallback for when DrawPicture reports that it has painted
        // nothing.
        if (!DrawPicture(dc, row.name, rect, dpi_))
            DrawWebButton(dc, rect, dpi_);
        return;
    }
    Fill(dc, rect, ToColorRef(swatch.colour));
    if (row.pen != form::Pen::None)
        FrameWith(dc, rect, RGB(0, 0, 0), line);
    // The sunken frames that lie on the swatch: the part of them inside it.
    const RECT here = Place(row.geometry);
    // The container paints these frames, but the swatch's window covers them there, so it repeats
    // the part that crosses it.
    for (const Control& c : controls_) {
        if (c.row->kind != Kind::LoweredFrame || c.container != swatch.container)
            continue;
        RECT frame = Place(c.row->geometry);
        RECT overlap;
        if (!IntersectRect(&overlap, &frame, &here))
            continue;
        // Moves the frame into the swatch's coordinates: a swatch at 10 and a frame at 8 give -2,
        // and the DC cuts off what lies outside.
        OffsetRect(&frame, -here.left, -here.top);
        PaintEdge(dc, frame, false, line);
    }
    // The keyboard focus: a ring inside the outline, white then black, that shows on any
    // colour and leaves the swatch's middle to its colour.
    if (swatch.window && GetFocus() == swatch.window) {
        // With a line of one pixel, pixel 0 is left to the outline, the white ring takes pixel 1
        // and the black one pixel 2.
        InflateRect(&rect, -line, -line);
        FrameWith(dc, rect, RGB(255, 255, 255), line);
        InflateRect(&rect, -line, -line);
        FrameWith(dc, rect, RGB(0, 0, 0), line);
    }
}

RECT Controls::RingRect(const Control& c) const {
    RECT r = Place(c.row->geometry);
    // Room for two lines on each side, 2 pixels at 96 DPI and 4 at 192. Paint draws just these
    // two, so the area invalidated matches the ring.
    const int ring = 2 * std::max(1, Scale(1));
    InflateRect(&r, ring, ring);
    return r;
}

void Controls::InvalidateRing(const Control* c) const {
    if (!c)
        return;
    const RECT r = RingRect(*c);
    // The background is erased, because the old ring lies outside the control and nothing else
    // would paint over it.
    InvalidateRect(c->container, &r, TRUE);
}

// Expects the window that has the focus now, or null. It may also be called when the focus stayed
// but a colour changed: a visible hint is then given its new text.
void Controls::FocusMoved(HWND focus) {
    if (hinted_ && hinted_->window != focus)
        HideFocusHint();
    if (hinted_) {
        if (std::wstring hint = HintOf(*hinted_); hint != hint_) {
            hint_ = std::move(hint);
            PlaceFocusHint();
        }
    }
    const Control* c = focus ? Of(focus) : nullptr;
    // Shapes draw their ring inside themselves in DrawSwatch, so the container draws none round
    // them.
    if (c && c->row->kind == Kind::Shape)
        c = nullptr;
    if (c == ringed_)
        return;
    // Both places need a repaint: the old one to lose its ring, the new one to gain it. Either may
    // be null.
    InvalidateRing(ringed_);
    ringed_ = c;
    InvalidateRing(ringed_);
}

// The hint may depend on the current colour, which is the one of the row AnzeigeFarbe; a table
// without that row counts as black.
std::wstring Controls::HintOf(const Control& c) const {
    const Control* current = Named("AnzeigeFarbe");
    return Widen(
        form::HintOf(*c.row, c.colour, current ? current->colour : core::clBlack, kDesktop));
}

std::wstring Controls::Description(HWND window) const {
    const Control* c = window ? Of(window) : nullptr;
    if (!c)
        return {};
    std::wstring hint = HintOf(*c);
    const std::wstring keys = Widen(form::KeysDescription(*c->row));
    // The line break goes only between two parts that both have text.
    if (!hint.empty() && !keys.empty())
        hint += L'\n';
    return hint + keys;
}

// True means that the hint is on the screen. A control without a hint also hides the one shown
// before.
bool Controls::ShowFocusHint(HWND focus) {
    const Control* c = focus ? Of(focus) : nullptr;
    std::wstring hint = c ? HintOf(*c) : std::wstring();
    if (hint.empty()) {
        HideFocusHint();
        return false;
    }
    if (!focusTip_) {
        // This is a second tooltip window, made at first use: its single tool is placed by the
        // program and not by the mouse.
        focusTip_ =
            CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, nullptr, nullptr);
        if (!focusTip_)
            return false;
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        // TTF_TRACK leaves showing and hiding to TTM_TRACKACTIVATE, and TTF_ABSOLUTE makes the
        // tooltip stand exactly where it is told. With the id left at 0, window_ alone identifies
        // the tool in the later calls.
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.hwnd = window_;
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(focusTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // Set at each showing, so the width follows a changed DPI.
    SendMessageW(focusTip_, TTM_SETMAXTIPWIDTH, 0, Scale(400));
    // PlaceFocusHint reads both fields, so they are set before it runs.
    hinted_ = c;
    hint_ = std::move(hint);
    PlaceFocusHint();
    return true;
}

// Needs hinted_ and focusTip_ set. The text goes first, because the size of the bubble depends on
// it.
void Controls::PlaceFocusHint() {
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.lpszText = hint_.data();
    SendMessageW(focusTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    RECT control;
    GetWindowRect(hinted_->window, &control);
    const auto bubble = static_cast<DWORD>(
        SendMessageW(focusTip_, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&tool)));
    const int width = LOWORD(bubble);
    const int height = HIWORD(bubble);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hinted_->window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    const int gap = Scale(3);
    int top = control.bottom + gap;
    // Below the control is preferred, above it the alternative. With a control from 1000 to 1030,
    // a gap of 3, a height of 20 and a work area ending at 1040, 1033 + 20 is too low and the top
    // becomes 977.
    if (top + height > area.bottom)
        top = control.top - gap - height;
    // The inner max keeps the upper bound of clamp from falling below the lower one when the
    // bubble is wider than the work area; it then starts at the left edge.
    const int left =
        std::clamp(static_cast<int>(control.left), static_cast<int>(area.left),
                   std::max(static_cast<int>(area.left), static_cast<int>(area.right) - width));
    SendMessageW(focusTip_, TTM_TRACKPOSITION, 0,
                 MAKELPARAM(left, std::max(top, static_cast<int>(area.top))));
    SendMessageW(focusTip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void Controls::HideFocusHint() {
    // hinted_ is set only after focusTip_ exists, so this test covers both. It also makes repeated
    // calls harmless.
    if (!hinted_)
        return;
    hinted_ = nullptr;
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    SendMessageW(focusTip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void Controls::DrawColorBoxEntry(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An index of -1 means that the box has no entry to show, so the background is all there is to
    // draw.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const auto value = static_cast<core::TColor>(item.itemData);
    const RECT box = {rect.left + Scale(2), rect.top + Scale(2), rect.left + Scale(22),
                      rect.bottom - Scale(2)};
    Fill(dc, box, RGB(0, 0, 0));
    RECT inside = box;
    InflateRect(&inside, -std::max(1, Scale(1)), -std::max(1, Scale(1)));
    // clNone has no colour of its own to show; the one from SetNoneColor takes its place.
    Fill(dc, inside, ToColorRef(value == core::clNone ? noneColor_ : value));
    // CB_GETLBTEXT copies the whole name without being told the room, so a name in the table may
    // have at most 63 characters.
    wchar_t name[64] = {};
    SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(name));
    RECT text = rect;
    text.left = box.right + Scale(4);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(dc, name, -1, &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Draws the rows that have no window. Rows that have one match no case below, since their windows
// draw themselves.
void Controls::Paint(HWND container, HDC dc) const {
    const int line = std::max(1, Scale(1));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (const Control& c : controls_) {
        if (c.container != container)
            continue;
        const form::ControlRow& row = *c.row;
        RECT r = Place(row.geometry);
        // A title that exists as a picture replaces both the text and the rule.
        if (row.kind == Kind::Title && DrawPicture(dc, row.name, r, dpi_))
            continue;
        switch (row.kind) {
            case Kind::RaisedFrame:
            case Kind::LoweredFrame:
                PaintEdge(dc, r, row.kind == Kind::RaisedFrame, line);
                break;
            case Kind::Title: {
                // Bold text, then a thin rule to the end of the area.
                HGDIOBJ old = SelectObject(dc, title_);
                const std::wstring text = Widen(row.text);
                RECT bounds = r;
                // DT_CALCRECT draws nothing and only measures. The rule starts 5 design pixels
                // after the text, so at 96 DPI a text ending at 80 has its rule from 85.
                DrawTextW(dc, text.c_str(), -1, &bounds,
                          DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
                DrawTextW(dc, text.c_str(), -1, &r,
                          DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                SelectObject(dc, old);
                const int ruleLeft = bounds.right + Scale(5);
                const int middle = r.top + (r.bottom - r.top) / 2;
                // A title that fills its area leaves no room, and the rule is dropped.
                if (ruleLeft < r.right) {
                    const RECT rule = {ruleLeft, middle, r.right, middle + line};
                    FillRect(dc, &rule, GetSysColorBrush(COLOR_BTNSHADOW));
                }
                break;
            }
            case Kind::Label: {
                HGDIOBJ old = SelectObject(dc, bold_);
                const std::wstring text = Widen(row.text);
                DrawTextW(dc, text.c_str(), -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
                SelectObject(dc, old);
                break;
            }
            default:
                break;
        }
    }
    // The stack paints its own frame.
    if (const Control* self = Of(container); self && self->row->kind == Kind::Pages) {
        RECT client;
        GetClientRect(container, &client);
        PaintEdge(dc, client, false, line);
    }
    // The focused control: a ring of two lines round it, black outside, white inside, that
    // shows on any background; the controls' own focus marks are faint or missing (the web
    // button has none).
    if (ringed_ && ringed_->container == container) {
        RECT ring = RingRect(*ringed_);
        FrameWith(dc, ring, RGB(0, 0, 0), line);
        InflateRect(&ring, -line, -line);
        FrameWith(dc, ring, RGB(255, 255, 255), line);
    }
}

// False leaves the message to the caller's own handling, and `result` is then untouched. True
// means that `result` is what the window procedure has to return.
bool Controls::HandleMessage(HWND container, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT& result) {
    switch (message) {
        case kAddTooltips:
            if (container != window_)
                return false;
            // A repeated message must not make a second tooltip window.
            if (!tooltips_)
                AddTooltips();
            result = 0;
            return true;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(container, &ps);
            Paint(container, dc);
            EndPaint(container, &ps);
            result = 0;
            return true;
        }
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // The box sends this while it is being created, before it is in controls_, so the
            // answer goes by the control type and not by a lookup.
            if (item->CtlType != ODT_COMBOBOX)
                return false;
            item->itemHeight = static_cast<UINT>(Scale(16));
            result = TRUE;
            return true;
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // Only the colour box is an owner-drawn combo box here, so the type is enough to tell
            // it from the swatches.
            if (item.CtlType == ODT_COMBOBOX) {
                DrawColorBoxEntry(item);
            } else if (const Control* c = Of(item.hwndItem)) {
                DrawSwatch(*c, item.hDC, item.rcItem);
            } else {
                return false;
            }
            result = TRUE;
            return true;
        }
        case WM_NOTIFY: {
            // The hint of a swatch that measures contrast, made when it shows.
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            // Other notifications carry other structures behind the same header, so nothing but
            // the header is read until the code is known.
            if (info->hdr.code != TTN_GETDISPINFOW || info->hdr.hwndFrom != tooltips_)
                return false;
            // These tools were added with their window handle as id, so the id leads back to the
            // control.
            const Control* c = Of(reinterpret_cast<HWND>(info->hdr.idFrom));
            if (!c)
                return false;
            // The tooltip reads the text after this call has returned, so it lives in a member and
            // not in a local string.
            tipText_ = HintOf(*c);
            info->lpszText = tipText_.data();
            result = 0;
            return true;
        }
        case WM_CTLCOLORSTATIC: {
            // Read-only edits with a background colour of their own.
            const Control* c = Of(reinterpret_cast<HWND>(lParam));
            // Read-only edits ask for their colours by this message, as statics do. Those without
            // a brush of their own keep the default look.
            if (!c || !c->background)
                return false;
            auto* dc = reinterpret_cast<HDC>(wParam);
            // This colours the ground behind the letters, the brush the rest of the field, so both
            // must come from the same row colour. The brush stays owned by the entry.
            SetBkColor(dc, ToColorRef(c->row->color));
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            result = reinterpret_cast<LRESULT>(c->background);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace win32
