#include "form/Pick.h"

#include <utility>

namespace form {

void Pick::Start(Mode mode) {
    mode_ = mode;
    picked_.reset();
    pointer_.reset();
    before_ = device_.CurrentColor();
    device_.SetMagnifierActive(true);
    device_.Capture(true);
}

void Pick::PressOnMagnifier() {
    if (Picking()) {
        Press();
        return;
    }
    Start(Mode::Dragging);
}

void Pick::PressKey() {
    if (Picking())
        return;
    Start(Mode::Following);
    // The activation's picture was read around the cursor: it has the colour under it.
    pointer_ = device_.CursorPos();
    if (pointer_) {
        device_.Follow(*pointer_, false);
        FrameShown();
    }
}

void Pick::Press() {
    if (mode_ == Mode::Following)
        Take();
}

void Pick::Move(PickPoint p, bool buttonHeld) {
    if (!Picking())
        return;
    if (mode_ == Mode::Dragging && !buttonHeld) {
        Release();
        return;
    }
    // No read here: the magnifier's next picture has the pixel, and the swatch takes its
    // colour from it, so that both repaint together.
    pointer_ = p;
    device_.Follow(p, false);
}

void Pick::Release() {
    if (mode_ != Mode::Dragging)
        return;
    // A click on the magnifier: the pick follows the pointer until the next click.
    const std::optional<PickPoint> at = device_.CursorPos();
    if (at && device_.OnMagnifier(*at)) {
        mode_ = Mode::Following;
        return;
    }
    Take();
}

void Pick::Take() {
    Stop();
    // The colour taken is read afresh under the pointer: the swatch shows the last picture,
    // which may be older than the last move. If that read fails, the swatch's colour is taken.
    if (pointer_)
        Show(device_.PixelAt(*pointer_));
    pointer_.reset();
    // Without a successful read the swatch still shows the current colour: nothing to set.
    if (const std::optional<core::TColor> colour = std::exchange(picked_, std::nullopt))
        device_.TakeColor(*colour);
}

void Pick::Stop() {
    // Idle first: the loss of the capture that ending it reports is not a lost pick.
    mode_ = Mode::Idle;
    device_.SetMagnifierActive(false);
    device_.Capture(false);
}

void Pick::Cancel() {
    if (!Picking())
        return;
    Stop();
    pointer_.reset();
    // The swatch shows what it showed before the pick; the displays never changed.
    if (std::exchange(picked_, std::nullopt) && before_)
        device_.ShowSwatch(*before_);
}

void Pick::CaptureLost() {
    if (Picking())
        Take();
}

bool Pick::Key(PickKey key, bool shift) {
    if (!Picking())
        return false;
    const int step = shift ? 10 : 1;
    PickPoint delta;
    switch (key) {
        case PickKey::Escape:
            Cancel();
            return true;
        case PickKey::Take:
            // A pick led by the mouse ends with its button.
            if (mode_ == Mode::Following)
                Take();
            return true;
        case PickKey::Left:
            delta.x = -step;
            break;
        case PickKey::Right:
            delta.x = step;
            break;
        case PickKey::Up:
            delta.y = -step;
            break;
        case PickKey::Down:
            delta.y = step;
            break;
        case PickKey::Other:
            return true;
    }
    const std::optional<PickPoint> from = device_.CursorPos();
    if (!from)
        return true;
    const PickPoint to = {from->x + delta.x, from->y + delta.y};
    device_.SetCursorPos(to);
    // Where the pointer stopped, at the screen's edge. The picture is read at once, and the
    // swatch shown with it: no move may follow, and the user waits for this one pixel.
    pointer_ = device_.CursorPos().value_or(to);
    device_.Follow(*pointer_, true);
    FrameShown();
    return true;
}

void Pick::Tick(bool buttonHeld) {
    if (!Picking())
        return;
    if (mode_ == Mode::Dragging && !buttonHeld) {
        Release();
        return;
    }
    if (mode_ == Mode::Following && buttonHeld) {
        Take();
        return;
    }
    const std::optional<PickPoint> at = device_.CursorPos();
    if (at && at != pointer_) {
        pointer_ = at;
        device_.Follow(*at, false);
        FrameShown();
    }
}

void Pick::FrameShown() {
    if (Picking() && pointer_)
        Show(device_.FrameColor(*pointer_));
}

void Pick::Show(std::optional<core::TColor> colour) {
    // An unchanged colour is already on the swatch: no repaint while the pointer crosses a
    // plain area.
    if (!colour || colour == picked_)
        return;
    picked_ = colour;
    device_.ShowSwatch(*colour);
}

}  // namespace form
