// The core's colour functions come before windows.h, whose macros share their names.
#include "win32/TextDrop.h"

#include <shellapi.h>

#include <algorithm>

#include "win32/Text.h"

namespace win32 {
namespace {

// The data of `format` in global memory; released at the end of its scope.
class Medium {
public:
    Medium(IDataObject* data, CLIPFORMAT format) {
        FORMATETC wanted = {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        // With null data or a failed GetData, ok_ stays false and memory() gives null, so callers
        // need only that one test.
        ok_ = data && SUCCEEDED(data->GetData(&wanted, &medium_));
    }
    // A copy would release the same medium a second time.
    Medium(const Medium&) = delete;
    Medium& operator=(const Medium&) = delete;
    ~Medium() {
        if (ok_)
            ReleaseStgMedium(&medium_);
    }
    HGLOBAL memory() const { return ok_ ? medium_.hGlobal : nullptr; }

private:
    STGMEDIUM medium_ = {};
    bool ok_ = false;
};

}  // namespace

TextDrop* TextDrop::Register(HWND window, const Controls& controls, form::Behaviour& behaviour) {
    // OLE stays initialised on this thread for the rest of the run.
    static const HRESULT ole = OleInitialize(nullptr);
    // The static keeps the first result, so after a failure later calls return null without trying
    // again.
    if (FAILED(ole))
        return nullptr;
    auto* target = new TextDrop(window, controls, behaviour);
    // OLE adds its own reference on success, beside the one the object starts with. On failure the
    // Release drops that first one and deletes the object.
    if (FAILED(RegisterDragDrop(window, target))) {
        target->Release();
        return nullptr;
    }
    return target;
}

void TextDrop::Revoke() {
    // This drops OLE's reference and the Release below the first one, so the caller must not use
    // the pointer afterwards.
    RevokeDragDrop(window_);
    Release();
}

HRESULT TextDrop::QueryInterface(REFIID riid, void** object) {
    if (!object)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TextDrop::AddRef() {
    return ++references_;
}

ULONG TextDrop::Release() {
    // The count is copied because the member is gone after the delete.
    const ULONG left = --references_;
    if (left == 0)
        delete this;
    return left;
}

void TextDrop::Read(IDataObject* data) {
    text_.clear();
    file_.clear();
    // Files come before text: a drag that offers both counts as a file, and text is read only when
    // no path was found.
    const Medium files(data, CF_HDROP);
    if (HGLOBAL memory = files.memory()) {
        if (auto drop = static_cast<HDROP>(GlobalLock(memory))) {
            // The length excludes the terminator: a path of 8 characters needs a buffer of 9, and
            // the resize cuts it back to 8.
            if (const UINT length = DragQueryFileW(drop, 0, nullptr, 0); length > 0) {
                std::wstring path(length + 1, L'\0');
                path.resize(DragQueryFileW(drop, 0, path.data(), length + 1));
                file_ = Narrow(path);
            }
            GlobalUnlock(memory);
        }
        if (!file_.empty())
            return;
    }
    const Medium text(data, CF_UNICODETEXT);
    if (HGLOBAL memory = text.memory()) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(memory))) {
            // Within the memory, should the text lack its end.
            const std::size_t limit = GlobalSize(memory) / sizeof(wchar_t);
            text_ = Narrow(std::wstring(chars, std::find(chars, chars + limit, L'\0')));
            GlobalUnlock(memory);
        }
    }
}

std::string TextDrop::Target(POINTL at) const {
    if (text_.empty() && file_.empty())
        return {};
    // Climbs from the innermost window under the pointer, so a child that is unnamed or refuses
    // the data leaves the question to its parent. The walk stops before window_ itself.
    for (HWND w = WindowFromPoint({at.x, at.y}); w && w != window_; w = GetParent(w)) {
        const std::string name(controls_.NameOf(w));
        if (name.empty())
            continue;
        if (file_.empty() ? behaviour_.TakesText(name, text_) : behaviour_.TakesFiles(name))
            return name;
    }
    return {};
}

HRESULT TextDrop::DragEnter(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) {
    // DragOver receives no data object, so what is read here serves the moves that follow.
    Read(data);
    return DragOver(keys, at, effect);
}

HRESULT TextDrop::DragOver(DWORD, POINTL at, DWORD* effect) {
    if (effect)
        *effect = Target(at).empty() ? DROPEFFECT_NONE : DROPEFFECT_COPY;
    return S_OK;
}

HRESULT TextDrop::DragLeave() {
    text_.clear();
    file_.clear();
    return S_OK;
}

HRESULT TextDrop::Drop(IDataObject* data, DWORD, POINTL at, DWORD* effect) {
    // Reads the dropped object afresh, replacing what DragEnter stored.
    Read(data);
    const std::string target = Target(at);
    if (effect)
        *effect = target.empty() ? DROPEFFECT_NONE : DROPEFFECT_COPY;
    if (!target.empty()) {
        behaviour_.Run([&] {
            if (file_.empty())
                behaviour_.PasteText(target, text_);
            else
                behaviour_.ImportPalette(file_);
        });
    }
    // Cleared only after Run, because the lambda reads these members.
    text_.clear();
    file_.clear();
    return S_OK;
}

}  // namespace win32
