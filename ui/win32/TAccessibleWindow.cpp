/*
 * Answers screen readers for one window by wrapping the system's standard accessible object and
 * replacing single properties of it. Create obtains the standard object, Answer packs the wrapper
 * into a message result, and each query then either uses a value set here or is forwarded. Clients
 * may keep references after the window's owner has let go, so the owner's deleter cuts the link to
 * the standard object first; from then on the accessibility calls return RPC_E_DISCONNECTED, while
 * reference counting goes on until the last client releases.
 */
#include "ui/win32/TAccessibleWindow.h"

#include "size/win32/LookUpFunction.h"
#include "ui/win32/WindowMessages.h"

namespace trelvane {

namespace {

// oleacc is none of Windows' KnownDLLs: imported, or loaded by name, it is looked for first
// in the program's folder, where anyone who can write there could plant one. So it is
// loaded from the system folder alone, once, when a screen reader first asks.
struct TOleacc {
    using TCreateStandard = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using TResultFromObject = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);

    TOleacc() {
        HMODULE module = ::LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (module == nullptr) {
            // Windows 7 without KB2533623 lacks the flag: the full path serves there.
            wchar_t path[MAX_PATH];
            // The name with its backslash takes 11 characters and the terminator one, hence 12.
            // With MAX_PATH at 260 the folder may have up to 247 characters: 247 + 11 + 1 = 259
            // fits. A longer folder makes the call return the size it needs, which the test below
            // rejects.
            const UINT length = ::GetSystemDirectoryW(path, MAX_PATH - 12);
            if (length > 0 && length < MAX_PATH - 12) {
                ::lstrcpyW(path + length, L"\\oleacc.dll");
                module = ::LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
            }
        }
        // The module is never freed, so the two pointers stay valid until the process ends.
        createStandard = LookUpFunction<TCreateStandard>(module, "CreateStdAccessibleObject");
        resultFromObject = LookUpFunction<TResultFromObject>(module, "LresultFromObject");
    }

    TCreateStandard createStandard;
    TResultFromObject resultFromObject;
};

const TOleacc& Oleacc() {
    // The first call loads the library, and its outcome is final: after a failure nothing tries
    // again.
    static const TOleacc oleacc;
    return oleacc;
}

// Values set here describe the window itself; a query about a child element goes to the standard
// object.
bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The caller owns the string and frees it with SysFreeString. Empty text still gives an allocated,
// empty string and S_OK; null means that memory ran out.
HRESULT Copy(const std::wstring& text, BSTR* out) {
    *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

} // namespace

// Everything the window does not say itself is the standard object's answer.
#define TRELVANE_FORWARD(call)                                                                     \
    if (standard_ == nullptr) {                                                                    \
        return RPC_E_DISCONNECTED;                                                                 \
    }                                                                                              \
    return standard_->call

// Disconnect has to come first: Release may delete the object, and if a client still holds it, the
// standard object must already be gone.
void TAccessibleWindow::TDisconnect::operator()(TAccessibleWindow* object) const {
    object->Disconnect();
    object->Release();
}

// Null when oleacc, either function or the standard object cannot be had. Any object that exists
// therefore has resultFromObject to call in Answer.
TAccessibleWindow::TOwner TAccessibleWindow::Create(HWND window) {
    const TOleacc& oleacc = Oleacc();
    void* standard = nullptr;
    if (oleacc.createStandard == nullptr || oleacc.resultFromObject == nullptr ||
        FAILED(oleacc.createStandard(window, OBJID_CLIENT, __uuidof(IAccessible), &standard)) ||
        standard == nullptr) {
        return nullptr;
    }
    // The reference that createStandard returned passes to the new object, which gives it back in
    // Disconnect.
    return TOwner(new TAccessibleWindow(window, static_cast<IAccessible*>(standard)));
}

TAccessibleWindow::TAccessibleWindow(HWND window, IAccessible* standard)
    : window_(window), standard_(standard) {}

TAccessibleWindow::~TAccessibleWindow() {
    Disconnect();
}

void TAccessibleWindow::Disconnect() {
    // Runs twice when the owner lets go before the object is deleted; the null makes the second
    // run do nothing.
    if (standard_ != nullptr) {
        standard_->Release();
        standard_ = nullptr;
    }
}

LRESULT TAccessibleWindow::Answer(WPARAM wParam) {
    return Oleacc().resultFromObject(__uuidof(IAccessible), wParam,
                                     static_cast<IAccessible*>(this));
}

HRESULT TAccessibleWindow::Connected() const {
    return standard_ != nullptr ? S_OK : RPC_E_DISCONNECTED;
}

STDMETHODIMP TAccessibleWindow::QueryInterface(REFIID id, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    // The three interfaces share one pointer, which also keeps the COM rule that IUnknown has the
    // same address at every query.
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
        IsEqualIID(id, __uuidof(IAccessible))) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) TAccessibleWindow::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&references_));
}

STDMETHODIMP_(ULONG) TAccessibleWindow::Release() {
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) {
        delete this;
    }
    // The count comes from the local copy, since the object may be deleted by now.
    return static_cast<ULONG>(left);
}

STDMETHODIMP TAccessibleWindow::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return Connected();
}

STDMETHODIMP TAccessibleWindow::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info != nullptr) {
        *info = nullptr;
    }
    return standard_ != nullptr ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

STDMETHODIMP TAccessibleWindow::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return standard_ != nullptr ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

STDMETHODIMP TAccessibleWindow::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                       EXCEPINFO*, UINT*) {
    return standard_ != nullptr ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

STDMETHODIMP TAccessibleWindow::get_accParent(IDispatch** parent) {
    // The macro returns on both of its paths, so nothing placed after it would run.
    TRELVANE_FORWARD(get_accParent(parent));
}

STDMETHODIMP TAccessibleWindow::get_accChildCount(long* count) {
    TRELVANE_FORWARD(get_accChildCount(count));
}

STDMETHODIMP TAccessibleWindow::get_accChild(VARIANT child, IDispatch** object) {
    TRELVANE_FORWARD(get_accChild(child, object));
}

STDMETHODIMP TAccessibleWindow::get_accName(VARIANT child, BSTR* name) {
    TRELVANE_FORWARD(get_accName(child, name));
}

STDMETHODIMP TAccessibleWindow::get_accValue(VARIANT child, BSTR* value) {
    // The set value answers only for the window itself and while connected. A null out pointer
    // falls through to the standard object, as in the other getters with a value of their own.
    if (standard_ != nullptr && value_ && IsSelf(child) && value != nullptr) {
        return Copy(*value_, value);
    }
    TRELVANE_FORWARD(get_accValue(child, value));
}

STDMETHODIMP TAccessibleWindow::get_accDescription(VARIANT child, BSTR* description) {
    if (standard_ != nullptr && description_ && IsSelf(child) && description != nullptr) {
        return Copy(*description_, description);
    }
    TRELVANE_FORWARD(get_accDescription(child, description));
}

STDMETHODIMP TAccessibleWindow::get_accRole(VARIANT child, VARIANT* role) {
    if (standard_ != nullptr && role_ && IsSelf(child) && role != nullptr) {
        ::VariantInit(role);
        role->vt = VT_I4;
        role->lVal = *role_;
        return S_OK;
    }
    TRELVANE_FORWARD(get_accRole(child, role));
}

STDMETHODIMP TAccessibleWindow::get_accState(VARIANT child, VARIANT* state) {
    if (standard_ == nullptr) {
        return RPC_E_DISCONNECTED;
    }
    // The standard object is asked first because it knows the live state; only the bits in
    // stateMask_ are then replaced.
    const HRESULT result = standard_->get_accState(child, state);
    if (SUCCEEDED(result) && stateMask_ != 0 && IsSelf(child) && state != nullptr &&
        state->vt == VT_I4) {
        // With a standard state of 6, a mask of 3 and states_ of 5, 6 keeps 4, 5 gives 1, and the
        // result is 5. Bits of states_ outside the mask have no effect.
        state->lVal = (state->lVal & ~stateMask_) | (states_ & stateMask_);
    }
    return result;
}

STDMETHODIMP TAccessibleWindow::get_accHelp(VARIANT child, BSTR* help) {
    TRELVANE_FORWARD(get_accHelp(child, help));
}

STDMETHODIMP TAccessibleWindow::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    TRELVANE_FORWARD(get_accHelpTopic(file, child, topic));
}

STDMETHODIMP TAccessibleWindow::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (standard_ != nullptr && shortcut_ && IsSelf(child) && shortcut != nullptr) {
        return Copy(*shortcut_, shortcut);
    }
    TRELVANE_FORWARD(get_accKeyboardShortcut(child, shortcut));
}

STDMETHODIMP TAccessibleWindow::get_accFocus(VARIANT* child) {
    TRELVANE_FORWARD(get_accFocus(child));
}

STDMETHODIMP TAccessibleWindow::get_accSelection(VARIANT* children) {
    TRELVANE_FORWARD(get_accSelection(children));
}

STDMETHODIMP TAccessibleWindow::get_accDefaultAction(VARIANT child, BSTR* action) {
    // The same defaultAction_ decides here and in accDoDefaultAction, so an action named here is
    // also the one carried out there.
    if (standard_ != nullptr && defaultAction_ && IsSelf(child) && action != nullptr) {
        return Copy(*defaultAction_, action);
    }
    TRELVANE_FORWARD(get_accDefaultAction(child, action));
}

STDMETHODIMP TAccessibleWindow::accSelect(long flags, VARIANT child) {
    TRELVANE_FORWARD(accSelect(flags, child));
}

STDMETHODIMP TAccessibleWindow::accLocation(long* left, long* top, long* width, long* height,
                                            VARIANT child) {
    TRELVANE_FORWARD(accLocation(left, top, width, height, child));
}

STDMETHODIMP TAccessibleWindow::accNavigate(long direction, VARIANT start, VARIANT* end) {
    TRELVANE_FORWARD(accNavigate(direction, start, end));
}

STDMETHODIMP TAccessibleWindow::accHitTest(long left, long top, VARIANT* child) {
    TRELVANE_FORWARD(accHitTest(left, top, child));
}

STDMETHODIMP TAccessibleWindow::accDoDefaultAction(VARIANT child) {
    if (standard_ != nullptr && defaultAction_ && IsSelf(child)) {
        // Posted, not sent: the client's call returns before the window handles the message. S_OK
        // therefore means queued, not done, and a failed post, as to a window already destroyed,
        // comes back as its Windows error.
        return ::PostMessageW(window_, WindowMessage::DefaultAction, 0, 0)
                   ? S_OK
                   : HRESULT_FROM_WIN32(::GetLastError());
    }
    TRELVANE_FORWARD(accDoDefaultAction(child));
}

STDMETHODIMP TAccessibleWindow::put_accName(VARIANT child, BSTR name) {
    TRELVANE_FORWARD(put_accName(child, name));
}

STDMETHODIMP TAccessibleWindow::put_accValue(VARIANT child, BSTR value) {
    // This leaves value_ alone, so where one is set, get_accValue goes on answering with it.
    TRELVANE_FORWARD(put_accValue(child, value));
}

#undef TRELVANE_FORWARD

} // namespace trelvane
