#include "win32/Accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include <string>

#include "form/Keyboard.h"
#include "win32/Text.h"

namespace win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x4143;  // "AC"

BSTR ToBstr(const std::wstring& text) {
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The standard object of the window, with our role, value, description and default action
// for the control itself; everything else (place, state, name, focus) as the standard one.
class Annotated final : public IAccessible {
public:
    Annotated(IAccessible* inner, HWND window, const form::ControlRow& row,
              const Controls& controls)
        : inner_(inner), window_(window), row_(row), controls_(controls) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (!out)
            return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // Other interfaces of the standard object (IEnumVARIANT) answer as it does.
        return inner_->QueryInterface(id, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            inner_->Release();
            delete this;
        }
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return inner_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT n, LCID locale, ITypeInfo** info) override {
        return inner_->GetTypeInfo(n, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return inner_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrong) override {
        return inner_->Invoke(member, id, locale, flags, params, result, exception, wrong);
    }

    // IAccessible: ours
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child))
            return inner_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!IsSelf(child) || row_.kind != form::Kind::Shape)
            return inner_->get_accValue(child, value);
        *value = ToBstr(Widen(form::CopiedCode(controls_.Color(row_.name), DesktopSystemColors())));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!IsSelf(child))
            return inner_->get_accDescription(child, description);
        *description = ToBstr(controls_.Description(window_));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!IsSelf(child))
            return inner_->get_accDefaultAction(child, action);
        *action = ToBstr(Widen(DefaultAction()));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!IsSelf(child))
            return inner_->accDoDefaultAction(child);
        // As the key does it, once the screen reader's call has returned.
        return PostMessageW(window_, WM_KEYDOWN, VK_RETURN, 1) ? S_OK : E_FAIL;
    }

    // IAccessible: the standard object's
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return inner_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return inner_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override {
        return inner_->get_accChild(child, dispatch);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return inner_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return inner_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return inner_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return inner_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return inner_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return inner_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return inner_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return inner_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return inner_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return inner_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return inner_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return inner_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return inner_->put_accValue(child, value);
    }

private:
    // What Enter does: on a swatch its first action, on the magnifier a pick.
    std::string_view DefaultAction() const {
        const std::vector<form::KeyedAction> actions = form::KeyedActions(row_);
        for (const form::KeyedAction& action : actions) {
            if (action.key == form::Key::Enter)
                return action.name;
        }
        return row_.kind == form::Kind::Zoom ? "Farbe vom Bildschirm aufnehmen" : "";
    }

    LONG references_ = 1;
    IAccessible* inner_;
    HWND window_;
    const form::ControlRow& row_;
    const Controls& controls_;
};

struct Subject {
    const form::ControlRow* row;
    const Controls* controls;
};

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                      DWORD_PTR data) {
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        const auto* subject = reinterpret_cast<const Subject*>(data);
        IAccessible* inner = nullptr;
        if (SUCCEEDED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&inner)))) {
            auto* annotated = new Annotated(inner, window, *subject->row, *subject->controls);
            const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, annotated);
            annotated->Release();
            return result;
        }
    } else if (message == WM_NCDESTROY) {
        delete reinterpret_cast<const Subject*>(data);
        RemoveWindowSubclass(window, Proc, kSubclassId);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void AnnotateDrawnControls(std::span<const form::ControlRow> rows, const Controls& controls) {
    for (const form::ControlRow& row : rows) {
        if (row.kind != form::Kind::Zoom && form::KeyedActions(row).empty())
            continue;
        HWND window = controls.Find(row.name);
        if (!window)
            continue;
        auto* subject = new Subject{&row, &controls};
        if (!SetWindowSubclass(window, Proc, kSubclassId, reinterpret_cast<DWORD_PTR>(subject)))
            delete subject;
    }
}

}  // namespace win32
