/*
 * Joins the form's behaviour to the real controls. Going in, HandleMessage and two subclass
 * procedures turn window messages into control names and call the matching behaviour_ method
 * through behaviour_.Run. Going out, behaviour_ reads and changes the controls through the methods
 * from Position onwards, which find each window by its name. Message and error boxes are queued
 * and opened later by messages the window posts to itself, so a handler never waits for a box it
 * asked for. The flag quiet_ keeps text set by the program from coming back as typing.
 */
#include "win32/Front.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/Version.h"
#include "win32/Input.h"
#include "win32/Shell.h"
#include "win32/Text.h"

namespace win32 {
namespace {

// The window's own messages: a channel edit was left; the next error box may open.
constexpr UINT kEditLeft = WM_APP + 1;
// Posted, not sent, so that the box opens from the message loop after the running handler has
// returned.
constexpr UINT kShowError = WM_APP + 2;
constexpr UINT kShowMessage = WM_APP + 3;
constexpr UINT_PTR kErrorTimer = 1;

// The edits whose text a click selects.
bool IsDisplayEdit(const form::ControlRow& row) {
    // The last two tests match by prefix, so a new row whose name starts like these is subclassed
    // as well.
    return row.name == "AnzeigeHTMLVoll" || row.name == "AnzeigeRGBVoll" ||
           row.name == "AnzeigeTColor" || row.name == "FarbeGradient" ||
           row.name.starts_with("FarbePal") || row.name.starts_with("AnzeigeCSS");
}

bool MouseButtonHeld() {
    for (int button : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}) {
        if (GetAsyncKeyState(button) & 0x8000)
            return true;
    }
    return false;
}

// Opens the clipboard for `owner`; fails when it stays held. Another program may hold it for a
// moment.
void OpenClipboardOf(HWND owner) {
    // Ten tries with 20 ms after each: the calling thread waits about 200 ms at most before the
    // exception.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (OpenClipboard(owner))
            return;
        Sleep(20);
    }
    throw std::runtime_error("Zwischenablage kann nicht geöffnet werden");
}

// Sets a flag for the lifetime of the object.
class Quiet {
public:
    // Keeps the earlier value instead of assuming false, so an inner Quiet that ends does not
    // switch off an outer one.
    explicit Quiet(bool& flag) : flag_(flag), before_(std::exchange(flag, true)) {}
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    ~Quiet() { flag_ = before_; }

private:
    bool& flag_;
    bool before_;
};

}  // namespace

// The controls must have been created before this runs, because their windows are looked up and
// subclassed here. Both subclasses store this object's address, so the Front must stay at its
// place for as long as they can be called.
Front::Front(HWND window, Controls& controls, palette::SettingsFiles settingsFiles)
    : window_(window), controls_(controls), behaviour_(*this, std::move(settingsFiles)) {
    // Palette files from a file manager (WM_DROPFILES).
    DragAcceptFiles(window_, TRUE);
    // The order of the page rows in the layout becomes the order of pages_, and with it the page
    // numbers that Index and SetIndex use.
    for (const form::ControlRow& row : form::MainWindowLayout()) {
        if (row.kind == form::Kind::Page && row.parent == "Farbpaletten")
            pages_.push_back(row.name);
        if (IsDisplayEdit(row)) {
            if (HWND edit = controls_.Find(row.name))
                SetWindowSubclass(edit, ClickSelects, 1, reinterpret_cast<DWORD_PTR>(this));
        }
    }
    if (HWND preview = controls_.Find("AnzeigeHell"))
        SetWindowSubclass(preview, AnyButtonTakes, 1, reinterpret_cast<DWORD_PTR>(this));
}

void Front::Start() {
    behaviour_.Run([this] { behaviour_.CFarbenLaden(); });
}

// Throws for an unknown name and for a row that its container draws, so callers can use the handle
// without testing it.
HWND Front::Window(std::string_view name) const {
    HWND w = controls_.Find(name);
    if (!w)
        throw std::logic_error("no control window " + std::string(name));
    return w;
}

// True means handled, with `result` set to 0. On false `result` is untouched and the caller has to
// deal with the message.
bool Front::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_HSCROLL:
            // A null lParam means the window's own scroll bar, not a control. For WM_COMMAND below
            // it means a menu or an accelerator.
            if (!lParam)
                return false;
            Scrolled(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
            break;
        case WM_COMMAND:
            if (!lParam)
                return false;
            Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            break;
        // GetFocus gives null when the focus went to another program, so leaving the application
        // does not convert the values either.
        case kEditLeft:
            // Left for another control of the window, not for another window (an error box).
            if (HWND focus = GetFocus(); focus && IsChild(window_, focus))
                behaviour_.Run([this] { behaviour_.RGBWertumwandlung(); });
            break;
        case kShowError:
            ShowNextError();
            break;
        case kShowMessage:
            while (!messages_.empty()) {
                const std::wstring text = Widen(messages_.front());
                // Taken off the queue before the box opens: MessageBoxW runs its own message loop,
                // in which another kShowMessage can arrive and would otherwise find the same text
                // again. If one run empties the queue for several posts, the later ones find
                // nothing to do.
                messages_.pop_front();
                MessageBoxW(window_, text.c_str(), Widen(core::kProductName).c_str(),
                            MB_ICONINFORMATION | MB_OK);
            }
            break;
        case WM_CONTEXTMENU:
            // The casts to short keep the sign. Monitors left of or above the primary one have
            // negative coordinates, and 0xFFFF must become the -1 that marks the keyboard.
            ContextMenu(reinterpret_cast<HWND>(wParam),
                        {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            break;
        case WM_DROPFILES:
            FilesDropped(reinterpret_cast<HDROP>(wParam));
            break;
        case WM_TIMER:
            if (wParam != kErrorTimer)
                return false;
            // A Windows timer repeats until it is killed. ShowNextError starts it again if a
            // button is still held.
            KillTimer(window_, kErrorTimer);
            ShowNextError();
            break;
        default:
            return false;
    }
    result = 0;
    return true;
}

void Front::Scrolled(HWND bar, int request) {
    const std::string name(controls_.NameOf(bar));
    const form::ControlRow* row = form::FindRow(form::MainWindowLayout(), name);
    // SB_ENDSCROLL only reports that the scrolling is over; the position was already handled by
    // the requests before it.
    if (!row || request == SB_ENDSCROLL)
        return;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    // The position is read from the bar because the message itself has room for just 16 bits of
    // it.
    info.fMask = SIF_POS | SIF_RANGE | SIF_TRACKPOS;
    GetScrollInfo(bar, SB_CTL, &info);
    const std::optional<int> position =
        ScrollTarget(request, {info.nPos, info.nMin, info.nMax, info.nTrackPos}, row->largeStep);
    if (!position)
        return;
    behaviour_.Run([&] { behaviour_.ChangePosition(name, *position); });
}

void Front::Command(HWND control, int notification) {
    const std::string name(controls_.NameOf(control));
    // The sender is not a control of the layout.
    if (name.empty())
        return;
    const form::ControlRow* row = form::FindRow(form::MainWindowLayout(), name);
    using Handler = void (form::Behaviour::*)();
    Handler handler = nullptr;
    switch (notification) {
        case EN_CHANGE:
            // SetWindowTextW sends EN_CHANGE before it returns, so while SetText runs quiet_ is
            // still set and the program's own text is not taken for typing.
            if (!quiet_)
                behaviour_.Run([&] { behaviour_.TextChanged(name); });
            return;
        case EN_KILLFOCUS:
            // Where the focus goes is known once it is there.
            if (row->kind == form::Kind::ChannelEdit)
                PostMessageW(window_, kEditLeft, 0, 0);
            return;
        case CBN_SELCHANGE:
            // Codes of different control classes overlap: CBN_SELCHANGE and STN_DBLCLK are both 1.
            // The name therefore decides, and a control not listed gets nullptr and no call.
            handler = name == "ComboBox1"    ? &form::Behaviour::ComboBox1Change
                      : name == "ColorBox1"  ? &form::Behaviour::ColorBox1Change
                      : name == "PalAuswahl" ? &form::Behaviour::PalAuswahlChange
                                             : nullptr;
            break;
        case CBN_DROPDOWN:
            handler = name == "ColorBox1" ? &form::Behaviour::ColorBox1DropDown : nullptr;
            break;
        // BN_CLICKED and STN_CLICKED are both 0, so one case serves buttons and swatches.
        case BN_CLICKED:
            // Also STN_CLICKED: a click on a swatch.
            handler = name == "Zwischenablage"         ? &form::Behaviour::ZwischenablageClick
                      : name == "ZwischenablageEnde"   ? &form::Behaviour::ZwischenablageEndeClick
                      : name == "OeffnenWindowsDialog" ? &form::Behaviour::OeffnenWindowsDialogClick
                      : name == "Button1"              ? &form::Behaviour::CFarbenSpeichern
                      : name == "AnzeigeHell"          ? &form::Behaviour::AnzeigeHellMouseDown
                                                       : nullptr;
            break;
        default:
            break;
    }
    if (handler)
        behaviour_.Run([&] { (behaviour_.*handler)(); });
}

void Front::ContextMenu(HWND control, POINT at) {
    // The message climbs from container to container, each naming itself: the control is the
    // one under the pointer, or the one with the focus for the keyboard's menu key.
    const bool keyboard = at.x == -1 && at.y == -1;
    // The keyboard's menu key reports the point (-1, -1), which is no place on the screen.
    HWND start = keyboard ? GetFocus() : WindowFromPoint(at);
    // Without a window of ours there, the control that the message named is kept.
    if (start && IsChild(window_, start))
        control = start;
    std::string name;
    std::vector<form::MenuItem> items;
    // Climbs from the control towards the main window and stops at the first named one that offers
    // a menu. `name` then holds that ancestor, and MenuChosen gets it along with the command.
    for (HWND w = control; w && w != window_ && items.empty(); w = GetParent(w)) {
        name = std::string(controls_.NameOf(w));
        if (!name.empty())
            items = behaviour_.ContextMenu(name);
    }
    if (items.empty())
        return;
    if (keyboard) {
        RECT r = {};
        GetWindowRect(control, &r);
        // Opens the menu in the middle of the starting control, even if an ancestor supplied the
        // items: edges at 100 and 200 give 150.
        at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // An item without text is a separator. It still uses up its number, which keeps ids and
        // indexes in step.
        if (items[i].text.empty()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            // Ids start at 1 because TrackPopupMenu returns 0 when nothing was chosen. With the
            // items A, separator, B the ids are 1 and 3, and 3 leads back to items[2].
            AppendMenuW(menu, MF_STRING, i + 1, Widen(items[i].text).c_str());
        }
    }
    // TPM_RETURNCMD makes the call return the chosen id, and TPM_NONOTIFY keeps the menu from
    // sending notifications to window_, so the choice does not pass through Command.
    const auto chosen = static_cast<std::size_t>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window_, nullptr));
    DestroyMenu(menu);
    if (chosen == 0 || chosen > items.size())
        return;
    const form::Command command = items[chosen - 1].command;
    behaviour_.Run([&] { behaviour_.MenuChosen(name, command); });
}

// Takes the first dropped file and ignores the rest. The import runs if the control under the drop
// point, or one of its containers, takes files.
void Front::FilesDropped(HDROP drop) {
    POINT at = {};
    DragQueryPoint(drop, &at);
    std::wstring path;
    // The first call gives the length without the closing zero, the second needs room for it. For
    // C:\a.txt that is 8, a buffer of 9, and the returned 8 cuts the zero off again.
    if (const UINT length = DragQueryFileW(drop, 0, nullptr, 0); length > 0) {
        path.resize(length + 1);
        path.resize(DragQueryFileW(drop, 0, path.data(), length + 1));
    }
    // Frees the drop's memory, so the point and the path have to be read before this.
    DragFinish(drop);
    // The control under the drop point, in the window's client pixels.
    ClientToScreen(window_, &at);
    std::string target;
    for (HWND w = WindowFromPoint(at); w && w != window_ && target.empty(); w = GetParent(w)) {
        const std::string name(controls_.NameOf(w));
        if (behaviour_.TakesFiles(name))
            target = name;
    }
    if (target.empty() || path.empty())
        return;
    behaviour_.Run([&] { behaviour_.ImportPalette(Narrow(path)); });
}

// Subclass of the display edits: a released left button runs Auswahl, and Enter in AnzeigeHTMLVoll
// runs its own handler. `data` is the Front given in the constructor.
LRESULT CALLBACK Front::ClickSelects(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data) {
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        auto* front = reinterpret_cast<Front*>(data);
        const std::string name(front->controls_.NameOf(edit));
        if (name == "AnzeigeHTMLVoll") {
            front->behaviour_.Run([front] { front->behaviour_.AnzeigeHTMLVollEnter(); });
            return 0;
        }
    }
    // lParam is null when the dialog code is asked for in general, and points to the message when
    // one key is in question. DLGC_WANTMESSAGE then keeps the dialog handling from using up Enter,
    // so that it arrives as the WM_KEYDOWN handled above.
    if (message == WM_GETDLGCODE && lParam) {
        // Enter stays with the HTML edit, which reads its text then.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        auto* front = reinterpret_cast<Front*>(data);
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
            front->controls_.NameOf(edit) == "AnzeigeHTMLVoll")
            return DefSubclassProc(edit, message, wParam, lParam) | DLGC_WANTMESSAGE;
    }
    // The edit handles the message first, so its own mouse selection is finished before Auswahl
    // runs.
    const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
    if (message == WM_LBUTTONUP) {
        auto* front = reinterpret_cast<Front*>(data);
        const std::string name(front->controls_.NameOf(edit));
        front->behaviour_.Run([&] { front->behaviour_.Auswahl(name); });
    } else if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the last message a window gets; a subclass has to be removed by then.
        RemoveWindowSubclass(edit, ClickSelects, id);
    }
    return result;
}

LRESULT CALLBACK Front::AnyButtonTakes(HWND preview, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data) {
    switch (message) {
        // The left button comes as STN_CLICKED, as the keyboard's Enter does.
        case WM_RBUTTONDOWN:
        // In a window class that reports double clicks, the second of two quick presses comes as a
        // DBLCLK message instead of a DOWN. Without these cases it would do nothing.
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK: {
            auto* front = reinterpret_cast<Front*>(data);
            front->behaviour_.Run([front] { front->behaviour_.AnzeigeHellMouseDown(); });
            return 0;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(preview, AnyButtonTakes, id);
            break;
        default:
            break;
    }
    return DefSubclassProc(preview, message, wParam, lParam);
}

int Front::Position(std::string_view bar) const {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    GetScrollInfo(Window(bar), SB_CTL, &info);
    return info.nPos;
}

// SetScrollInfo sends no WM_HSCROLL, so a position set here does not come back through Scrolled.
void Front::SetPosition(std::string_view bar, int value) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = value;
    // Windows clamps the position to the range.
    SetScrollInfo(Window(bar), SB_CTL, &info, TRUE);
}

std::string Front::Text(std::string_view edit) const {
    HWND w = Window(edit);
    // One more character for the closing zero. The length Windows reports may be larger than the
    // real one, so the text is cut to the count that GetWindowTextW returns.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(w, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

bool Front::SetText(std::string_view edit, const std::string& text) {
    // Compares what the edit held before with what it holds afterwards, not with `text`. Setting
    // the same text again gives false.
    const std::string before = Text(edit);
    {
        // Lasts for this block only, so quiet_ has its earlier value back before the text is read
        // again.
        const Quiet quiet(quiet_);
        SetWindowTextW(Window(edit), Widen(text).c_str());
    }
    return Text(edit) != before;
}

void Front::SelectAll(std::string_view edit) {
    SendMessageW(Window(edit), EM_SETSEL, 0, -1);
}

core::TColor Front::Color(std::string_view swatch) const {
    return controls_.Color(swatch);
}

void Front::SetColor(std::string_view swatch, core::TColor colour) {
    controls_.SetColor(swatch, colour);
}

void Front::SetVisible(std::string_view control, bool visible) {
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(Window(control), visible ? SW_SHOWNA : SW_HIDE);
}

int Front::Index(std::string_view control) const {
    // Farbpaletten is no combo box: its index is the place of the visible page in pages_.
    // IsWindowVisible is also false while a parent is hidden, so the result is -1 as long as the
    // main window is not shown.
    if (control == "Farbpaletten") {
        const auto shown =
            std::find_if(pages_.begin(), pages_.end(),
                         [this](std::string_view page) { return IsWindowVisible(Window(page)); });
        return shown == pages_.end() ? -1 : static_cast<int>(shown - pages_.begin());
    }
    return static_cast<int>(SendMessageW(Window(control), CB_GETCURSEL, 0, 0));
}

void Front::SetIndex(std::string_view control, int index) {
    if (control == "Farbpaletten") {
        // Shows one page and hides the others. An index outside the list, such as -1, hides them
        // all.
        for (std::size_t k = 0; k < pages_.size(); ++k)
            ShowWindow(Window(pages_[k]), static_cast<int>(k) == index ? SW_SHOWNA : SW_HIDE);
        return;
    }
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the change handlers in Command do not run. An index
    // of -1 clears the selection.
    SendMessageW(Window(control), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int Front::Count(std::string_view control) const {
    if (control == "Farbpaletten")
        return static_cast<int>(pages_.size());
    return static_cast<int>(SendMessageW(Window(control), CB_GETCOUNT, 0, 0));
}

core::TColor Front::SelectedColor() const {
    HWND box = Window("ColorBox1");
    const LRESULT index = SendMessageW(box, CB_GETCURSEL, 0, 0);
    // Without a selection there is no entry to ask for its colour. Otherwise the colour is the
    // entry's item data.
    if (index == CB_ERR)
        return core::clNone;
    return static_cast<core::TColor>(
        SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void Front::SetNoneColor(core::TColor colour) {
    controls_.SetNoneColor(colour);
}

void Front::SetDroppedWidth(int width) {
    // `width` is meant for 96 DPI: 200 becomes 300 on a monitor with 144.
    const int scaled =
        MulDiv(width, static_cast<int>(GetDpiForWindow(window_)), USER_DEFAULT_SCREEN_DPI);
    SendMessageW(Window("ColorBox1"), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(scaled), 0);
}

const core::SystemColors& Front::Sys() const {
    return DesktopSystemColors();
}

void Front::SetClipboardText(const std::string& text) {
    // Converted before the clipboard is opened, so an exception here cannot leave it open.
    const std::wstring wide = Widen(text);
    OpenClipboardOf(window_);
    // Includes the closing zero that CF_UNICODETEXT requires: "abc" takes 4 characters, 8 bytes.
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    // SetClipboardData requires movable memory.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool placed = false;
    if (memory) {
        if (void* target = GlobalLock(memory)) {
            std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t*>(target));
            GlobalUnlock(memory);
            // EmptyClipboard makes window_ the owner and has to come first. Once SetClipboardData
            // succeeds the memory belongs to the system and must not be freed here.
            placed = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory);
        }
    }
    CloseClipboard();
    if (!placed) {
        // The clipboard did not take the memory: it is still ours.
        if (memory)
            GlobalFree(memory);
        throw std::runtime_error("Der Text konnte nicht in die Zwischenablage gelegt werden");
    }
}

std::string Front::ClipboardText() const {
    OpenClipboardOf(window_);
    std::wstring text;
    // The handle belongs to the clipboard: it is never freed here, and the text is copied out
    // before CloseClipboard.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // Within the memory, should the text lack its end.
            const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
            text.assign(chars, std::find(chars, chars + limit, L'\0'));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return Narrow(text);
}

void Front::SetNote(std::string_view control, const std::string& note) {
    const form::ControlRow* row = form::FindRow(form::MainWindowLayout(), control);
    // An empty note puts the row's own hint back as the tooltip.
    controls_.SetTip(control, note.empty() && row ? std::string(row->hint) : note);
    HWND w = Window(control);
    SetAccessibleDescription(w, note);
    if (note.empty()) {
        SendMessageW(w, EM_HIDEBALLOONTIP, 0, 0);
        return;
    }
    // The edit's own balloon shows it at once where the user looks.
    const std::wstring text = Widen(note);
    EDITBALLOONTIP balloon = {};
    balloon.cbStruct = sizeof balloon;
    balloon.pszTitle = L"";
    // SendMessageW returns after the edit has handled the message, so `text` lives long enough for
    // this pointer.
    balloon.pszText = text.c_str();
    balloon.ttiIcon = TTI_NONE;
    SendMessageW(w, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&balloon));
}

std::optional<form::FileChoice> Front::ChooseFile(const form::FileDialog& dialog) {
    // The dialog comes with its glue; until then it counts as cancelled.
    return hooks_.chooseFile ? hooks_.chooseFile(dialog) : std::nullopt;
}

void Front::ShowMessage(const std::string& message) {
    // Returns at once. The text waits in messages_ until the posted message is handled.
    messages_.push_back(message);
    PostMessageW(window_, kShowMessage, 0, 0);
}

std::optional<core::TColor> Front::ChooseColor(core::TColor preset) {
    // The colour dialog comes with its glue; until then it counts as cancelled.
    return hooks_.chooseColor ? hooks_.chooseColor(preset) : std::nullopt;
}

bool Front::OpenWebSite() {
    // The web link comes with its glue.
    return hooks_.openWebSite && hooks_.openWebSite();
}

void Front::Close() {
    // After the handler: the window and its controls go with it.
    PostMessageW(window_, WM_CLOSE, 0, 0);
}

// One box at a time, opened from the message loop once no mouse button is held (a box opened
// while a scroll bar is held would take the release); a message on screen or waiting is not
// repeated.
void Front::ShowError(const std::string& message) {
    // showingError_ is empty while no box is open, so an empty message counts as already shown and
    // is dropped.
    if (message == showingError_ ||
        std::find(waitingErrors_.begin(), waitingErrors_.end(), message) != waitingErrors_.end())
        return;
    waitingErrors_.push_back(message);
    PostMessageW(window_, kShowError, 0, 0);
}

void Front::ShowNextError() {
    // The open box runs its own message loop, so a kShowError can arrive here while it is shown.
    // The text then stays in waitingErrors_, and the post at the end of this method brings it up
    // once the box is closed.
    if (!showingError_.empty() || waitingErrors_.empty())
        return;
    if (MouseButtonHeld()) {
        // Looks again in 50 ms. Using the same id replaces a running timer instead of adding a
        // second.
        SetTimer(window_, kErrorTimer, 50, nullptr);
        return;
    }
    // Set before the box opens, since both the test above and the one in ShowError rely on it
    // during the box's message loop.
    showingError_ = waitingErrors_.front();
    waitingErrors_.pop_front();
    MessageBoxW(window_, Widen(showingError_).c_str(), Widen(core::kProductName).c_str(),
                MB_ICONERROR | MB_OK);
    // From here on the same message may be shown again.
    showingError_.clear();
    if (!waitingErrors_.empty())
        PostMessageW(window_, kShowError, 0, 0);
}

}  // namespace win32
