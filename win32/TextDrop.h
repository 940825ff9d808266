// Drops from other programs through OLE: text that names a colour on the swatches and edits
// that take drops (as a dropped swatch of that colour), a palette file on the palette area
// (imported).
#pragma once

// The core's colour functions come before windows.h, whose macros share their names.
#include "form/Behaviour.h"
#include "win32/Controls.h"

#include <ole2.h>
#include <windows.h>

#include <string>

namespace win32 {

// Registers itself as the drop target of `window` and revokes that when it goes.
class TextDrop final : public IDropTarget {
public:
    // Null when OLE refuses the registration (the window then takes files by WM_DROPFILES).
    static TextDrop* Register(HWND window, const Controls& controls, form::Behaviour& behaviour);
    // Revokes the registration and lets go of this object.
    void Revoke();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at,
                                   DWORD* effect) override;

private:
    TextDrop(HWND window, const Controls& controls, form::Behaviour& behaviour)
        : window_(window), controls_(controls), behaviour_(behaviour) {}
    ~TextDrop() = default;
    void Read(IDataObject* data);
    // The control under `at` (screen pixels) that takes what is dragged; empty for none.
    std::string Target(POINTL at) const;

    HWND window_;
    const Controls& controls_;
    form::Behaviour& behaviour_;
    ULONG references_ = 1;
    std::string text_;  // the text dragged (UTF-8), or
    std::string file_;  // the first file dragged (UTF-8)
};

}  // namespace win32
